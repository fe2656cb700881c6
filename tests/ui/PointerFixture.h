#pragma once
// Interface scenes for pointer tests. The screen is 1280 x 720 and the canvas 1920 x 1080 units,
// so one screen pixel is 1.5 canvas units and the canvas origin sits at the screen's centre
// (640, 360). The test drives the InputState one frame at a time, as a front end would.
#include <cstdio>
#include <functional>
#include <string>

#include "platform/core/InputState.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputSystem.h"
#include "platform/ui/PointerEventSystem.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/UiRect.h"
#include "tests/support/SceneFixture.h"

namespace pimpo::test {

// Logs "label:hook dx,dy" for each pointer hook (the event's delta), then runs `when`.
class PointerProbe : public Script {
public:
    std::string label = "pointer";
    std::function<void(PointerProbe&, const std::string& hook)> when;

    void onPointerDown(const PointerEvent& e) override { hook("down", e); }
    void onPointerUp(const PointerEvent& e) override { hook("up", e); }
    void onPointerClick(const PointerEvent& e) override { hook("click", e); }
    void onBeginDrag(const PointerEvent& e) override { hook("beginDrag", e); }
    void onDrag(const PointerEvent& e) override { hook("drag", e); }
    void onEndDrag(const PointerEvent& e) override { hook("endDrag", e); }

    static void describe(TypeBuilder<PointerProbe>& t) {
        t.name("PointerProbe").field("label", &PointerProbe::label);
    }

private:
    void hook(const std::string& name, const PointerEvent& e) {
        char delta[48];
        std::snprintf(delta, sizeof delta, " %g,%g", double(e.delta.x), double(e.delta.y));
        debugLog(label + ":" + name + delta);
        if (auto w = when) w(*this, name);
    }
};

// An EventList target without hooks of its own: "Record" logs its argument.
class Recorder : public Component {
public:
    void recordLine(std::string line) { scene().context().log->debug(line); }
    static void describe(TypeBuilder<Recorder>& t) {
        t.name("Recorder").operation("Record", &Recorder::recordLine);
    }
};

class PointerTest : public SceneTest {
public:  // open to the lambdas of case tables
    using SceneTest::scene;

    PointerTest() {
        scene.context().input = &input;
        scene.addSystem(std::make_unique<InputSystem>());
        Entity* cam = scene.createEntity("Camera");
        cam->setLocalPosition({0, 0, -10});
        scene.addComponent<Camera>(*cam)->orthographicSize = 5;
        events = scene.addComponent<PointerEventSystem>(*scene.createEntity("EventSystem"));
        canvasEntity = scene.createEntity("Canvas");
        scene.addComponent<UiRect>(*canvasEntity);
        canvas = scene.addComponent<Canvas>(*canvasEntity);
        recorder = scene.addComponent<Recorder>(*scene.createEntity("Recorder"));
    }

    // An element with an Image: `size` canvas units, centred on `at` in its parent.
    Entity* element(std::string name, Entity* parent = nullptr, Vec2 at = {0, 0},
                    Vec2 size = {300, 300}) {
        Entity* e = scene.createEntity(std::move(name), parent ? parent : canvasEntity);
        auto* r = scene.addComponent<UiRect>(*e);
        r->sizeDelta = size;
        r->setAnchoredPosition(at);
        scene.addComponent<Image>(*e);
        return e;
    }
    // A PointerInput on `e` whose named lists record "<e's name>.<list>".
    PointerInput* listening(Entity* e, std::initializer_list<PointerEventKind> kinds) {
        auto* in = scene.addComponent<PointerInput>(*e);
        for (PointerEventKind k : kinds)
            recording(in->list(k), e->name() + "." + pointerEventName(k));
        return in;
    }
    // `list` will log `line`.
    void recording(EventList& list, std::string line) {
        pimpo::test::bind(list, *recorder, "Record", std::move(line));
    }
    PointerProbe* probe(Entity* e, std::string label) {
        auto* p = scene.addComponent<PointerProbe>(*e);
        p->label = std::move(label);
        return p;
    }

    // One frame each. Positions in screen pixels.
    void press(Vec2 at) { pointerFrame(at, true, true, false); }
    void moveTo(Vec2 at) { pointerFrame(at, true, false, false); }
    void release() { pointerFrame(input.pointerPosition, false, false, true); }
    void tap(Vec2 at) { pointerFrame(at, false, true, true); }  // down and up within one frame
    void idle() { pointerFrame(input.pointerPosition, input.pointerHeld, false, false); }

    static constexpr Vec2 kCentre{640, 360};

    InputState input;
    PointerEventSystem* events = nullptr;
    Entity* canvasEntity = nullptr;
    Canvas* canvas = nullptr;
    Recorder* recorder = nullptr;

private:
    void pointerFrame(Vec2 at, bool held, bool pressed, bool released) {
        input.pointerDelta = at - input.pointerPosition;
        input.pointerPosition = at;
        input.pointerHeld = held;
        input.pointerPressed = pressed;
        input.pointerReleased = released;
        scene.frame(kStep);
        input.pointerPressed = input.pointerReleased = false;
    }
};

}  // namespace pimpo::test
