/*
 * Fills a registry with the types of the engine and the game, from the engine's own components
 * through application flow, sequencing and drag and drop to the mini-games. Some types are added
 * here one by one; the rest come in groups through a register function that each area provides.
 * The calls run strictly in sequence, and that sequence is the schema order the header promises,
 * so moving a line moves its types.
 */
#include "game/Registration.h"

#include "app/Loading.h"
#include "app/LoadingStart.h"
#include "app/MainCanvas.h"
#include "app/RegisterPolish.h"
#include "app/RegisterLanguage.h"
#include "app/RegisterSceneUtilities.h"
#include "dragdrop/RegisterDragPieces.h"
#include "dragdrop/RegisterTrays.h"
#include "hints/RegisterHints.h"
#include "minigames/dressing/RegisterDressing.h"
#include "minigames/feeding/RegisterFeeding.h"
#include "minigames/fishing/RegisterFishing.h"
#include "minigames/hideandseek/RegisterHideAndSeek.h"
#include "minigames/collecting/RegisterCollecting.h"
#include "minigames/runner/RegisterRunner.h"
#include "minigames/slicing/RegisterFruitSlicing.h"
#include "minigames/toothbrushing/RegisterToothBrushing.h"
#include "platform/media/RegisterMedia.h"
#include "platform/physics/RegisterPhysics.h"
#include "platform/slicing/RegisterSlicing.h"
#include "minigames/decorating/RegisterDecorating.h"
#include "minigames/lines/RegisterLines.h"
#include "minigames/revealmask/RegisterRevealMask.h"
#include "minigames/wallpainting/RegisterWallPainting.h"
#include "minigames/wires/RegisterWires.h"
#include "platform/media/RegisterMedia.h"
#include "platform/physics/RegisterPhysics.h"
#include "platform/render/RegisterRender.h"
#include "platform/ui/RegisterUi.h"
#include "sequencing/AnimationManagerDemo.h"
#include "sequencing/AnimationPro.h"
#include "sequencing/ChildCount.h"
#include "sequencing/RegisterHelpers.h"
#include "sequencing/TransformMove.h"
#include "sequencing/all.h"
#include "sequencing/someAnimation.h"
#include "services/RegisterServices.h"

namespace pimpo {

// Engine::create calls this on a newly built registry, before the Scene exists and so before a
// scene can be loaded.
void registerAll(Registry& r) {
    // Engine components.
    registerUi(r);
    registerMedia(r);
    registerPhysics(r);
    registerSlicing(r);
    registerRender(r);

    // Application flow.
    r.add<LoadingStart>();
    // A type added directly must be visible here, which is why its own header is included above. A
    // group function needs only the header that declares it.
    r.add<Loading>();
    // -- scene controller
    r.add<MainCanvas>();
    // -- main menu and language
    registerMenuAndLanguage(r);
    registerSceneUtilities(r);

    // Animation sequencing.
    // -- constant motion
    r.add<TransformMove>();
    // -- animation steps and players
    r.add<all>();
    // The lower-case names are classes like the others and must be spelt exactly as declared.
    r.add<someAnimation>();
    r.add<AnimationManagerDemo>();
    r.add<AnimationPro>();
    r.add<ChildCount>();
    registerHelpers(r);

    // Drag and drop and item trays.
    registerDragPieces(r);
    registerTrays(r);

    // Hints.
    registerHints(r);

    // Press feedback and the in-game music switch.
    registerPolish(r);
    // Services.
    registerServices(r);
    // Mini-games.
    registerFeeding(r);
    // A mini-game's list of types stays behind its function, so adding one takes an include and a
    // call here.
    registerHideAndSeek(r);
    registerDressing(r);
    registerFishing(r);
    // Mini-games.
    registerToothBrushing(r);
    registerFruitSlicing(r);
    registerCollecting(r);
    registerRunner(r);
    // Mini-games.
    registerWallPainting(r);
    registerDecorating(r);
    registerWires(r);
    registerRevealMask(r);
    registerLines(r);
}

}  // namespace pimpo
