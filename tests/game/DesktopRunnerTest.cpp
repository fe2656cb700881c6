// The desktop runner without a display: it plays offscreen at real time, says why once, writes
// the last frame, and plays silently without an audio device; `pimpo` as a person runs it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/DesktopRunner.h"
#include "platform/render/OffscreenTarget.h"
#include "tests/support/SimFixture.h"

namespace pimpo::test {
namespace {

// A build of one scene: a red sky and nothing else.
void writeRedScene(const TempContent& content) {
    // build.json lists the scenes in order, and the position in that list is the index a scene is
    // loaded by, so Red is scene 0.
    content.write("build.json", {{"scenes", {"scenes/Red.json"}}});
    content.write("scenes/Red.json", nlohmann::json::parse(R"({"entities": [
        {"name": "Main Camera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "background": [1, 0, 0, 1]}]}]})"));
}

// No display and no audio device, as on a build server, for the test's length.
class DesktopRunnerOffscreen : public ::testing::Test {
protected:
    // The four variables are saved before they are changed. One that was not set is left out of
    // saved_, so the destructor can tell "unset" from "set to some value".
    DesktopRunnerOffscreen() {
        for (const char* name :
             {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER"})
            if (const char* v = std::getenv(name)) saved_.emplace_back(name, v);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        // Naming one driver keeps SDL from trying others. With DISPLAY unset, x11 has no server to
        // connect to, so opening a window fails on a developer's desktop too.
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
        writeRedScene(content);
    }
    ~DesktopRunnerOffscreen() override {
        // All four are cleared first and only the saved ones put back, so a variable that was
        // absent before the test is absent after it.
        for (const char* name :
             {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER"})
            unsetenv(name);
        for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
    }

    // Settings and the last frame go into the temporary content folder, so a run leaves a person's
    // own files alone. The play time is left at its default, which the first test reads back.
    DesktopOptions options() const {
        DesktopOptions o;
        o.contentRoot = content.root();
        o.width = 320;
        o.height = 180;
        o.settingsFile = content.root() / "settings.db";
        o.lastFrame = content.root() / "last.png";
        o.echoLog = false;
        return o;
    }

    TempContent content;

private:
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(DesktopRunnerOffscreen, TheRunnerPlaysOffscreenAndWritesTheLastFrame) {
    // Runs after each drawn frame, and returning false ends the run. Frames 1 and 2 return true
    // and frame 3 returns false, so `seen` holds the pixel of the third frame.
    DesktopOptions o = options();
    std::optional<Rgba> seen;
    o.onFrame = [&](DesktopRunner& r) {
        seen = r.offscreen()->pixel(10, 10);
        return r.frames() < 3;
    };
    // create gives either a runner or a string with the reason it failed. The assertion reads that
    // string only on failure, when the variant does hold it.
    auto made = DesktopRunner::create(std::move(o));
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<DesktopRunner>>(made))
        << std::get<std::string>(made);
    DesktopRunner& runner = *std::get<std::unique_ptr<DesktopRunner>>(made);
    EXPECT_EQ(runner.window(), nullptr);
    ASSERT_NE(runner.offscreen(), nullptr);
    EXPECT_FALSE(runner.noDisplayReason().empty());
    EXPECT_EQ(runner.playSeconds(), 30);  // offscreen play always ends
    EXPECT_EQ(runner.run(), 0);
    EXPECT_EQ(runner.frames(), 3);
    ASSERT_TRUE(seen);
    EXPECT_EQ(*seen, (Rgba{255, 0, 0, 255}));

    SDL_Surface* png = IMG_Load((content.root() / "last.png").c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 320);
    EXPECT_EQ(png->h, 180);
    SDL_FreeSurface(png);
}

// A scene swapped in is first shown once its own first frame has laid it out: the frame that
// brings it in keeps the last picture, and the next already leaves the banner its strip.
TEST_F(DesktopRunnerOffscreen, ASceneSwappedInShowsOnlyOnceItsFirstFrameLaidItOut) {
    // Replaces the fixture's one-scene list, which makes Blue scene 1 for the loadAsync call
    // below.
    content.write("build.json", {{"scenes", {"scenes/Red.json", "scenes/Blue.json"}}});
    content.write("scenes/Blue.json", nlohmann::json::parse(R"({"entities": [
        {"name": "Main Camera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "background": [0, 0, 1, 1]}]},
        {"name": "Ads", "components": [{"type": "AdsManager", "BANNER_BOTTOM": true}]}]})"));
    DesktopOptions o = options();
    struct Seen {
        std::string scene;
        Rgba sky, strip;
    };
    std::vector<Seen> seen;
    o.onFrame = [&](DesktopRunner& r) {
        // Loading can take any number of frames, so every frame is recorded and the swap is looked
        // for afterwards. The first probe lies outside the banner's strip, the second inside it.
        if (r.frames() == 3) r.engine().loader().loadAsync(1);
        seen.push_back({r.engine().scene().info().name, r.offscreen()->pixel(160, 170),
                        r.offscreen()->pixel(2, 2)});
        // Stops once the third entry from the end is Blue, that is, after three Blue frames: if
        // Blue first appears at index 7, the run ends with ten entries. The size test comes first
        // because size() - 3 would wrap below zero. The 600 frames bound a load that never
        // finishes.
        return r.frames() < 600 && (seen.size() < 3 || seen[seen.size() - 3].scene != "Blue");
    };
    auto made = DesktopRunner::create(std::move(o));
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<DesktopRunner>>(made))
        << std::get<std::string>(made);
    EXPECT_EQ(std::get<std::unique_ptr<DesktopRunner>>(made)->run(), 0);
    const auto blue = std::find_if(seen.begin(), seen.end(),
                                   [](const Seen& s) { return s.scene == "Blue"; });
    // Exactly three entries from the first Blue one make blue[0] to blue[2] valid below. A run cut
    // off at 600 frames fails here instead of reading past the end.
    ASSERT_TRUE(blue != seen.end() && seen.end() - blue == 3) << "Blue never came in";
    const Rgba red{255, 0, 0, 255}, sky{0, 0, 255, 255}, yellow{255, 226, 102, 255};
    // The engine already names Blue as its scene here, yet both pixels are still Red's.
    EXPECT_EQ(blue[0].sky, red);
    EXPECT_EQ(blue[0].strip, red);
    for (int k : {1, 2}) {
        EXPECT_EQ(blue[k].sky, sky) << k;
        EXPECT_EQ(blue[k].strip, yellow) << k;
    }
}

TEST_F(DesktopRunnerOffscreen, WithoutTheFallbackNoDisplayIsAnError) {
    DesktopOptions o = options();
    o.fallBackToOffscreen = false;
    auto made = DesktopRunner::create(std::move(o));
    ASSERT_TRUE(std::holds_alternative<std::string>(made));
    EXPECT_NE(std::get<std::string>(made).find("no window"), std::string::npos);
}

// A status of -1 means the command did not exit normally, which no expected status matches.
struct PlayResult {
    int status = -1;
    std::string err;
};

// Runs the built program through the shell. It inherits the environment the fixture set, so it
// finds no display or audio device either. Standard error goes to a file that is read back once
// the command has ended.
PlayResult play(const TempContent& content, const std::string& args) {
    const auto errFile = content.root() / "stderr.txt";
    const std::string cmd = std::string(PIMPO_BINARY) + " " + args + " --content " +
                            content.root().string() + " >/dev/null 2>" + errFile.string();
    const int status = std::system(cmd.c_str());
    std::stringstream text;
    text << std::ifstream(errFile).rdbuf();
    // std::system returns a wait status, not the exit code, so the code has to be unpacked before
    // it can be compared with 0, 1 or 2.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST_F(DesktopRunnerOffscreen, PimpoSaysOnceWhyItPlaysOffscreenAndSilently) {
    const auto frame = content.root() / "frame.png";
    const PlayResult r =
        play(content, "--seconds 0.3 --size 320x180 --last-frame " + frame.string());
    EXPECT_EQ(r.status, 0) << r.err;
    // A count of exactly one catches both a missing message and one repeated on every frame.
    EXPECT_EQ(count(r.err, "pimpo: no display ("), 1) << r.err;
    EXPECT_EQ(count(r.err, "playing offscreen for 0.3 s"), 1) << r.err;
    EXPECT_EQ(count(r.err, "no audio device"), 1) << r.err;
    SDL_Surface* png = IMG_Load(frame.c_str());
    ASSERT_NE(png, nullptr) << r.err;
    EXPECT_EQ(png->w, 320);
    SDL_FreeSurface(png);
}

TEST_F(DesktopRunnerOffscreen, PimpoRefusesBadOptions) {
    // Status 2 is for options that are themselves refused: a missing or zero dimension, a time
    // that is no number, an unknown name. Status 1 is for well-formed options that name a scene
    // the build does not list.
    const struct {
        const char* args;
        int status;
    } cases[] = {
        {"--size 320", 2},
        {"--size 0x100", 2},
        {"--seconds soon", 2},
        {"--zoom 2", 2},
        {"--scene NoSuchScene --seconds 1", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(play(content, c.args).status, c.status);
    }
}

}  // namespace
}  // namespace pimpo::test
