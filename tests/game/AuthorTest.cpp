// `pimpo author`: authoring operations run on scene files, written back in place with only what
// they changed, and every refusal leaving the file as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/Author.h"
#include "game/Registration.h"
#include "platform/core/Registry.h"
#include "tests/support/SimFixture.h"

namespace pimpo::test {
namespace {

using nlohmann::json;

// Runs runAuthor on scene files in a temporary folder and compares their text before and after.
// AuthorTest fills in a request that edits the temporary copy while content comes from the
// repository; AuthorXmlTest adds a small content folder of its own, with a layout file written for
// each call. The last test needs no fixture: it walks the registry and runs each operation marked
// for authoring on a scene made for it. The scene file has to be written before runAuthor is
// called, since the edit happens in place.
std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class AuthorTest : public ::testing::Test {
protected:
    // Leaves record and argument for the caller to set; with no record, the operation addresses
    // the component itself.
    AuthorRequest request(const std::string& scene, const std::string& entity,
                          const std::string& component, const std::string& op) {
        AuthorRequest r;
        r.sceneFile = tmp.root() / scene;
        r.contentRoot = repoContent();
        r.settingsInMemory = true;
        r.entity = entity;
        r.component = component;
        r.operation = op;
        return r;
    }
    TempContent tmp;
};

TEST_F(AuthorTest, KindSelectorOnAShippedStepChangesOnlyItsFlagsAndScale) {
    const std::string original = readAll(repoContent() / "scenes/Demo.json");
    tmp.writeText("Demo.json", original);
    AuthorRequest r = request("Demo.json", "Canvas/Play/Kitten", "AnimationManagerDemo", "Dot");
    // Counted from 0: the second entry of the component's al list, the same step as ["al"][1]
    // below.
    r.record = "al/1";  // a clip step
    const AuthorResult res = runAuthor(r);
    ASSERT_TRUE(res.ok) << res.message;
    const std::string changed = readAll(r.sceneFile);

    json before = json::parse(original), after = json::parse(changed);
    // These positions lead to the step on Canvas/Play/Kitten and are tied to the order of entities
    // and components in Demo.json. Reordering that scene means updating both this path and the one
    // for the earlier text.
    json& step = after["entities"][2]["children"][2]["children"][2]["components"][2]["al"][1];
    EXPECT_EQ(step["checkDot"], true);
    EXPECT_EQ(step["checkAnim"], false);
    EXPECT_EQ(step["scale"], json::parse("[1, 1]"));
    json& was = before["entities"][2]["children"][2]["children"][2]["components"][2]["al"][1];
    // With the three expected changes removed from both sides, plain equality covers the whole
    // rest of the scene.
    for (const char* k : {"checkDot", "checkAnim", "scale"}) {
        step.erase(k);
        was.erase(k);
    }
    EXPECT_EQ(after, before) << "nothing else changed";

    // In place: the bytes around the step are the original's, and the style is the file's.
    size_t prefix = 0;
    while (prefix < original.size() && original[prefix] == changed[prefix]) ++prefix;
    // The common ending is counted only over what the prefix left, so no byte counts twice. For
    // "aa" changed to "aaa" the prefix takes 2 and the suffix 0; without the limit the subtraction
    // below would wrap around.
    size_t suffix = 0;
    while (suffix < original.size() - prefix &&
           original[original.size() - 1 - suffix] == changed[changed.size() - 1 - suffix])
        ++suffix;
    // What remains is the length of the original stretch that was replaced. Rewriting the whole
    // file in another layout would give equal JSON but fail here.
    EXPECT_LT(original.size() - prefix - suffix, 200u)
        << "one short stretch of the original changed";
    // Pins the written style too: one field per line at the file's own indentation, with the array
    // opened onto a new line.
    EXPECT_NE(changed.find("\"checkDot\": true,\n                      \"scale\": [\n"),
              std::string::npos)
        << changed.substr(prefix, 300);
}

TEST_F(AuthorTest, RefusalsLeaveTheFileUntouched) {
    const std::string good = readAll(repoContent() / "scenes/Demo.json");
    tmp.writeText("Demo.json", good);
    std::string bad = good;
    // 19 is the length of the searched text, quotes included. Demo.json must contain it, since a
    // failed find would make replace throw.
    bad.replace(bad.find("\"durationAnim\": 0.6"), 19, "\"durationAnin\": 0.6");
    tmp.writeText("Bad.json", bad);
    // An empty record addresses the component itself, and message is a fragment to be found
    // somewhere in the refusal.
    struct Case {
        const char* file;
        const char* entity;
        const char* component;
        const char* record;
        const char* op;
        const char* message;
    };
    // Each row goes wrong in one place: a misspelt field in the file, then the entity path, a
    // misspelt component, a component the entity does not have, a record past the end, a misspelt
    // operation, and an operation that exists but is not for authoring.
    const Case cases[] = {
        {"Bad.json", "Canvas/Play/Kitten", "AnimationManagerDemo", "al/1", "Dot",
         "/al/1/durationAnin: unknown field \"durationAnin\" of all"},
        {"Demo.json", "Canvas/Nope", "AnimationManagerDemo", "", "Dot",
         "no entity at path \"Canvas/Nope\""},
        {"Demo.json", "Canvas/Play/Kitten", "AnimationManagerDem", "", "Dot",
         "did you mean \"AnimationManagerDemo\""},
        {"Demo.json", "Canvas/Play/Kitten", "LoadXML", "", "LoadXml", "has no LoadXML"},
        {"Demo.json", "Canvas/Play/Kitten", "AnimationManagerDemo", "al/9", "Dot",
         "has no record 9"},
        {"Demo.json", "Canvas/Play/Kitten", "AnimationManagerDemo", "al/1", "Dto",
         "did you mean \"Dot\""},
        {"Demo.json", "Canvas/Play/Kitten", "AnimationManagerDemo", "", "CallPlayTrue",
         "is not an authoring operation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        AuthorRequest r = request(c.file, c.entity, c.component, c.op);
        r.record = c.record;
        // Read before the run, to have the exact bytes to compare with afterwards.
        const std::string text = readAll(r.sceneFile);
        const AuthorResult res = runAuthor(r);
        EXPECT_FALSE(res.ok);
        // Searching backwards from position 0 can only match at the start, so this checks that the
        // message opens with the file's path.
        EXPECT_EQ(res.message.rfind(r.sceneFile.string() + ": ", 0), 0u) << res.message;
        EXPECT_NE(res.message.find(c.message), std::string::npos) << res.message;
        EXPECT_EQ(readAll(r.sceneFile), text);
    }
    // Looks at the top folder only, which is enough because both scenes were written there.
    for (const auto& e : std::filesystem::directory_iterator(tmp.root()))
        EXPECT_EQ(e.path().string().find(".author-"), std::string::npos) << "no temporary left";
}

// A small content folder whose scene has an element dressed from an XML layout.
class AuthorXmlTest : public AuthorTest {
protected:
    AuthorXmlTest() {
        tmp.write("build.json", {{"scenes", {"scenes/S.json"}}});
        std::filesystem::create_directories(tmp.root() / "sprites");
        // The layouts give only the name "star", so a picture of that name has to exist in this
        // content folder.
        std::filesystem::copy_file(repoContent() / "sprites/check.png",
                                   tmp.root() / "sprites/star.png");
        // Line breaks and alignment are uneven on purpose, so a reformatted file would show. The
        // text "see Pic" repeats the element's name, to catch a rename that replaces text blindly.
        tmp.writeText("scenes/S.json",
                      "{\"entities\": [\n"
                      "  {\"name\": \"Canvas\", \"components\": [{\"type\": \"Canvas\"}, "
                      "{\"type\": \"UiRect\"}],\n"
                      "   \"children\": [\n"
                      "     {\"name\": \"Pic\", \"components\": [{\"type\": \"UiRect\", "
                      "\"sizeDelta\": [50, 50]},\n"
                      "                                       {\"type\": \"Image\"},\n"
                      "                                       {\"type\": \"LoadXML\", \"path\": "
                      "\"layout.xml\"}]},\n"
                      "     {\"name\": \"Other\", \"components\": [{\"type\": \"Text\", \"text\": "
                      "\"see Pic\"}]}\n"
                      "   ]}\n"
                      "]}\n");
    }
    // The file name must match the path field of the LoadXML component in the scene. The content
    // root is switched to the temporary folder, where the layout and the sprite are.
    AuthorResult load(const std::string& xml) {
        tmp.writeText("layout.xml", xml);
        AuthorRequest r = request("scenes/S.json", "Canvas/Pic", "LoadXML", "LoadXml");
        r.contentRoot = tmp.root();
        return runAuthor(r);
    }
};

TEST_F(AuthorXmlTest, LayoutNamesPlacesAndPicturesTheElementInTheFile) {
    const AuthorResult res =
        load("<Layout><Image sprite=\"star\"/><Position x=\"12.5\" y=\"-3\"/></Layout>");
    ASSERT_TRUE(res.ok) << res.message;
    const std::string text = readAll(tmp.root() / "scenes/S.json");
    // The element takes the picture's name, and its position is added after the existing fields
    // without disturbing the line break that follows.
    EXPECT_NE(
        text.find(
            "{\"name\": \"star\", \"components\": [{\"type\": \"UiRect\", \"sizeDelta\": [50, 50], "
            "\"anchoredPosition\": [12.5, -3]},\n"),
        std::string::npos)
        << text;
    // The bare name from the layout is stored as a full content path, with folder and extension.
    EXPECT_NE(text.find("{\"type\": \"Image\", \"sprite\": \"sprites/star.png\"}"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\"text\": \"see Pic\""), std::string::npos);
}

TEST_F(AuthorXmlTest, ABombOrABadFileChangesNothing) {
    const std::string before = readAll(tmp.root() / "scenes/S.json");
    // The first text declares nested entities and is refused although &y; would expand to just six
    // characters. The second is no XML, and the third never closes Layout.
    for (const char* xml : {"<!DOCTYPE a [<!ENTITY x \"xx\"><!ENTITY y "
                            "\"&x;&x;&x;\">]><Layout><Image sprite=\"&y;\"/></Layout>",
                            "not xml at all", "<Layout><Image sprite=\"star\"/>"}) {
        SCOPED_TRACE(xml);
        const AuthorResult res = load(xml);
        EXPECT_FALSE(res.ok);
        // The refusal has to name the layout and a line in it, not the scene file alone.
        EXPECT_NE(res.message.find("layout.xml: line "), std::string::npos) << res.message;
        EXPECT_EQ(readAll(tmp.root() / "scenes/S.json"), before);
    }
}

TEST(AuthorOperations, EveryMarkedOperationRunsOnAFile) {
    Registry registry;
    registerAll(registry);
    int ran = 0;
    for (const TypeInfo* t : registry.types()) {
        for (const OperationInfo& op : t->operations) {
            if (!op.authoring) continue;
            // The component to run it on: the type itself, or one holding a list of the record.
            std::string host = t->name, record;
            if (!t->isComponent()) {
                for (const TypeInfo* h : registry.types()) {
                    for (const FieldInfo& f : h->fields) {
                        // host still equals the type's own name only until a holder is found, so
                        // the first component with a configured list of this record is used and
                        // later ones are passed over.
                        if (f.elementType == t && h->isComponent() && f.configured &&
                            host == t->name)
                            host = h->name, record = f.name;
                    }
                }
            }
            SCOPED_TRACE(t->name + "." + op.name);
            // A record type needs a holder to be reachable from a scene file; without one the
            // failure is reported and the loop goes on to the next operation.
            if (!t->isComponent() && record.empty()) {
                ADD_FAILURE() << "no component holds a list of " << t->name;
                continue;
            }
            TempContent tmp;
            json component = {{"type", host}};
            // A single empty object leaves the record at its defaults and gives the path record +
            // "/0" something to address.
            if (!record.empty()) component[record] = json::array({json::object()});
            tmp.write(
                "scene.json",
                {{"entities",
                  {{{"name", "E"},
                    {"components", {{{"type", "UiRect"}}, {{"type", "Image"}}, component}}}}}});
            AuthorRequest r;
            r.sceneFile = tmp.root() / "scene.json";
            r.contentRoot = repoContent();
            r.settingsInMemory = true;
            r.entity = "E";
            r.component = host;
            r.record = record.empty() ? "" : record + "/0";
            r.operation = op.name;
            // Arguments travel as text, so the types other than String get "1", which also reads
            // as a number.
            if (op.argument != ArgType::None)
                r.argument = op.argument == ArgType::String ? "x" : "1";
            const AuthorResult res = runAuthor(r);
            // On a component with nothing filled in, an operation need not succeed, but if it does
            // not it must at least have logged something.
            EXPECT_TRUE(res.ok || !res.log.empty()) << res.message;
            ++ran;
        }
    }
    // Without a lower bound the test would pass with no operation marked at all.
    EXPECT_GE(ran, 9);
}

}  // namespace
}  // namespace pimpo::test
