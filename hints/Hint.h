#pragma once
// Hint: shows the child what to do after a pause. It counts the idle delay down every frame; when
// it runs out it animates the first record that still applies, then is ready again once that
// animation ends. Two kinds, chosen by `usePointer`:
//  - drag hint (`help`): the finger, or a tinted copy of the piece (`useFinger` off), slides or
//    hops from the piece to its target. `checkByNull` takes the first piece still there;
//    `checkByPosition` the first one more than 15 canvas units from its target (records it passes
//    over keep the hint busy, so once every piece lies on its target no hint shows again);
//  - tap hint (`helpPointer`, needs `checkByNull`): `fingerPointer` taps twice next to an element.
// Scene bindings restart the countdown (PauseTimer), cut a hint short (OffHint) and cross records
// off as their task is done (ThisEntityNullPublic, thisEntityNull).
//
// Durations are seconds of scaled game time; positions are anchored positions in canvas units.
// The finger images are image elements that stay at alpha 0 between hints.
#include <vector>

#include "hints/Help.h"
#include "hints/HelpPointer.h"
#include "platform/core/Color32.h"
#include "platform/core/Script.h"
#include "platform/tween/TweenSequenceField.h"

namespace pimpo {

class Hint : public Script {
public:
    float duration = 0;  // the drag hint's slide and its hop; four tap strokes
    float time = 0;      // the idle countdown; as configured, the idle delay
    bool checkByNull = false;
    bool checkByPosition = false;
    bool useFinger = false;   // drag hint with `finger`; off: with a copy of the piece
    bool usePointer = false;  // tap hints instead of drag hints
    Ref<UiRect> finger;
    Ref<UiRect> fingerPointer;
    Color32 clr;  // tint of the piece's copy
    std::vector<pimpo::Help> help;
    std::vector<pimpo::HelpPointer> helpPointer;

    float fixtimer = 0;  // internal: the idle delay, copied from `time` before the first frame
    bool check = true;   // internal: ready, no hint running
    TweenSequence seq;   // internal: the running hint

    // Restarts the idle countdown.
    void PauseTimer();
    // Finishes the running hint at once: its picture ends faded out and the Hint is ready.
    void OffHint();
    // Crosses off the first drag-hint record whose piece is `thisObject`.
    void ThisEntityNullPublic(EntityRef thisObject);
    // Crosses off the first tap-hint record whose element is the one just pressed.
    void thisEntityNull();
    // Attempts a drag hint or a tap hint now; nothing while one is running.
    void Help();
    void HelpPointer();

    static void describe(TypeBuilder<Hint>& t);

    // Frame-loop hooks.
    void start() override;
    void update() override;

private:
    enum class Rule { ByNull, ByPosition };
    void show(const pimpo::Help& record, Rule rule);
    void showFinger(const pimpo::Help& record, Vec2 piece, Vec2 end);
    void showCopy(const pimpo::Help& record, Vec2 end, Rule rule);
    void finishWhenDone(TweenSequence& s);
};

}  // namespace pimpo
