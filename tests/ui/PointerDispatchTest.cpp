// Pointer events on interface elements: targets, order and deltas, the drag threshold, clicks,
// the switches that silence them, and handlers that pull the element away mid-gesture.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/ui/PointerFixture.h"

namespace pimpo::test {
namespace {

using K = PointerEventKind;
// At namespace scope the list's backing array lives as long as the program, so passing it around
// by value is fine.
constexpr std::initializer_list<K> kAllEvents = {K::Down,      K::Up,   K::Click,
                                                 K::BeginDrag, K::Drag, K::EndDrag};

// `take` hands over the lines recorded since the last call, so each expectation covers only the
// steps just before it. A line with a dot comes from a PointerInput list, one with a colon from a
// probe's hook, followed by the event's delta.
TEST_F(PointerTest, PressDragReleaseReachesListsAndHooksInOrderWithDeltas) {
    Entity* kitten = element("Kitten");  // 200 x 200 pixels around the screen's centre
    // Added before the probe, and so its line comes first in each pair below. Where the probe is
    // added first, as in the removal test further down, the hook's line leads.
    listening(kitten, kAllEvents);
    probe(kitten, "kitten");
    take();

    press(kCentre);
    EXPECT_EQ(take(), (Lines{"Kitten.pointerDown", "kitten:down 0,0"}));
    moveTo(kCentre + Vec2{6, 0});  // under the threshold
    EXPECT_EQ(take(), Lines{});
    moveTo(kCentre + Vec2{12, 0});  // 12 pixels from the press, though only 6 in this frame
    // The first delta covers the whole way from the press, 12 and not 6, so no movement is lost to
    // the threshold. The frame that begins the drag sends no drag event besides.
    EXPECT_EQ(take(), (Lines{"Kitten.beginDrag", "kitten:beginDrag 12,0"}));
    idle();
    EXPECT_EQ(take(), Lines{});
    moveTo(kCentre + Vec2{20, 5});
    moveTo(kCentre + Vec2{400, 5});  // far outside the element: the drag goes on
    // Later deltas are per frame: (12, 0) to (20, 5) gives 8,5 and on to (400, 5) gives 380,0.
    EXPECT_EQ(take(),
              (Lines{"Kitten.drag", "kitten:drag 8,5", "Kitten.drag", "kitten:drag 380,0"}));
    release();
    // The release comes before the end of the drag, and no click follows because the press turned
    // into a drag.
    EXPECT_EQ(take(),
              (Lines{"Kitten.pointerUp", "kitten:up 0,0", "Kitten.endDrag", "kitten:endDrag 0,0"}));
    moveTo(kCentre);
    EXPECT_EQ(take(), Lines{});
}

// Overrides one hook, privately, as Scripts that keep their hooks to themselves do.
class PrivatePress : public Script {
public:
    static void describe(TypeBuilder<PrivatePress>& t) { t.name("PrivatePress"); }

private:
    // Access is checked on the type a call is made through, so a virtual call through Script still
    // lands here. The logged text joins the same record as the probes' lines, where the test looks
    // for it.
    void onPointerDown(const PointerEvent&) override { debugLog("private:down"); }
};

TEST_F(PointerTest, EachEventGoesToTheFirstEntityUpwardThatHandlesIt) {
    // Card (all hooks) > Face (only a pointerDown list; a disabled Script; an empty PointerInput).
    Entity* card = element("Card", nullptr, {0, 0}, {600, 600});
    probe(card, "card");
    Entity* face = element("Face", card);
    // Only the press has a list here, so Face takes that one event and the others climb on to
    // Card.
    listening(face, {K::Down});
    // It has the same hooks as Card's probe, but a disabled Script does not count as a handler, so
    // the search passes it by.
    probe(face, "disabled")->setEnabled(false);
    // A PointerInput without lists must not stop an event either; if it did, Card would get
    // nothing.
    scene.addComponent<PointerInput>(*face);
    take();

    press(kCentre);
    moveTo(kCentre + Vec2{15, 0});
    release();
    // The release goes to Card although Face took the press: the handler is looked up for each
    // kind of event, not once for the gesture.
    EXPECT_EQ(take(), (Lines{"Face.pointerDown", "card:beginDrag 15,0", "card:up 0,0",
                             "card:endDrag 0,0"}));
    // Selection follows the entity that took the press, not Card, which took the rest.
    EXPECT_EQ(selectedElement(scene).get(), face);

    tap(kCentre);
    EXPECT_EQ(take(), (Lines{"Face.pointerDown", "card:up 0,0", "card:click 0,0"}));

    // A private override handles the press as well as a public one.
    Entity* badge = element("Badge", card, {0, 0}, {60, 60});
    // Badge is a later sibling of Face and covers the centre, so the pointer hits it first. What
    // it does not handle climbs to Card, its parent, and never to Face.
    scene.addComponent<PrivatePress>(*badge);
    tap(kCentre);
    EXPECT_EQ(take(), (Lines{"private:down", "card:up 0,0", "card:click 0,0"}));
}

// A 200 x 100 pixel Button at the centre, a second one 400 pixels to the right.
TEST_F(PointerTest, AClickNeedsTheReleaseOverThePressedElementWithoutADrag) {
    struct Case {
        const char* name;
        // Distance alone does not cost the click: the button must also have something to drag. The
        // row that goes 80 pixels away and back without a beginDrag list still clicks.
        bool draggable;           // a beginDrag list on the button
        std::vector<Vec2> moves;  // pixels from the press, one frame each, before the release
        Lines lines;
        bool sameFrame = false;  // down and up seen in one frame
    };
    const Lines click{"Play.click"};
    // The threshold is 10 pixels in a straight line, inclusive: (7, 7) is about 9.9 away and still
    // clicks, (6, 8) is exactly 10 and drags. The button reaches 100 pixels to either side, so 80
    // is still on it, 150 is off it, and 400 is the other button's centre.
    const Case cases[] = {
        {"tap", false, {}, click},
        {"down and up in one frame", false, {}, click, true},
        {"wobble under the threshold", true, {{6, 0}, {0, 0}}, click},
        {"9.9 pixels away", true, {{7, 7}, {0, 0}}, click},
        {"10 pixels away begins a drag", true, {{6, 8}, {0, 0}}, {"Play.beginDrag"}},
        {"small steps add up from the press", true, {{6, 0}, {12, 0}, {0, 0}}, {"Play.beginDrag"}},
        {"far and back, nothing drags it", false, {{80, 0}, {0, 0}}, click},
        {"released outside", false, {{150, 0}}, {}},
        {"released over the other button", false, {{400, 0}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Entity* play = element("Play", nullptr, {0, 0}, {300, 150});
        recording(scene.addComponent<Button>(*play)->onClick, "Play.click");
        if (c.draggable) listening(play, {K::BeginDrag});
        Entity* other = element("Other", nullptr, {600, 0}, {300, 150});
        // Recorded so that a click wrongly given to the button under the release would show up as
        // an extra line.
        recording(scene.addComponent<Button>(*other)->onClick, "Other.click");
        take();

        if (c.sameFrame) {
            tap(kCentre);
        } else {
            press(kCentre);
            for (Vec2 m : c.moves) moveTo(kCentre + m);
            release();
        }
        EXPECT_EQ(take(), c.lines);
        scene.destroy(play);
        scene.destroy(other);
        // A frame without pointer input separates the cases, so the next one starts with these
        // buttons gone and no gesture open.
        idle();
    }
}

// Button itself handles only the click, so the press and release climb to Panel in the rows where
// anything arrives. A missing "panel:click" is as telling as a missing "Button.click": it means
// the click had a target that kept it quiet.
TEST_F(PointerTest, AButtonClicksOnlyWhenItAndItsCanvasGroupsAreInteractable) {
    // Panel (all hooks) > Group (CanvasGroup) > Button.
    struct Case {
        const char* name;
        std::function<void(Button&, CanvasGroup&)> setup;
        // Runs between press and release, when the targets are already chosen. In the last row
        // Panel therefore still gets its release, while the click is dropped and not passed up to
        // Panel.
        std::function<void(Button&, CanvasGroup&)> whilePressed;
        Lines lines;
    };
    auto none = [](Button&, CanvasGroup&) {};
    const Case cases[] = {
        {"interactable", none, none, {"panel:down 0,0", "panel:up 0,0", "Button.click"}},
        {"not interactable: still the click's target",
         [](Button& b, CanvasGroup&) { b.interactable = false; },
         none,
         {"panel:down 0,0", "panel:up 0,0"}},
        {"disabled Button: not a handler",
         [](Button& b, CanvasGroup&) { b.setEnabled(false); },
         none,
         {"panel:down 0,0", "panel:up 0,0", "panel:click 0,0"}},
        {"under a non-interactable group: nothing receives the press",
         [](Button&, CanvasGroup& g) { g.interactable = false; },
         none,
         {}},
        {"a disabled group has no say",
         [](Button&, CanvasGroup& g) {
             // On its own this silences the press, as in the row above; disabling the group as
             // well takes that effect away.
             g.interactable = false;
             g.setEnabled(false);
         },
         none,
         {"panel:down 0,0", "panel:up 0,0", "Button.click"}},
        {"the group turns non-interactable while pressed",
         none,
         [](Button&, CanvasGroup& g) { g.interactable = false; },
         {"panel:down 0,0", "panel:up 0,0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Entity* panel = element("Panel", nullptr, {0, 0}, {900, 900});
        probe(panel, "panel");
        Entity* groupEntity = scene.createEntity("Group", panel);
        auto* group = scene.addComponent<CanvasGroup>(*groupEntity);
        Entity* buttonEntity = element("Button", groupEntity);
        auto* button = scene.addComponent<Button>(*buttonEntity);
        recording(button->onClick, "Button.click");
        c.setup(*button, *group);
        take();

        press(kCentre);
        c.whilePressed(*button, *group);
        release();
        EXPECT_EQ(take(), c.lines);
        scene.destroy(panel);
        idle();
    }
}

TEST_F(PointerTest, WithoutAnEnabledPointerEventSystemNoElementReceivesThePointer) {
    struct Case {
        const char* name;
        std::function<void(PointerTest&)> switchOff;  // before the press, or from a hook
        // Names the hook in which the switch is thrown. That hook's own line is still recorded,
        // and nothing of the gesture follows it, neither the release nor the drag's end.
        const char* inHook;                           // nullptr: before the press
        Lines lines;
    };
    auto disable = [](PointerTest& t) { t.events->setEnabled(false); };
    const Case cases[] = {
        {"disabled", disable, nullptr, {}},
        {"its entity inactive",
         [](PointerTest& t) { t.events->entity().setActive(false); },
         nullptr,
         {}},
        {"removed", [](PointerTest& t) { t.scene.destroy(&t.events->entity()); }, nullptr, {}},
        {"disabled by the press", disable, "down", {"kitten:down 0,0"}},
        {"disabled by the drag's start",
         disable,
         "beginDrag",
         {"kitten:down 0,0", "kitten:beginDrag 20,0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Entity* kitten = element("Kitten");
        PointerProbe* p = probe(kitten, "kitten");
        p->when = [&](PointerProbe&, const std::string& hook) {
            // The null test has to come first: comparing a std::string with a null pointer is
            // undefined.
            if (c.inHook && hook == c.inHook) c.switchOff(*this);
        };
        if (!c.inHook) {
            c.switchOff(*this);
            idle();
        }
        take();

        press(kCentre);
        moveTo(kCentre + Vec2{20, 0});
        // Back on before the release: the press it missed stays missed.
        if (findPointerEventSystem(scene) == nullptr) {
            // One case destroys the system's entity, which leaves `events` dangling, so it is
            // pointed at the replacement. The entity's name matters, because the lookup goes by
            // name.
            events = scene.addComponent<PointerEventSystem>(*scene.createEntity("EventSystem"));
        }
        // The cases switch off either the entity or the component, so both are switched on again.
        events->entity().setActive(true);
        events->setEnabled(true);
        // The pointer is still down and now 40 pixels from the press, well past the threshold, yet
        // neither this move nor the release may produce a line.
        moveTo(kCentre + Vec2{40, 0});
        release();
        EXPECT_EQ(take(), c.lines);
        // If the press got through, the selection it made survives the switching off and on; if it
        // did not, there is nothing selected.
        EXPECT_EQ(events->selected(), c.inHook ? kitten : nullptr);

        // Without this the tap's own press would switch the system off again in the "down" case.
        p->when = nullptr;
        tap(kCentre);
        EXPECT_EQ(take(), (Lines{"kitten:down 0,0", "kitten:up 0,0", "kitten:click 0,0"}));
        scene.destroy(kitten);
        idle();
    }
}

// Lookup by name and lookup by use give different answers here: the named system is disabled, so
// the pointer works through the other one. The selection belongs to a single system, and
// `selectedElement` reads it from the current one.
TEST_F(PointerTest, TheCurrentPointerEventSystemIsTheFirstEnabledOne) {
    events->setEnabled(false);
    auto* other = scene.addComponent<PointerEventSystem>(*scene.createEntity("Other"));
    Entity* kitten = element("Kitten");

    EXPECT_EQ(findPointerEventSystem(scene), events);  // by its name, enabled or not
    EXPECT_EQ(currentPointerEventSystem(scene), other);
    tap(kCentre);
    EXPECT_EQ(other->selected(), kitten);
    EXPECT_EQ(events->selected(), nullptr);
    EXPECT_EQ(selectedElement(scene).get(), kitten);
}

TEST_F(PointerTest, ADisabledPointerInputIsInert) {
    Entity* card = element("Card", nullptr, {0, 0}, {600, 600});
    probe(card, "card");
    Entity* kitten = element("Kitten", card);
    PointerInput* in = listening(kitten, kAllEvents);
    // The probe on Card shows where the events go when Kitten's lists do not take them.
    in->setEnabled(false);
    take();

    // Disabled at the press: the events go on to the card.
    press(kCentre);
    moveTo(kCentre + Vec2{20, 0});
    release();
    EXPECT_EQ(take(),
              (Lines{"card:down 0,0", "card:beginDrag 20,0", "card:up 0,0", "card:endDrag 0,0"}));

    // Disabled mid-drag: its lists fall silent; the targets were chosen at the press.
    in->setEnabled(true);
    press(kCentre);
    moveTo(kCentre + Vec2{20, 0});
    in->setEnabled(false);
    moveTo(kCentre + Vec2{30, 0});
    release();
    // Card gets nothing either: falling silent in mid-gesture does not send the remaining events
    // up to the parent.
    EXPECT_EQ(take(), (Lines{"Kitten.pointerDown", "Kitten.beginDrag"}));
}

TEST_F(PointerTest, AHandlerMayRemoveOrHideItsElementMidGesture) {
    // Holder > Kitten: a Script that acts in one hook, then a PointerInput with every list. Two
    // gestures: the one in which the Script acts, then another on the same spot.
    struct Case {
        const char* name;
        const char* hook;
        // Runs inside the hook, after the probe has recorded its line. When it removes or hides
        // the element, the PointerInput behind it on the same entity no longer gets even that
        // event: a press that destroys Kitten leaves "kitten:down" without "Kitten.pointerDown".
        std::function<void(PointerProbe&)> act;
        Lines lines;
    };
    auto destroyEntity = [](PointerProbe& p) { p.scene().destroy(&p.entity()); };
    const Case cases[] = {
        {"destroyed on the press", "down", destroyEntity, {"kitten:down 0,0"}},
        {"deactivated at the drag's start",
         "beginDrag",
         [](PointerProbe& p) { p.entity().setActive(false); },
         {"kitten:down 0,0", "Kitten.pointerDown", "kitten:beginDrag 20,0"}},
        {"parent destroyed while dragging",
         "drag",
         [](PointerProbe& p) { p.scene().destroy(p.entity().parent()); },
         {"kitten:down 0,0", "Kitten.pointerDown", "kitten:beginDrag 20,0", "Kitten.beginDrag",
          "kitten:drag 10,0"}},
        {"the Script removes itself",
         "beginDrag",
         [](PointerProbe& p) { p.scene().destroy(&p); },
         {"kitten:down 0,0", "Kitten.pointerDown", "kitten:beginDrag 20,0", "Kitten.beginDrag",
          "Kitten.drag", "Kitten.pointerUp",
          "Kitten.endDrag",  // the second gesture reaches the lists only
          "Kitten.pointerDown", "Kitten.beginDrag", "Kitten.pointerUp", "Kitten.endDrag"}},
        {"destroyed on the release",
         "up",
         destroyEntity,
         {"kitten:down 0,0", "Kitten.pointerDown", "kitten:beginDrag 20,0", "Kitten.beginDrag",
          "kitten:drag 10,0", "Kitten.drag", "kitten:up 0,0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Kept as an EntityRef and not as a plain pointer, since one case destroys the holder from
        // inside a hook and the holder is asked for again at the end.
        const EntityRef holder = scene.createEntity("Holder", canvasEntity);
        scene.addComponent<UiRect>(*holder.get());
        Entity* kitten = element("Kitten", holder.get());
        // Must be added before the PointerInput: the hook has to act before the lists are reached,
        // or the rows could not show that the lists are skipped.
        probe(kitten, "kitten")->when = [&](PointerProbe& p, const std::string& hook) {
            if (hook == c.hook) c.act(p);
        };
        listening(kitten, kAllEvents);
        take();

        press(kCentre);
        moveTo(kCentre + Vec2{20, 0});
        moveTo(kCentre + Vec2{30, 0});
        release();
        // The second gesture makes one move only, which begins the drag, so it has no drag line.
        // Where Kitten is gone or hidden it adds no lines at all.
        press(kCentre);
        moveTo(kCentre + Vec2{40, 0});
        release();
        EXPECT_EQ(take(), c.lines);
        scene.destroy(holder.get());  // unless a handler did
        idle();
    }
}

TEST_F(PointerTest, TheSelectedElementIsTheLastPressedOne) {
    // Left: Face (pointerDown list) in Card. Middle: a plain picture. Right: a Button whose
    // picture is its child.
    Entity* card = element("Card", nullptr, {-450, 0});
    Entity* face = element("Face", card, {0, 0}, {100, 100});
    listening(face, {K::Down});
    Entity* picture = element("Picture");
    Entity* buttonEntity = scene.createEntity("Button", canvasEntity);
    // This entity has no picture of its own. The pointer hits the child's, and the selection must
    // climb to the Button that takes the click.
    scene.addComponent<UiRect>(*buttonEntity)->setAnchoredPosition({450, 0});
    scene.addComponent<Button>(*buttonEntity);
    element("Picture", buttonEntity);

    struct Case {
        const char* name;
        Vec2 at;  // pixels
        Entity* selected;
    };
    // The rows share one scene and their order counts: the press on nothing comes after the Button
    // was selected, so it has something to clear. In the last row 80 pixels left of Face's centre
    // is outside Face, about 33 pixels to a side, but inside Card, 100 to a side.
    const Case cases[] = {
        {"the press target", kCentre + Vec2{-300, 0}, face},
        {"the hit when nothing handles the press", kCentre, picture},
        {"the element taking the click", kCentre + Vec2{300, 0}, buttonEntity},
        {"a press on nothing clears it", kCentre + Vec2{0, 300}, nullptr},
        {"the card around the face", kCentre + Vec2{-300 - 80, 0}, card},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tap(c.at);
        EXPECT_EQ(selectedElement(scene).get(), c.selected);
    }

    tap(kCentre);
    // The selection must then read as null, not as a pointer to the destroyed picture.
    scene.destroy(picture);
    idle();
    EXPECT_EQ(selectedElement(scene).get(), nullptr);
}

}  // namespace
}  // namespace pimpo::test
