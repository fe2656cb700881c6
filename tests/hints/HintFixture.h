#pragma once
// Hint tests on a Scene built in code: tweens, trigger physics, a pointer dispatcher on
// "EventSystem" and a "Canvas" element whose children's anchored positions are their local
// positions. Scripts are configured before they are attached, so their start hooks see the
// configuration. Steps of 0.25 s are exact in binary, so hint times compare exactly.
#include <functional>
#include <memory>
#include <string>

#include "hints/Hint.h"
#include "hints/HintArrow.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventSystem.h"
#include "platform/ui/UiRect.h"
#include "tests/support/SceneFixture.h"

namespace pimpo::test {

class HintTest : public SceneTest {
protected:
    HintTest() {
        tweens(scene);
        auto w = std::make_unique<PhysicsWorld>();
        world = w.get();
        scene.addSystem(std::move(w));
        Entity* events = scene.createEntity(std::string(PointerEventSystem::kEntityName));
        pointerEvents = scene.addComponent<PointerEventSystem>(*events);
        canvas = scene.createEntity("Canvas");
        scene.addComponent<UiRect>(*canvas);
    }

    // An image element at anchored position `at` under `parent` (the Canvas by default).
    UiRect* element(const std::string& name, Vec2 at = {}, Entity* parent = nullptr) {
        Entity* e = scene.createEntity(name, parent ? parent : canvas);
        auto* rect = scene.addComponent<UiRect>(*e);
        rect->setAnchoredPosition(at);
        scene.addComponent<Image>(*e);
        return rect;
    }
    // A finger image: hidden by alpha 0 between hints.
    UiRect* fingerElement(const std::string& name = "Finger") {
        UiRect* f = element(name);
        f->entity().get<Image>()->color.a = 0;
        return f;
    }

    template <class T>
    T* addScript(const std::string& name, const std::function<void(T&)>& configure) {
        std::unique_ptr<Component> c = typeInfoOf<T>().create();
        configure(static_cast<T&>(*c));
        Entity* e = scene.createEntity(name);
        return static_cast<T*>(scene.addComponent(*e, std::move(c)));
    }

    static Help record(UiRect* from, UiRect* to) {
        Help h;
        h.from = Ref<UiRect>(from);
        h.to = Ref<UiRect>(to);
        h.Default = true;
        return h;
    }

    static float alphaOf(const UiRect* e) { return e->entity().get<Image>()->color.a; }
    static float alphaOf(const Entity* e) { return e->get<Image>()->color.a; }

    // Runs frames until `seconds` of scene time have passed since the test began.
    void runUntil(double seconds) {
        while (scene.time().time + 1e-9 < seconds) scene.frame(kStep);
    }

    PhysicsWorld* world = nullptr;
    PointerEventSystem* pointerEvents = nullptr;
    Entity* canvas = nullptr;
};

inline void expectAt(const UiRect* rect, Vec2 expected) {
    const Vec2 p = rect->anchoredPosition();
    EXPECT_NEAR(p.x, expected.x, 1e-3f);
    EXPECT_NEAR(p.y, expected.y, 1e-3f);
}

}  // namespace pimpo::test
