/*
 * Checks how scene text becomes a Prototype and how its faults are reported. The test component
 * Mover and the record Range are registered in the fixture's Registry, and small Template files
 * are written to a fresh temporary folder that the fixture's TemplateCache reads from. Some tests
 * hand text to parse(), which passes it on with the registry and the cache; a failure yields one
 * LoadError with file, pointer and message, and a good scene is loaded into a Scene whose entities
 * are then inspected. Others ask the cache directly, counting the files it reads, and the last
 * covers closestName.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/io/SceneFile.h"
#include "platform/io/TemplateCache.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiRect.h"

namespace pimpo {
namespace {

namespace fs = std::filesystem;

// A record: configured inside a component, never a component itself.
struct Range {
    // These defaults hold for a key left out of the file: with only "max": 4 given, min stays 0.
    float min = 0;
    float max = 1;
    static void describe(TypeBuilder<Range>& t) {
        t.name("Range").field("min", &Range::min).field("max", &Range::max);
    }
};

// A Script with a field of every kind a scene file sets, and operations of every argument kind.
class Mover : public Script {
public:
    int steps = 0;
    float speed = 1;
    bool loop = false;
    std::string label;
    Range range;
    EntityRef target;
    Ref<Slider> bar;
    std::vector<EntityRef> waypoints;
    EventList onArrive;
    TemplateRef spawn;
    // Registered through internal(), so a file that sets it gets an error of its own rather than
    // "unknown field".
    int hits = 0;  // internal

    // Written by the operations below and left out of describe(), so a test reading them sees what
    // a binding did.
    bool stopped = false;
    std::string said;
    EntityRef followed;

    void stop() { stopped = true; }
    void setSpeed(float s) { speed = s; }
    void setSteps(int n) { steps = n; }
    void setLoop(bool on) { loop = on; }
    void say(std::string s) { said = std::move(s); }
    void follow(EntityRef e) { followed = e; }

    // The strings here are the names that files must use and that errors quote; a binding puts the
    // type's name in front, as in "Mover.stop". Each operation takes at most one argument, and its
    // parameter type decides which JSON value a binding may pass.
    static void describe(TypeBuilder<Mover>& t) {
        t.name("Mover")
            .field("steps", &Mover::steps)
            .field("speed", &Mover::speed)
            .field("loop", &Mover::loop)
            .field("label", &Mover::label)
            .field("range", &Mover::range)
            .field("target", &Mover::target)
            .field("bar", &Mover::bar)
            .field("waypoints", &Mover::waypoints)
            .field("onArrive", &Mover::onArrive)
            .field("spawn", &Mover::spawn)
            .internal("hits", &Mover::hits)
            .operation("stop", &Mover::stop)
            .operation("setSpeed", &Mover::setSpeed)
            .operation("setSteps", &Mover::setSteps)
            .operation("setLoop", &Mover::setLoop)
            .operation("say", &Mover::say)
            .operation("follow", &Mover::follow);
    }
};

// Parent folders come first because a stream does not create them. The temporary stream closes at
// the end of its statement, so the text is written out when this returns.
void writeFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// A Template "templates/Star.json": the root's Mover points at its own child, and binds the
// child's Mover.
const char* kStar = R"({"root": {"name": "Star", "position": [5, 0], "components": [
    {"type": "Mover", "target": "Star/Glow",
     "onArrive": [{"target": "Star/Glow", "call": "Mover.stop"}]}],
  "children": [{"name": "Glow", "components": [{"type": "Mover"}]}]}})";

// Gives each test its own folder, registry and cache, so counts from filesRead() cover that test
// alone.
class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so the pattern has to be a writable string, and root_
        // takes the name it filled in.
        std::string pattern = (fs::temp_directory_path() / "pimpo-scenefile-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        registry_.add<UiRect>();
        registry_.add<Slider>();
        registry_.add<Mover>();
        registry_.add<Range>();
        writeFile(root_ / "templates/Star.json", kStar);
        // Each of these two names the other in spawn, so loading either one leads back to itself.
        writeFile(root_ / "templates/Loop1.json", R"({"root": {"name": "L1",
            "components": [{"type": "Mover", "spawn": "templates/Loop2.json"}]}})");
        writeFile(root_ / "templates/Loop2.json", R"({"root": {"name": "L2",
            "components": [{"type": "Mover", "spawn": "templates/Loop1.json"}]}})");
        // Canvas/Bar lies outside this Template's own root Leak, so the path has nothing to match.
        writeFile(root_ / "templates/Leaky.json", R"({"root": {"name": "Leak",
            "components": [{"type": "Mover", "target": "Canvas/Bar"}]}})");
        writeFile(root_ / "templates/Broken.json", R"({"root": {"name": "B", "colour": 1}})");
        cache_ = std::make_unique<TemplateCache>(root_, registry_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // The path is only a label: the text comes from memory, and no such file is opened. It returns
    // as the error's file or the Prototype's source.
    LoadResult<Prototype> parse(const std::string& text) {
        return parseSceneText(text, "content/scenes/Bad.json", registry_, *cache_);
    }

    fs::path root_;
    Registry registry_;
    std::unique_ptr<TemplateCache> cache_;
};

// Entity "A" with the given component objects, and entity "B" carrying a Slider.
std::string withComponents(const std::string& components) {
    // A is entity 0 and B entity 1, which is what lets the pointers below be written by hand. B
    // has a Slider but no Mover, and A has no Slider unless given one.
    return R"({"entities": [{"name": "A", "components": [)" + components +
           R"(]}, {"name": "B", "components": [{"type": "Slider"}]}]})";
}
// The members follow a comma, so they cannot be empty: "speed": 2 yields {"type": "Mover",
// "speed": 2}.
std::string mover(const std::string& members) {
    return withComponents(R"({"type": "Mover", )" + members + "}");
}

TEST_F(SceneFileTest, BrokenFilesGiveOneErrorWithFilePlaceAndCause) {
    struct Case {
        std::string text;
        // Empty for syntax errors, which give line and column in the message instead, and for
        // faults of the document as a whole.
        std::string pointer;
        // Fragments that must occur in the message; the wording around them is free to change.
        std::vector<std::string> words;
    };
    const std::string c0 = "/entities/0/components/0";
    // Lines and columns count from 1: in {"entities": [} the brace that cannot follow is character
    // 15. A wrong or unknown member is located by its own pointer, a missing one by the object
    // that lacks it, so a binding without "call" is reported at /onArrive/0. Pointers escape keys
    // while messages quote them raw: a/b~c becomes a~1b~0c.
    const std::vector<Case> cases = {
        {R"({"entities": [})", "", {"invalid JSON", "line 1, column 15"}},
        {"{\n  \"entities\": [\n    {\"name\": }\n]}", "", {"invalid JSON", "line 3, column"}},
        // Whitespace between tokens matters where it separates them.
        {R"({"entities": [{"name": "A", "position": [1 2, 3]}]})", "", {"invalid JSON", "line 1"}},
        {R"({"entities": [{"name": "A", "active": tr ue}]})", "", {"invalid JSON", "line 1"}},
        {"{\n  \"entities\": [\n    {\"name\": \"a \\\" b\" \"c\"}\n]}",
         "",
         {"invalid JSON", "line 3, column"}},
        {"[]", "", {"expected an object", "found an array"}},
        {"{}", "", {"\"entities\" array"}},
        {R"({"entities": {}})", "/entities", {"expected an array of entities"}},
        {R"({"entities": [], "entites": 1})",
         "/entites",
         {"unknown", "(did you mean \"entities\"?)"}},
        {R"({"entities": [3]})", "/entities/0", {"expected an entity object", "an integer"}},
        {R"({"entities": [{"name": "A", "positon": [0, 0]}]})",
         "/entities/0/positon",
         {"unknown entity member \"positon\"", "(did you mean \"position\"?)"}},
        {R"({"entities": [{"tag": "x"}]})", "/entities/0", {"no \"name\""}},
        {R"({"entities": [{"name": ""}]})", "/entities/0/name", {"cannot be empty"}},
        {R"({"entities": [{"name": "A/B"}]})", "/entities/0/name", {"contains '/'"}},
        {R"({"entities": [{"name": "A", "active": 1}]})",
         "/entities/0/active",
         {"expected true or false", "an integer"}},
        {R"({"entities": [{"name": "A", "position": "up"}]})",
         "/entities/0/position",
         {"expected [x, y] or [x, y, z]", "a string"}},
        {R"({"entities": [{"name": "A", "children": [{"name": "C", "scale": [1, "2"]}]}]})",
         "/entities/0/children/0/scale/1",
         {"expected a number", "a string"}},
        {withComponents(R"({"type": "Sldier"})"),
         c0 + "/type",
         {"unknown component type \"Sldier\"", "(did you mean \"Slider\"?)"}},
        {withComponents(R"({"type": "Zebra"})"),
         c0 + "/type",
         {"unknown component type \"Zebra\""}},
        {withComponents(R"({"type": "Range"})"),
         c0 + "/type",
         {"\"Range\" is a record", "not a component"}},
        {withComponents(R"({"speed": 2})"), c0, {"no \"type\""}},
        {mover(R"("sped": 2)"),
         c0 + "/sped",
         {"unknown field \"sped\" of Mover", "(did you mean \"speed\"?)"}},
        {mover(R"("a/b~c": 2)"), c0 + "/a~1b~0c", {"unknown field \"a/b~c\""}},
        {mover(R"("hits": 2)"), c0 + "/hits", {"\"hits\" of Mover is internal"}},
        {mover(R"("enabled": "no")"), c0 + "/enabled", {"expected true or false", "a string"}},
        {mover(R"("speed": "fast")"), c0 + "/speed", {"expected a number, found a string"}},
        {mover(R"("steps": 2.5)"), c0 + "/steps", {"expected an integer"}},
        {mover(R"("range": {"min": 0, "mx": 1})"),
         c0 + "/range/mx",
         {"unknown field \"mx\" of Range"}},
        {mover(R"("waypoints": ["B", 7])"),
         c0 + "/waypoints/1",
         {"expected an entity path or null"}},
        {mover(R"("target": "Canvas/Nope")"),
         c0 + "/target",
         {"no entity at path \"Canvas/Nope\""}},
        {mover(R"("target": "b")"),
         c0 + "/target",
         {"no entity at path \"b\"", "(did you mean \"B\"?)"}},
        {mover(R"("bar": "A")"), c0 + "/bar", {"entity \"A\" has no Slider"}},
        {mover(R"("onArrive": {})"), c0 + "/onArrive", {"expected an array of bindings"}},
        {mover(R"("onArrive": [{"target": "A"}])"), c0 + "/onArrive/0", {"no \"call\""}},
        {mover(R"("onArrive": [{"target": "A", "call": "Mover.stop", "arg": 1}])"),
         c0 + "/onArrive/0/arg",
         {"unknown binding member \"arg\"", "\"argument\""}},
        {mover(R"("onArrive": [{"target": "Nope", "call": "Mover.stop"}])"),
         c0 + "/onArrive/0/target",
         {"no entity at path \"Nope\""}},
        {mover(R"("onArrive": [{"target": "A", "call": "stop"}])"),
         c0 + "/onArrive/0/call",
         {"expected \"Type.operation\""}},
        {mover(R"("onArrive": [{"target": "A", "call": "Mvoer.stop"}])"),
         c0 + "/onArrive/0/call",
         {"unknown component type \"Mvoer\"", "(did you mean \"Mover\"?)"}},
        {mover(R"("onArrive": [{"target": "B", "call": "Mover.stop"}])"),
         c0 + "/onArrive/0/call",
         {"entity \"B\" has no Mover"}},
        {mover(R"("onArrive": [{"target": "A", "call": "Mover.stp"}])"),
         c0 + "/onArrive/0/call",
         {"Mover has no operation \"stp\"", "(did you mean \"stop\"?)"}},
        {mover(R"("onArrive": [{"target": "A", "call": "Mover.stop", "argument": 1}])"),
         c0 + "/onArrive/0/argument",
         {"Mover.stop takes no argument"}},
        {mover(R"("onArrive": [{"target": "A", "call": "Mover.setSpeed"}])"),
         c0 + "/onArrive/0",
         {"Mover.setSpeed needs an argument (float)"}},
        {mover(R"("onArrive": [{"target": "A", "call": "Mover.setSpeed", "argument": "fast"}])"),
         c0 + "/onArrive/0/argument",
         {"Mover.setSpeed takes a number", "found a string"}},
        {mover(R"("onArrive": [{"target": "A", "call": "Mover.setSteps", "argument": 1.5}])"),
         c0 + "/onArrive/0/argument",
         {"takes an integer", "expected an integer"}},
        {mover(R"("onArrive": [{"target": "A", "call": "Mover.setLoop", "argument": 0}])"),
         c0 + "/onArrive/0/argument",
         {"takes true or false"}},
        {mover(R"("onArrive": [{"target": "A", "call": "Mover.say", "argument": 3}])"),
         c0 + "/onArrive/0/argument",
         {"takes a string"}},
        {mover(R"("onArrive": [{"target": "A", "call": "Mover.follow", "argument": "Nope"}])"),
         c0 + "/onArrive/0/argument",
         {"takes an entity path", "no entity at path \"Nope\""}},
        {mover(R"("spawn": 1)"), c0 + "/spawn", {"expected a Template path or null"}},
        {mover(R"("spawn": "../outside.json")"),
         c0 + "/spawn",
         {"must be relative to the content folder"}},
        {mover(R"("spawn": "templates/Nope.json")"),
         c0 + "/spawn",
         {"Template \"templates/Nope.json\" does not load", "templates/Nope.json: no such file"}},
        {mover(R"("spawn": "templates/Broken.json")"),
         c0 + "/spawn",
         {"templates/Broken.json: /root/colour: unknown entity member \"colour\""}},
        {mover(R"("spawn": "templates/Loop1.json")"),
         c0 + "/spawn",
         {"/root/components/0/spawn", "includes itself",
          "templates/Loop1.json -> templates/Loop2.json -> templates/Loop1.json"}},
        {mover(R"("spawn": "templates/Leaky.json")"),
         c0 + "/spawn",
         {"no entity at path \"Canvas/Bar\"", "paths in a Template start at its root \"Leak\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const LoadResult<Prototype> r = parse(c.text);
        // Stops the whole test, not just this case, because an error cannot be read from a result
        // that succeeded.
        ASSERT_FALSE(r.ok());
        const LoadError& e = r.error();
        // Holds for faults inside a Template too: the scene stays the file to blame, at its spawn
        // field, and the Template's own path and pointer go into the message.
        EXPECT_EQ(e.file, "content/scenes/Bad.json");
        EXPECT_EQ(e.pointer, c.pointer) << e.text();
        for (const std::string& w : c.words)
            EXPECT_NE(e.message.find(w), std::string::npos) << e.text();
        // An empty pointer drops out together with its separator, giving "file: message" rather
        // than "file: : message".
        EXPECT_EQ(e.text(),
                  e.file + ": " + (e.pointer.empty() ? "" : e.pointer + ": ") + e.message);
    }
}

TEST_F(SceneFileTest, LayoutGoesButTheInsideOfStringsStays) {
    const LoadResult<Prototype> r =
        parse("{\n  \"entities\" : [\n\t{ \"name\": \"a  \\\" \\\\ b\" ,\r\n"
              " \"tag\" : \" t \" } ]\n}\n");
    ASSERT_TRUE(r.ok()) << r.error().text();
    ASSERT_EQ(r.value().entities.size(), 1u);
    // The escaped quote must not end the string early, and the two spaces before it must stay.
    // After unescaping, the name is a, two spaces, a quote, a space, a backslash, a space and b.
    EXPECT_EQ(r.value().entities[0].name, "a  \" \\ b");
    EXPECT_EQ(r.value().entities[0].tag, " t ");
}

TEST_F(SceneFileTest, UnreadableFilesNameTheFile) {
    const fs::path missing = root_ / "scenes/Nope.json";
    const auto r = readSceneFile(missing, registry_, *cache_);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().text(), missing.generic_string() + ": no such file");

    // A folder passes a plain existence check, so it needs a message of its own.
    const auto dir = readSceneFile(root_ / "templates", registry_, *cache_);
    ASSERT_FALSE(dir.ok());
    EXPECT_NE(dir.error().message.find("folder"), std::string::npos);
}

TEST_F(SceneFileTest, GoodFileResolvesReferencesBindingsAndTemplates) {
    // Forward references (Bar -> Fill, Player -> later entities) resolve like backward ones.
    const char* text = R"({"entities": [
      {"name": "Player", "tag": "Hero", "position": [1, 2], "rotation": [0, 0, 90], "scale": [2, 3],
       "components": [{"type": "Mover", "enabled": false, "steps": 3, "label": "p",
         "range": {"max": 4}, "target": "Canvas/Bar/Fill", "bar": "Canvas/Bar",
         "waypoints": ["Canvas", null, "Hidden"], "spawn": "templates/Star.json",
         "onArrive": [{"target": "Other", "call": "Mover.setSpeed", "argument": 2.5},
                      {"target": "Other", "call": "Mover.follow", "argument": "Canvas/Bar"},
                      {"target": "Other", "call": "Mover.stop"}]}]},
      {"name": "Canvas", "components": [{"type": "UiRect"}], "children": [
        {"name": "Bar", "components": [{"type": "UiRect", "sizeDelta": [800, 40]},
                                       {"type": "Slider", "fill": "Canvas/Bar/Fill"}],
         "children": [{"name": "Fill", "components": [{"type": "UiRect"}]}]}]},
      {"name": "Other", "components": [{"type": "Mover", "spawn": "templates/./Star.json"}]},
      {"name": "Hidden", "active": false}
    ]})";
    // Not const, because the Prototype is moved into load() below; source is therefore checked
    // before that.
    LoadResult<Prototype> r = parse(text);
    ASSERT_TRUE(r.ok()) << r.error().text();
    EXPECT_EQ(r.value().source, "content/scenes/Bad.json");

    Scene scene{Context{}};
    scene.load(std::move(r).value(), {"Good", "scenes/Good.json", 0});
    Entity* player = scene.find("Player");
    Entity* bar = scene.find("Canvas/Bar");
    Entity* fill = scene.find("Canvas/Bar/Fill");
    Entity* other = scene.find("Other");
    ASSERT_TRUE(player && bar && fill && other);
    EXPECT_EQ(player->tag(), "Hero");
    EXPECT_EQ(player->localPosition(), (Vec3{1, 2, 0}));
    EXPECT_EQ(player->localEuler(), (Vec3{0, 0, 90}));
    EXPECT_EQ(player->localScale(), (Vec3{2, 3, 1}));  // a missing z scale is 1, not 0
    EXPECT_FALSE(scene.find("Hidden")->activeSelf());

    auto* m = player->get<Mover>();
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->enabled());
    EXPECT_EQ(m->steps, 3);
    EXPECT_EQ(m->label, "p");
    EXPECT_EQ(m->range.min, 0);
    EXPECT_EQ(m->range.max, 4);
    EXPECT_EQ(m->target.get(), fill);
    // The file names an entity, but a Ref<Slider> resolves to the Slider on it.
    EXPECT_EQ(m->bar.get(), bar->get<Slider>());
    ASSERT_EQ(m->waypoints.size(), 3u);
    EXPECT_EQ(m->waypoints[0].get(), scene.find("Canvas"));
    // null keeps its slot as an empty reference, so Hidden stays at index 2 instead of moving up
    // to 1.
    EXPECT_TRUE(m->waypoints[1].isEmpty());
    EXPECT_EQ(m->waypoints[2].get(), scene.find("Hidden"));
    EXPECT_EQ(bar->get<Slider>()->fill.get(), fill);

    auto* om = other->get<Mover>();
    // Runs the three bindings of Player's list, all aimed at Other. Player's Mover is disabled,
    // which does not stop a direct invoke, and its own stopped flag must stay false because a
    // binding acts on its target, not on the owner of the list.
    m->onArrive.invoke();
    EXPECT_FLOAT_EQ(om->speed, 2.5f);
    EXPECT_EQ(om->followed.get(), bar);
    EXPECT_TRUE(om->stopped);
    EXPECT_FALSE(m->stopped);

    // One Template file, read once, shared by both fields.
    EXPECT_EQ(m->spawn, om->spawn);
    // Other wrote templates/./Star.json; the path is normalised before lookup, so both spellings
    // share one entry and the count stays 1.
    EXPECT_EQ(m->spawn.path, "templates/Star.json");
    EXPECT_EQ(cache_->filesRead(), 1u);

    Entity* a = scene.instantiate(m->spawn, nullptr);
    Entity* b = scene.instantiate(m->spawn, player);
    ASSERT_TRUE(a && b && a != b);
    EXPECT_EQ(a->localPosition(), (Vec3{5, 0, 0}));
    EXPECT_EQ(b->parent(), player);
    Entity* glowA = a->findChild("Glow");
    Entity* glowB = b->findChild("Glow");
    ASSERT_TRUE(glowA && glowB && glowA != glowB);
    // Star/Glow was written against the Template's root, so it has to lead into the copy that
    // holds the reference. The second copy shows this best, as it sits under Player and its Star
    // is not a root of the scene.
    EXPECT_EQ(a->get<Mover>()->target.get(), glowA);
    EXPECT_EQ(b->get<Mover>()->target.get(), glowB);
    b->get<Mover>()->onArrive.invoke();
    EXPECT_TRUE(glowB->get<Mover>()->stopped);
    EXPECT_FALSE(glowA->get<Mover>()->stopped);
}

TEST_F(SceneFileTest, TemplatesAreReadOnceAndFailuresAreKept) {
    const auto a = cache_->get("templates/Star.json");
    const auto b = cache_->get("templates/../templates/Star.json");
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_EQ(a.value(), b.value());
    EXPECT_EQ(cache_->filesRead(), 1u);
    // Children count too: Star and Glow make two.
    EXPECT_EQ(a.value()->entities.size(), 2u);

    const auto broken = cache_->get("templates/Broken.json");
    ASSERT_FALSE(broken.ok());
    // Asked for directly, a Template reports its own full path as the file, unlike a failure met
    // through a scene's spawn field.
    EXPECT_EQ(broken.error().file, (root_ / "templates/Broken.json").generic_string());
    EXPECT_EQ(broken.error().pointer, "/root/colour");
    // Fails again from memory: two calls for Broken.json raise the count from 1 to 2, not 3.
    EXPECT_FALSE(cache_->get("templates/Broken.json").ok());
    EXPECT_EQ(cache_->filesRead(), 2u);

    const auto loop = cache_->get("templates/Loop2.json");
    ASSERT_FALSE(loop.ok());
    EXPECT_NE(loop.error().text().find("includes itself"), std::string::npos);
}

TEST_F(SceneFileTest, TemplateCacheSharesOneReadAcrossThreads) {
    // Sized before the threads start, so each writes its own element without a lock and the vector
    // never reallocates under them.
    std::vector<std::shared_ptr<const Prototype>> got(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < got.size(); ++i) {
        // i is captured by value because the loop changes it while threads run; the rest is
        // captured by reference, which the join below keeps valid.
        threads.emplace_back([&, i] {
            auto r = cache_->get("templates/Star.json");
            if (r.ok()) got[i] = r.value();
        });
    }
    // The slots must be written before they are read, and a std::thread destroyed while joinable
    // would end the program.
    for (auto& t : threads) t.join();
    // Needed for the loop that follows: eight null pointers would also be equal to one another.
    ASSERT_NE(got[0], nullptr);
    for (const auto& p : got) EXPECT_EQ(p, got[0]);
    EXPECT_EQ(cache_->filesRead(), 1u);
}

// Accepts swapped letters, a difference in case and a missing letter. With nothing near enough, or
// an empty name, the answer is an empty string, so there is nothing to suggest.
TEST(ClosestName, SuggestsOnlyNearNames) {
    const std::vector<std::string> names = {"Slider", "UiRect", "Canvas"};
    EXPECT_EQ(closestName("Sldier", names), "Slider");
    EXPECT_EQ(closestName("uirect", names), "UiRect");
    EXPECT_EQ(closestName("Canvs", names), "Canvas");
    EXPECT_EQ(closestName("Button", names), "");
    EXPECT_EQ(closestName("", names), "");
}

}  // namespace
}  // namespace pimpo
