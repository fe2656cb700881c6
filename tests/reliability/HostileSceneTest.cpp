// Scene files a hostile or careless author writes: each gets one clear error at its place, never
// a crash, a hang or a value that breaks a system later.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "game/Registration.h"
#include "platform/core/Registry.h"
#include "platform/io/SceneFile.h"
#include "platform/io/TemplateCache.h"
#include "tests/support/SimFixture.h"

namespace pimpo {
namespace {

using nlohmann::json;

class HostileSceneTest : public ::testing::Test {
protected:
    HostileSceneTest() { registerAll(registry); }
    std::string errorOf(const std::string& text) {
        TemplateCache templates(content.root(), registry);
        auto r = parseSceneText(text, "scenes/Bad.json", registry, templates);
        return r.ok() ? std::string() : r.error().text();
    }
    static std::string body(const std::string& components) {
        return R"({"entities": [{"name": "Box", "components": [)" + components + "]}]}";
    }
    Registry registry;
    test::TempContent content;
};

TEST_F(HostileSceneTest, NumbersOutsideWhatTheSystemsTakeAreRefusedAtTheirField) {
    struct Case {
        const char* components;
        const char* error;
    };
    const Case cases[] = {
        // A finite double that is an infinite float.
        {R"({"type": "RigidBody", "mass": 1e39})",
         "/entities/0/components/0/mass: mass must be above 0 and at most 1000000, found 1e+39"},
        {R"({"type": "RigidBody", "angularVelocity": 1e39})",
         "/components/0/angularVelocity: angularVelocity must be from -1000000 to 1000000"},
        {R"({"type": "RigidBody", "mass": 0})", "mass must be above 0"},
        {R"({"type": "RigidBody", "gravityScale": -1e4})", "gravityScale must be from -1000 to 1000"},
        {R"({"type": "RigidBody", "velocity": [0, 1e39]})", "velocity must be from -1000000 to 1000000"},
        {R"({"type": "RigidBody", "bodyType": 7})", "bodyType must be from 0 to 2, found 7"},
        {R"({"type": "UiRect", "sizeDelta": [1e39, 1]})", "/sizeDelta/0: expected a finite number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.components);
        const std::string error = errorOf(body(c.components));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    EXPECT_EQ(errorOf(body(R"({"type": "RigidBody", "mass": 2, "angularVelocity": 90})")), "");
}

TEST_F(HostileSceneTest, DeepNestingIsReportedWhereTheLimitIsPassed) {
    // Entities 20,000 deep: the error names the first entity past the limit.
    std::string deep = R"({"entities": [)";
    for (int i = 0; i < 20000; ++i) deep += R"({"name": "e", "children": [)";
    for (int i = 0; i < 20000; ++i) deep += "]}";
    deep += "]}";
    std::string error = errorOf(deep);
    EXPECT_NE(error.find("nested deeper than 1000 levels at line 1"), std::string::npos) << error;

    std::string entities = R"({"entities": [)";
    for (int i = 0; i < 300; ++i) entities += R"({"name": "e", "children": [)";
    for (int i = 0; i < 300; ++i) entities += "]}";
    entities += "]}";
    error = errorOf(entities);
    std::string place = "/entities/0";
    for (int i = 1; i < kMaxEntityDepth + 1; ++i) place += "/children/0";
    EXPECT_EQ(error, "scenes/Bad.json: " + place + ": entities nested deeper than 256 levels");

    // Deep arrays inside a field are refused by the same text limit.
    error = errorOf(body(R"({"type": "UiRect", "sizeDelta": )" + std::string(5000, '[') +
                         std::string(5000, ']') + "}"));
    EXPECT_NE(error.find("nested deeper than"), std::string::npos) << error;
}

TEST_F(HostileSceneTest, AFifoOrAFolderIsNotReadAsAScene) {
    const auto fifo = content.root() / "scenes" / "Fifo.json";
    std::filesystem::create_directories(fifo.parent_path());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    TemplateCache templates(content.root(), registry);
    auto r = readSceneFile(fifo, registry, templates);  // would block on open
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().text().find("is not a regular file"), std::string::npos) << r.error().text();

    // Through the whole game: the first scene of the build is the FIFO.
    content.write("build.json", {{"scenes", {"scenes/Fifo.json"}}});
    auto created = Simulator::create(json::object(), content.root());
    const std::string* err = std::get_if<std::string>(&created);
    ASSERT_NE(err, nullptr);
    EXPECT_NE(err->find("cannot load the first scene"), std::string::npos) << *err;
    EXPECT_NE(err->find("is not a regular file"), std::string::npos) << *err;  // the loader's reason
}

}  // namespace
}  // namespace pimpo
