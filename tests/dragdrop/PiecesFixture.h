#pragma once
// Piece tests built in code: a 1280 x 720 screen over a 1920 x 1080 canvas (one pixel is 1.5
// canvas units, the canvas origin at the screen's centre), the input, tween and physics systems,
// and a Probe "ev" whose Mark n the pieces' EventLists call. Frames are 1/60 s; the pointer is
// driven in canvas units, one frame per call, as a front end would.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/InputState.h"
#include "platform/physics/BoxTrigger.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputSystem.h"
#include "platform/ui/PointerEventSystem.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/UiRect.h"
#include "tests/support/SceneFixture.h"

namespace pimpo::test {

class PiecesTest : public SceneTest {
public:  // open to the lambdas of case tables
    using SceneTest::scene;
    static constexpr float kFrame = 1.0f / 60;

    PiecesTest() {
        scene.context().input = &input;
        scene.addSystem(std::make_unique<InputSystem>());
        tweens(scene);
        scene.addSystem(std::make_unique<PhysicsWorld>());
        Entity* cam = scene.createEntity("Camera");
        cam->setLocalPosition({0, 0, -10});
        scene.addComponent<Camera>(*cam)->orthographicSize = 5;
        scene.addComponent<PointerEventSystem>(*scene.createEntity("EventSystem"));
        canvasEntity = scene.createEntity("Canvas");
        scene.addComponent<UiRect>(*canvasEntity);
        canvas = scene.addComponent<Canvas>(*canvasEntity);
        marks = addProbe(scene.createEntity("Marks"), "ev");
    }

    // An interface element with an Image: `size` canvas units, centred on `at` in its parent.
    Entity* element(const std::string& name, Entity* parent = nullptr, Vec2 at = {0, 0},
                    Vec2 size = {100, 100}) {
        Entity* e = scene.createEntity(name, parent ? parent : canvasEntity);
        auto* r = scene.addComponent<UiRect>(*e);
        r->sizeDelta = size;
        r->setAnchoredPosition(at);
        scene.addComponent<Image>(*e);
        return e;
    }
    // A target: an element with a trigger area and a tag.
    Entity* target(const std::string& name, const std::string& tag, Vec2 at, Vec2 size = {100, 100},
                   Entity* parent = nullptr) {
        Entity* e = element(name, parent, at, size);
        e->setTag(tag);
        scene.addComponent<BoxTrigger>(*e);
        return e;
    }
    // A trigger area and a PointerInput whose beginDrag and drag run the script's "Drag" and whose
    // endDrag runs its "Drop", as the scenes bind them.
    PointerInput* draggable(Entity* piece, Component& script) {
        scene.addComponent<BoxTrigger>(*piece);
        auto* in = scene.addComponent<PointerInput>(*piece);
        bind(in->beginDrag, script, "Drag");
        bind(in->drag, script, "Drag");
        bind(in->endDrag, script, "Drop");
        return in;
    }
    EventList mark(int n) {
        EventList list;
        bind(list, *marks, "Mark", n);
        return list;
    }
    // The Marks run so far, in order.
    const std::vector<int>& marked() {
        for (const std::string& l : take()) {
            if (l.rfind("ev:Mark ", 0) == 0) marked_.push_back(std::stoi(l.substr(8)));
        }
        return marked_;
    }

    // One frame each; positions in canvas units from the canvas origin.
    void press(Vec2 at) { pointerFrame(at, true, true, false); }
    void moveTo(Vec2 at) { pointerFrame(at, true, false, false); }
    void release() { pointerFrame(pointer, false, false, true); }
    void idle(int n = 1) {
        for (int i = 0; i < n; ++i) pointerFrame(pointer, input.pointerHeld, false, false);
    }
    // Press at `from` and move to `to` in `moves` frames; the pointer stays down.
    void carry(Vec2 from, Vec2 to, int moves = 4) {
        press(from);
        for (int i = 1; i <= moves; ++i) moveTo(from + (to - from) * (float(i) / float(moves)));
    }

    InputState input;
    Entity* canvasEntity = nullptr;
    Canvas* canvas = nullptr;
    Probe* marks = nullptr;
    Vec2 pointer;  // canvas units

private:
    std::vector<int> marked_;
    void pointerFrame(Vec2 at, bool held, bool pressed, bool released) {
        const Vec2 screen{640 + at.x / 1.5f, 360 + at.y / 1.5f};
        input.pointerDelta = screen - input.pointerPosition;
        input.pointerPosition = screen;
        input.pointerHeld = held;
        input.pointerPressed = pressed;
        input.pointerReleased = released;
        pointer = at;
        scene.frame(kFrame);
        input.pointerPressed = input.pointerReleased = false;
    }
};

}  // namespace pimpo::test
