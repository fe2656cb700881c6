// `pimpo check` rejects what would break a scene at run time, each in the form
// "file: JSON pointer: cause", with content paths relative to the content folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/Registration.h"
#include "platform/core/Registry.h"
#include "platform/io/ContentCheck.h"
#include "tests/support/SimFixture.h"

namespace pimpo {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Puts one mistake of each kind into a small content folder and compares the whole report, so a
// false alarm fails the test as much as a missed mistake.
TEST(ContentCheckTest, ReportsWhatBreaksAScenesRunTime) {
    test::TempContent content;
    // copy_file does not create missing folders, so they have to exist first.
    fs::create_directories(content.root() / "sprites");
    fs::create_directories(content.root() / "sounds");
    // A real picture, used by the Play entity. It must cause no line in the report.
    fs::copy_file(test::repoContent() / "sprites/button_home.png", content.root() / "sprites/home.png");
    // The name ends in .png but the bytes do not begin like one, so looking at the file name alone
    // would not find it.
    content.writeText("sprites/fake.png", "GIF89a, not a PNG");
    content.writeText("sounds/bad.wav", "RIFF....WAVEjunk");
    // Game is listed here but its file is not written, which gives the last expected line. The
    // list is also where the hint for "Gmae" comes from.
    content.write("build.json", {{"scenes", {"scenes/Menu.json", "scenes/Game.json"}}});
    // A duplicate key, written by hand: a JSON library would keep only one.
    content.writeText("scenes/Menu.json", R"({"entities": [
      {"name": "Canvas", "components": [{"type": "UiRect"}, {"type": "MainCanvas", "LoadingScene": "Loadng"}]},
      {"name": "Play", "components": [
        {"type": "Image", "sprite": "sprites/home.png"},
        {"type": "Button", "onClick": [{"target": "Canvas", "call": "MainCanvas.LoadSceneAfterTime", "argument": "Gmae"}]}]},
      {"name": "Missing", "components": [{"type": "Image", "sprite": "sprites/nothing.png"}]},
      {"name": "Fake", "components": [{"type": "Image", "sprite": "sprites/fake.png"}]},
      {"name": "Quiet", "components": [{"type": "AudioSource", "clip": "sounds/none.wav"}]},
      {"name": "Noise", "components": [{"type": "AudioSource", "clip": "sounds/bad.wav"}]},
      {"name": "Twice", "tag": "a", "tag": "b"}
    ]})");
    Registry registry;
    registerAll(registry);
    std::vector<std::string> texts;
    for (const LoadError& e : checkContent(content.root(), registry)) texts.push_back(e.text());
    // The order counts: the duplicate key comes first although its entity is the last, then the
    // others in the order of the entities, then the next scene.
    const std::vector<std::string> expected = {
        "scenes/Menu.json: /entities/6/tag: duplicate key \"tag\" (only the last one counts)",
        "scenes/Menu.json: /entities/0/components/1/LoadingScene: LoadingScene: no scene \"Loadng\" in build.json",
        "scenes/Menu.json: /entities/1/components/1/onClick/0/argument: MainCanvas.LoadSceneAfterTime: no scene \"Gmae\" in build.json (did you mean \"Game\"?)",
        "scenes/Menu.json: /entities/2/components/0/sprite: sprite: sprite \"sprites/nothing.png\" does not exist in the content folder",
        "scenes/Menu.json: /entities/3/components/0/sprite: sprite: sprite \"sprites/fake.png\" is not a PNG file",
        "scenes/Menu.json: /entities/4/components/0/clip: clip: sound \"sounds/none.wav\" does not exist in the content folder",
        "scenes/Menu.json: /entities/5/components/0/clip: clip: sound \"sounds/bad.wav\" cannot be used: ",
        "scenes/Game.json: no such file (build.json lists it as scene 1)",
    };
    // Must hold before the loop, which reads texts at every index of expected.
    ASSERT_EQ(texts.size(), expected.size()) << testing::PrintToString(texts);
    // rfind from position 0 that returns 0 means "starts with". A prefix is enough because the
    // line for the bad sound goes on with a cause that is not spelled out here.
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(texts[i].rfind(expected[i], 0), 0u) << texts[i];
}

// The same wrong value goes through the check and through a real load, and both have to name the
// field, the limit and the value found.
TEST(ContentCheckTest, ValuesOutsideAFieldsRangeAreRefusedByCheckAndLoadAlike) {
    test::TempContent content;
    content.write("build.json", {{"scenes", {"scenes/Menu.json"}}});
    content.write("scenes/Menu.json",
                  {{"entities", {{{"name", "Hint"}, {"components", {{{"type", "Hint"}, {"duration", -1}}}}}}}});
    Registry registry;
    registerAll(registry);
    const auto errors = checkContent(content.root(), registry);
    ASSERT_EQ(errors.size(), 1u);
    const std::string message = "scenes/Menu.json: /entities/0/components/0/duration: duration must be 0 or more, found -1";
    EXPECT_EQ(errors[0].text(), message);
    auto created = Simulator::create({{"scene", "Menu"}}, content.root());
    // create returns either a simulator or an error text, so a null pointer here means that the
    // scene was loaded in spite of the value.
    const std::string* err = std::get_if<std::string>(&created);
    ASSERT_NE(err, nullptr);
    // Looks only for the cause, leaving the load free to put its own words around it.
    EXPECT_NE(err->find("duration must be 0 or more, found -1"), std::string::npos) << *err;
}

// The shipped content passes its own check.
TEST(ContentCheckTest, TheShippedContentIsClean) {
    Registry registry;
    registerAll(registry);
    std::vector<std::string> texts;
    for (const LoadError& e : checkContent(test::repoContent(), registry)) texts.push_back(e.text());
    // Comparing the texts with an empty list, rather than checking a count, makes a failure print
    // every message.
    EXPECT_EQ(texts, std::vector<std::string>{});
}

}  // namespace
}  // namespace pimpo
