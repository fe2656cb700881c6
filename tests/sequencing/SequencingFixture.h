#pragma once
// Step-list tests: a SceneTest with tweens, a pointer dispatcher on "EventSystem" and a Probe
// ("ev") whose "Mark n" the steps' EventLists call; each Mark is kept with the scene time of the
// frame that ran it, and the other Probes' lines are kept in order. Players are built in code,
// configured before their first frame.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "sequencing/AnimationManagerDemo.h"
#include "sequencing/AnimationPro.h"
#include "sequencing/ChildCount.h"
#include "tests/support/SceneFixture.h"

namespace pimpo::test {

enum class PlayerKind { Demo, Pro, Count };
inline constexpr PlayerKind kDemo = PlayerKind::Demo, kPro = PlayerKind::Pro,
                            kCount = PlayerKind::Count;

class SequencingTest : public SceneTest {
protected:
    SequencingTest() {
        tweens(scene);
        Entity* events = scene.createEntity(std::string(PointerEventSystem::kEntityName));
        pointerEvents = scene.addComponent<PointerEventSystem>(*events);
        marks = addProbe(scene.createEntity("Marks"), "ev");
    }

    // An interface element without a parent, so its anchored position is its local position.
    Entity* element(const std::string& name, Vec2 at = {}) {
        Entity* e = scene.createEntity(name);
        scene.addComponent<UiRect>(*e)->setAnchoredPosition(at);
        scene.addComponent<Image>(*e);
        return e;
    }

    EventList mark(int n) {
        EventList list;
        bind(list, *marks, "Mark", n);
        return list;
    }

    // A tween step that only rotates, fades and scales for `seconds`, calling Mark n at its end.
    all tweenStep(float seconds, int n = 1) {
        all s;
        s.Dot();
        s.offPosition = true;
        s.durationDot = seconds;
        s.Events = mark(n);
        return s;
    }

    // `steps` played from the first update by a player of `kind` on `e`: AnimationManagerDemo with
    // Play set, AnimationPro with one requested entry, ChildCount counting an empty container for
    // 0.
    Component* addPlayer(PlayerKind kind, Entity* e, std::vector<all> steps) {
        switch (kind) {
            case PlayerKind::Demo: {
                auto* p = scene.addComponent<AnimationManagerDemo>(*e);
                p->al = std::move(steps);
                p->Play = true;
                return p;
            }
            case PlayerKind::Pro: {
                auto* p = scene.addComponent<AnimationPro>(*e);
                someAnimation entry;
                entry.playOnStart = true;
                entry.al = std::move(steps);
                p->someAnimation.push_back(std::move(entry));
                return p;
            }
            case PlayerKind::Count: {
                auto* p = scene.addComponent<ChildCount>(*e);
                p->countObj = EntityRef(scene.createEntity("Empty"));
                p->ifChildCount = 0;
                p->al = std::move(steps);
                return p;
            }
        }
        return nullptr;
    }

    // The step list of a player made by addPlayer.
    static std::vector<all>& stepsOf(Component* player) {
        if (auto* p = dynamic_cast<AnimationManagerDemo*>(player)) return p->al;
        if (auto* p = dynamic_cast<AnimationPro*>(player)) return p->someAnimation.at(0).al;
        return dynamic_cast<ChildCount&>(*player).al;
    }
    static StepState& stateOf(Component* player) { return dynamic_cast<StepState&>(*player); }

    // Runs frames of `dt` until the scene time reaches `until`, keeping the times of the Marks.
    void runUntil(double until, float dt = kStep) {
        while (scene.time().time + dt * 0.5 < until) step(dt);
    }
    void step(float dt = kStep) {
        scene.frame(dt);
        for (const std::string& line : take()) {
            if (line.rfind("ev:Mark ", 0) == 0)
                marked.emplace_back(std::stoi(line.substr(8)), scene.time().time);
            else if (line.rfind("ev:", 0) != 0)
                logged.push_back(line);
        }
    }
    // The times at which Mark n ran.
    std::vector<double> marksOf(int n) const {
        std::vector<double> out;
        for (auto [m, t] : marked) {
            if (m == n) out.push_back(t);
        }
        return out;
    }

    PointerEventSystem* pointerEvents = nullptr;
    Probe* marks = nullptr;
    std::vector<std::pair<int, double>> marked;  // (n, scene time) of each Mark
    Lines logged;                                // every other line but the marks Probe's own
};

}  // namespace pimpo::test
