// Type descriptions: the registry and its schema, reference visits, per-frame opt-in, EventLists.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "tests/support/SceneFixture.h"

namespace pimpo::test {
namespace {

// Exercises what a type's static describe function records and what the registry, the schema,
// reference visits and event lists make of it. Range, Gauge and Dial are the samples: a plain
// record, a Component and a Script whose fields and operations supply the type names in the
// expected schema. The registry tests build a local Registry and need no scene; the later ones use
// a scene fixture, because references and bindings point at live objects. There, Probes log their
// calls as lines, and take() hands over the collected lines and starts afresh.
struct Range {
    float low = 0;
    float high = 1;
    static void describe(TypeBuilder<Range>& t) {
        t.name("Range").field("low", &Range::low).field("high", &Range::high);
    }
};

class Dial;

// Gauge and Dial refer to each other, and Dial to itself.
class Gauge : public Component {
public:
    float level = 0;
    Ref<Dial> owner;
    int ticks = 0;
    static void describe(TypeBuilder<Gauge>& t) {
        // A member added with field() appears in the schema as configured, one added with
        // internal() as not configured. The order of these calls is the order of the schema's
        // field list.
        t.name("Gauge")
            .field("level", &Gauge::level)
            .field("owner", &Gauge::owner)
            .internal("ticks", &Gauge::ticks);
    }
};

class Dial : public Script {
public:
    Range range;
    std::vector<Ref<Gauge>> gauges;
    EntityRef needle;
    Ref<Dial> next;
    EventList onTurn;
    TemplateRef spark;
    int turns = 0;

    // The bodies are empty because only the signatures matter here: the parameter type becomes the
    // operation's "argument" in the schema, and no parameter gives null.
    void reset() {}
    void setLevel(float) {}
    void say(std::string) {}
    void point(EntityRef) {}
    void flip(bool) {}
    void count(int) {}

    // The schema test compares fields and operations as JSON arrays, which are ordered, so moving
    // a line here means moving it in the expected text too.
    static void describe(TypeBuilder<Dial>& t) {
        t.name("Dial")
            .field("range", &Dial::range)
            .field("gauges", &Dial::gauges)
            .field("needle", &Dial::needle)
            .field("next", &Dial::next)
            .field("onTurn", &Dial::onTurn)
            .field("spark", &Dial::spark)
            .internal("turns", &Dial::turns)
            .operation("Reset", &Dial::reset)
            .operation("SetLevel", &Dial::setLevel)
            .operation("Say", &Dial::say)
            .operation("Point", &Dial::point)
            .operation("Flip", &Dial::flip)
            .operation("Count", &Dial::count);
    }
};

TEST(ReflectionTest, SchemaListsTypesInRegistrationOrder) {
    Registry registry;
    registry.add<Range>();
    registry.add<Gauge>();
    registry.add<Dial>();
    // The kind follows the base class: Range has none and is a record, Gauge derives from
    // Component, Dial from Script. Gauge names Dial before Dial is listed, so a type's references
    // may point forward in the list.
    const auto expected = nlohmann::json::parse(R"({"types": [
      {"name": "Range", "kind": "record", "operations": [], "fields": [
        {"name": "low", "type": "float", "configured": true},
        {"name": "high", "type": "float", "configured": true}]},
      {"name": "Gauge", "kind": "component", "operations": [], "fields": [
        {"name": "level", "type": "float", "configured": true},
        {"name": "owner", "type": "Ref<Dial>", "configured": true},
        {"name": "ticks", "type": "int", "configured": false}]},
      {"name": "Dial", "kind": "script",
       "fields": [
        {"name": "range", "type": "Range", "configured": true},
        {"name": "gauges", "type": "list<Ref<Gauge>>", "configured": true},
        {"name": "needle", "type": "Entity", "configured": true},
        {"name": "next", "type": "Ref<Dial>", "configured": true},
        {"name": "onTurn", "type": "EventList", "configured": true},
        {"name": "spark", "type": "Template", "configured": true},
        {"name": "turns", "type": "int", "configured": false}],
       "operations": [
        {"name": "Reset", "argument": null},
        {"name": "SetLevel", "argument": "float"},
        {"name": "Say", "argument": "string"},
        {"name": "Point", "argument": "Entity"},
        {"name": "Flip", "argument": "bool"},
        {"name": "Count", "argument": "int"}]}
    ]})");
    // Key order inside objects is presentation; compare the content.
    EXPECT_EQ(nlohmann::json::parse(registry.schema().dump()), expected);
    // Lookup by name and by typeid must both give the very object that typeInfoOf returns, hence
    // the comparison of addresses. An unknown name gives null rather than an exception.
    EXPECT_EQ(registry.find("Dial"), &typeInfoOf<Dial>());
    EXPECT_EQ(registry.find(typeid(Gauge)), &typeInfoOf<Gauge>());
    EXPECT_EQ(registry.find("Nope"), nullptr);
}

// Sets no name in its description, which add() must refuse.
struct Unnamed {
    static void describe(TypeBuilder<Unnamed>&) {}
};
// A different C++ type that claims a name already taken by Range.
struct AlsoRange {
    static void describe(TypeBuilder<AlsoRange>& t) { t.name("Range"); }
};

TEST(ReflectionTest, RegistryRefusesAmbiguousNames) {
    Registry registry;
    registry.add<Range>();
    EXPECT_NO_THROW(registry.add<Range>());  // the same type again is harmless
    EXPECT_EQ(registry.types().size(), 1u);
    // Adding Range twice was accepted because it is the same type; here the name is the same but
    // the type differs, so add() throws.
    EXPECT_THROW(registry.add<AlsoRange>(), std::logic_error);
    EXPECT_THROW(registry.add<Unnamed>(), std::logic_error);
    // The refused types must leave the earlier entry in place: "Range" still leads to Range, not
    // to AlsoRange.
    EXPECT_EQ(registry.find("Range"), &typeInfoOf<Range>());
}

// Per-frame work is opt-in: only a type whose own or inherited update() is overridden.
class Quiet : public Script {
public:
    static void describe(TypeBuilder<Quiet>& t) { t.name("Quiet"); }
};
class Busy : public Script {
public:
    void update() override {}
    static void describe(TypeBuilder<Busy>& t) { t.name("Busy"); }
};
// Overrides nothing itself. It must still count as updating, because it inherits the override from
// Busy.
class BusyHeir : public Busy {
public:
    static void describe(TypeBuilder<BusyHeir>& t) { t.name("BusyHeir"); }
};
// Overrides a hook other than update(), which must not put it on the update list.
class QuietHeir : public Quiet {
public:
    void start() override {}
    static void describe(TypeBuilder<QuietHeir>& t) { t.name("QuietHeir"); }
};

TEST(ReflectionTest, OnlyTypesWithAnUpdateJoinTheUpdateList) {
    EXPECT_FALSE(typeInfoOf<Quiet>().wantsUpdate);
    EXPECT_FALSE(typeInfoOf<QuietHeir>().wantsUpdate);
    // Gauge is a plain Component without an update() override, so the flag must be false outside
    // Scripts as well.
    EXPECT_FALSE(typeInfoOf<Gauge>().wantsUpdate);
    EXPECT_TRUE(typeInfoOf<Busy>().wantsUpdate);
    EXPECT_TRUE(typeInfoOf<BusyHeir>().wantsUpdate);
    EXPECT_EQ(typeInfoOf<BusyHeir>().kind, TypeKind::Script);
}

// GoogleTest requires all tests of a suite to share one fixture class, so the tests that need a
// scene get a suite name apart from the plain ReflectionTest ones.
class ReflectionSceneTest : public SceneTest {};

TEST_F(ReflectionSceneTest, VisitReachesEveryReference) {
    // Copies and loading rebind references through this visit: a missed one would keep pointing
    // at the original.
    Entity* e = scene.createEntity("E");
    auto* g1 = scene.addComponent<Gauge>(*e);
    auto* g2 = scene.addComponent<Gauge>(*e);
    auto* dial = scene.addComponent<Dial>(*e);
    dial->gauges = {g1, g2};
    dial->needle = EntityRef(e);
    dial->next = dial;
    // This binding has no operation and an empty argument, so its target is the only reference it
    // adds to the count.
    dial->onTurn.add({Ref<Component>(g1), nullptr, {}});
    // This one adds two references: the target and the entity passed as the argument.
    dial->onTurn.add({Ref<Component>(dial), typeInfoOf<Dial>().operation("Point"), EntityRef(e)});
    g1->owner = dial;
    int visited = 0;
    // Empty references are left out of the sum, so the unset spark cannot affect it. Targets are
    // not merged either: g1 counts once in gauges and again as a binding target, giving 7 in all.
    typeInfoOf<Dial>().visitRefs(*dial, [&](RefBase& r) { visited += r.isEmpty() ? 0 : 1; });
    EXPECT_EQ(visited, 2 + 1 + 1 + 3);  // gauges, needle, next, two binding targets and an argument
    visited = 0;
    // Counts without the emptiness test, so this also shows that level and ticks are not reported
    // as references; only owner is.
    typeInfoOf<Gauge>().visitRefs(*g1, [&](RefBase&) { ++visited; });
    EXPECT_EQ(visited, 1);
}

TEST_F(ReflectionSceneTest, EventListSkipsGoneTargetsAndPassesArguments) {
    Probe* a = addProbe(scene.createEntity("A"), "a");
    Probe* b = addProbe(scene.createEntity("B"), "b");
    Probe* c = addProbe(scene.createEntity("C"), "c");
    EventList list;
    bind(list, *a, "Op");
    bind(list, *b, "Op");
    bind(list, *c, "Mark", 3);
    // destroy() only requests the removal. The frame that follows carries it out and frees the
    // slot, which has to happen before the new Probe is added.
    scene.destroy(&b->entity());
    scene.frame(kStep);
    Probe* reborn = addProbe(scene.createEntity("D"), "d");  // takes b's freed slot
    take();
    list.invoke();
    EXPECT_EQ(take(), (Lines{"a:Op", "c:Mark 3"}));
    // The binding to b must not reach the Probe that now sits in the same slot; a count above zero
    // would mean the slot alone decided the target.
    EXPECT_EQ(reborn->calls, 0);
    EXPECT_EQ(c->lastMark, 3);
}

TEST_F(ReflectionSceneTest, EventListSurvivesBindingsThatChangeIt) {
    struct Case {
        const char* name;
        std::function<void(EventList&, Probe& other)> change;
        std::optional<Lines> first;  // lines of the first invocation, when they are defined
        Lines second;                // lines of the next one
    };
    // In each case the first invocation still prints both original lines, even after the list was
    // cleared or shortened under it. The change shows in the second: nothing after the clear, an
    // extra "other:Mark 9" after the add, and only "other:Mark 1" once the first binding is
    // erased.
    const Case cases[] = {
        // Each invocation runs the list as it was when it started.
        {"clears the list",
         [](EventList& l, Probe&) { l.clear(); },
         Lines{"changer:Op", "other:Mark 1"},
         {}},
        {"adds a binding",
         [](EventList& l, Probe& o) { bind(l, o, "Mark", 9); },
         Lines{"changer:Op", "other:Mark 1"},
         {"changer:Op", "other:Mark 1", "other:Mark 9"}},
        {"drops itself",
         [](EventList& l, Probe&) { l.bindings().erase(l.bindings().begin()); },
         Lines{"changer:Op", "other:Mark 1"},
         {"other:Mark 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventList list;
        bool changed = false;
        Probe* other = addProbe(scene.createEntity("O"), "other");
        Probe* changer = addProbe(scene.createEntity("X"), "changer", [&](Probe& p) {
            // The hook refers to this iteration's list, flag and case, so it may run only while
            // the iteration lasts, although the Probes stay in the scene. The exchange makes the
            // change happen on the first call alone.
            p.whenOp = [&](Probe&) {
                if (!std::exchange(changed, true)) c.change(list, *other);
            };
        });
        // The changer is bound first, so the list changes while a later binding is still waiting
        // to run. The "drops itself" case also relies on it being at the front.
        bind(list, *changer, "Op");
        bind(list, *other, "Mark", 1);
        take();
        list.invoke();
        if (c.first) {
            EXPECT_EQ(take(), *c.first);
        }
        // Empties the log even when the case gives no expected first lines, so that the next
        // comparison sees the second invocation alone.
        take();
        list.invoke();
        EXPECT_EQ(take(), c.second);
    }
}

}  // namespace
}  // namespace pimpo::test
