/*
 * Drives a SceneLoader through its blocking and asynchronous loads, and also covers BuildList and
 * checkContent. SetUp writes a four-scene build, then hands the Scene a loader that the Scene
 * owns, while the tests keep a plain pointer to it. loadNow() replaces the content during the
 * call; loadAsync() returns a handle whose prepared(), progress(), done() and failed() change as
 * the file is read and as frame() steps the loader. Failed loads leave the current scene standing
 * and show up in lines_, which collects the log.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/io/BuildList.h"
#include "platform/io/ContentCheck.h"
#include "platform/io/SceneLoader.h"
#include "platform/ui/UiRect.h"

namespace pimpo {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr float kStep = 1.0f / 60.0f;

void writeFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

bool contains(const std::string& s, const std::string& part) {
    return s.find(part) != std::string::npos;
}

// A content folder with a build of four scenes, one of them bad, and a scene and loader using it.
class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "pimpo-loader-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // Position in this list is the build index used throughout: Start 0, Menu 1, Bad 2 and
        // extra/Menu 3. Two of the scenes are named Menu.
        writeFile(root_ / "build.json", R"({"scenes": ["scenes/Start.json", "scenes/Menu.json",
            "scenes/Bad.json", "extra/Menu.json"]})");
        writeFile(root_ / "scenes/Start.json", R"({"entities": [{"name": "StartRoot"}]})");
        writeFile(root_ / "scenes/Menu.json",
                  R"({"entities": [{"name": "MenuRoot", "components": [{"type": "UiRect"}]}]})");
        writeFile(
            root_ / "scenes/Bad.json",
            R"({"entities": [{"name": "X", "components": [{"type": "UiRect", "size": 1}]}]})");
        writeFile(root_ / "extra/Menu.json", R"({"entities": [{"name": "OtherMenu"}]})");

        registry_.add<UiRect>();
        log_.setEcho(false);
        // Copies the text into a std::string, since a string_view need not outlive the call that
        // passes it.
        log_.addSink([this](std::string_view line) { lines_.emplace_back(line); });
        Context ctx;
        ctx.registry = &registry_;
        ctx.log = &log_;
        scene_ = std::make_unique<Scene>(ctx);
        auto build = BuildList::load(root_);
        ASSERT_TRUE(build.ok()) << build.error().text();
        auto loader = std::make_unique<SceneLoader>(*scene_, std::move(build).value());
        // Taken before the move below, after which the Scene owns the loader.
        loader_ = loader.get();
        scene_->addSystem(std::move(loader));
        ASSERT_EQ(scene_->context().loader, loader_);
    }
    void TearDown() override {
        // Takes the loader down along with the Scene while its files still exist; loader_ dangles
        // from here on.
        scene_.reset();
        fs::remove_all(root_);
    }

    std::string rootName() const {
        // An empty string stands for a scene without roots, where front() would be undefined;
        // otherwise only the first root is named.
        return scene_->roots().empty() ? std::string() : scene_->roots().front()->name();
    }
    std::string lastLine() const { return lines_.empty() ? std::string() : lines_.back(); }

    fs::path root_;
    Registry registry_;
    Log log_;
    std::vector<std::string> lines_;
    std::unique_ptr<Scene> scene_;
    SceneLoader* loader_ = nullptr;
};

TEST_F(SceneLoaderTest, BuildIndexMatchesPathPathWithoutExtensionOrName) {
    // A bare name takes the first match, so Menu gives 1 and index 3 needs extra/Menu. Case
    // counts, and the extension is accepted only with the full path: Menu.json matches nothing.
    const std::pair<const char*, int> cases[] = {
        {"scenes/Start.json", 0},
        {"scenes/Menu.json", 1},
        {"scenes/Menu", 1},
        {"Menu", 1},
        {"extra/Menu", 3},
        {"Bad", 2},
        {"", -1},
        {"Nope", -1},
        {"menu", -1},
        {"Menu.json", -1},
        {"scenes", -1},
    };
    for (const auto& [name, index] : cases) EXPECT_EQ(loader_->buildIndex(name), index) << name;
    EXPECT_EQ(loader_->build().name(3), "Menu");
}

TEST_F(SceneLoaderTest, BrokenBuildListsAreReported) {
    struct Case {
        const char* text;  // nullptr: no build.json
        std::string pointer;
        std::string words;
    };
    // A repeated path is reported at its second place, /scenes/1. The a.json files do not exist,
    // so the list is judged without opening its scenes.
    const Case cases[] = {
        {nullptr, "", "no such file"},
        {"{\"scenes\": [", "", "invalid JSON at line 1"},
        {"[]", "", "expected an object"},
        {"{}", "", "\"scenes\" array"},
        {R"({"scenes": [], "extra": 1})", "/extra", "unknown member \"extra\""},
        {R"({"scenes": "a.json"})", "/scenes", "expected an array of scene paths"},
        {R"({"scenes": ["a.json", 3]})", "/scenes/1", "expected a scene path"},
        {R"({"scenes": ["/abs/a.json"]})", "/scenes/0", "relative to the content folder"},
        {R"({"scenes": ["a.json", "a.json"]})", "/scenes/1", "listed twice"},
    };
    const fs::path dir = root_ / "builds";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(missing)");
        // Clears what the previous case wrote. On the first round there is nothing to remove,
        // which is no error.
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (c.text) writeFile(dir / "build.json", c.text);
        const auto r = BuildList::load(dir);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().file, (dir / "build.json").generic_string());
        EXPECT_EQ(r.error().pointer, c.pointer);
        EXPECT_TRUE(contains(r.error().message, c.words)) << r.error().text();
    }
}

TEST_F(SceneLoaderTest, LoadNowReplacesAtOnceOrLogsAndKeepsTheScene) {
    // No frame runs between this call and the checks: the replacement is complete on return.
    ASSERT_TRUE(loader_->loadNow("Menu"));
    EXPECT_EQ(rootName(), "MenuRoot");
    EXPECT_EQ(scene_->info().name, "Menu");
    EXPECT_EQ(scene_->info().path, "scenes/Menu.json");
    EXPECT_EQ(scene_->info().buildIndex, 1);
    ASSERT_TRUE(loader_->loadNow(0));
    EXPECT_EQ(rootName(), "StartRoot");

    EXPECT_FALSE(loader_->loadNow("Nope"));
    EXPECT_TRUE(contains(lastLine(), "\"Nope\"")) << lastLine();
    EXPECT_FALSE(loader_->loadNow(7));
    EXPECT_FALSE(loader_->loadNow("Bad"));
    EXPECT_TRUE(
        contains(lastLine(), "scenes/Bad.json: /entities/0/components/0/size: unknown field"))
        << lastLine();
    EXPECT_EQ(rootName(), "StartRoot");
    EXPECT_EQ(scene_->info().name, "Start");
}

TEST_F(SceneLoaderTest, LoadAsyncWithAnInvalidIndexStartsNothing) {
    EXPECT_EQ(loader_->loadAsync(-1), nullptr);
    EXPECT_EQ(loader_->loadAsync(4), nullptr);
    scene_->frame(kStep);
    EXPECT_TRUE(scene_->roots().empty());
}

TEST_F(SceneLoaderTest, ThreadedLoadReplacesOnlyAtTheEndOfAFrame) {
    ASSERT_TRUE(loader_->loadNow("Start"));
    bool insideFrameCall = false;
    std::vector<std::pair<bool, bool>> replacements;  // {inside frame(), Scene::inFrame()}
    scene_->addLoadObserver(
        [&](const Scene& s) { replacements.emplace_back(insideFrameCall, s.inFrame()); });

    const auto load = loader_->loadAsync(1);
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->buildIndex(), 1);
    // The worker finishes reading without any frame; the content stays until a frame ends.
    for (int i = 0; i < 20000 && !load->prepared(); ++i) std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(load->prepared());
    // Reading fills progress up to 0.9; the last tenth comes with the replacement itself, so
    // done() is still false.
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->done());
    EXPECT_EQ(rootName(), "StartRoot");

    for (int frame = 0; frame < 1000 && !load->done(); ++frame) {
        insideFrameCall = true;
        scene_->frame(kStep);
        insideFrameCall = false;
        if (!load->done()) std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(load->done());
    EXPECT_FALSE(load->failed());
    EXPECT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(rootName(), "MenuRoot");
    EXPECT_EQ(scene_->info().name, "Menu");
    ASSERT_EQ(replacements.size(), 1u);
    // The pair {true, false} means the observer ran within the frame() call but while inFrame()
    // was false: the swap comes once the frame's own work is over.
    EXPECT_TRUE(replacements[0].first);
    EXPECT_FALSE(replacements[0].second);
}

TEST_F(SceneLoaderTest, SimulatedFramesGiveExactProgressAndReplaceAtStepNPlusOne) {
    ASSERT_TRUE(loader_->loadNow("Start"));
    // With N simulated frames, step k shows 0.9 * k / N and step N + 1 replaces the scene: here
    // 0.09 after the first, 0.45 after the fifth, 0.9 after the tenth, and the swap on the
    // eleventh.
    loader_->setSimulatedLoadFrames(10);
    const auto load = loader_->loadAsync(1);
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->progress(), 0.0f);
    for (int k = 1; k <= 10; ++k) {
        scene_->frame(kStep);
        EXPECT_FLOAT_EQ(load->progress(), 0.9f * float(k) / 10.0f) << k;
        EXPECT_FALSE(load->done()) << k;
        EXPECT_EQ(rootName(), "StartRoot") << k;
        if (k == 5) {
            EXPECT_FLOAT_EQ(load->progress(), 0.45f);
        }
    }
    scene_->frame(kStep);
    EXPECT_TRUE(load->done());
    EXPECT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(rootName(), "MenuRoot");
}

TEST_F(SceneLoaderTest, PendingLoadsReplaceInTheOrderTheyFinish) {
    std::vector<std::string> order;
    scene_->addLoadObserver([&](const Scene& s) { order.push_back(s.info().name); });
    loader_->setSimulatedLoadFrames(5);
    const auto slow = loader_->loadAsync(0);
    // The count is fixed when loadAsync() is called, so this does not shorten the load already
    // pending. Fast is due at frame 3 and slow at frame 6, hence Menu before Start, and six frames
    // are just enough.
    loader_->setSimulatedLoadFrames(2);
    const auto fast = loader_->loadAsync(1);
    for (int i = 0; i < 6; ++i) scene_->frame(kStep);
    EXPECT_TRUE(slow->done() && fast->done());
    EXPECT_EQ(order, (std::vector<std::string>{"Menu", "Start"}));
    EXPECT_EQ(rootName(), "StartRoot");
}

TEST_F(SceneLoaderTest, AThreadedLoadIsBuiltOutOfSightBeforeItReplaces) {
    ASSERT_TRUE(loader_->loadNow("Start"));
    // No simulated count is set, so a worker does the reading; the frames below do the rest, the
    // first building and the second replacing.
    const auto load = loader_->loadAsync(1);
    ASSERT_NE(load, nullptr);
    for (int i = 0; i < 20000 && !load->prepared(); ++i) std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(load->prepared());
    scene_->frame(kStep);  // builds the one-entity scene
    EXPECT_FALSE(load->done());
    EXPECT_EQ(rootName(), "StartRoot");
    // MenuRoot is already built with its UiRect at this point, yet neither findAll() nor
    // entityCount() may see it: the 1 is StartRoot.
    EXPECT_EQ(scene_->findAll<UiRect>().size(), 0u);
    EXPECT_EQ(scene_->entityCount(), 1u);
    scene_->frame(kStep);
    EXPECT_TRUE(load->done());
    EXPECT_EQ(rootName(), "MenuRoot");
    EXPECT_EQ(scene_->findAll<UiRect>().size(), 1u);
}

TEST_F(SceneLoaderTest, AContentStagedAcrossAnotherReplacementStillReplacesItLater) {
    ASSERT_TRUE(loader_->loadNow("Start"));
    // Due at step 4. One frame runs before loadNow() brings in OtherMenu and three after it, and
    // the interruption does not restart the count.
    loader_->setSimulatedLoadFrames(3);
    const auto load = loader_->loadAsync(1);
    scene_->frame(kStep);  // Menu is built, out of sight
    ASSERT_TRUE(loader_->loadNow(3));
    EXPECT_EQ(rootName(), "OtherMenu");
    for (int i = 0; i < 3; ++i) scene_->frame(kStep);
    EXPECT_TRUE(load->done());
    ASSERT_EQ(scene_->roots().size(), 1u);
    EXPECT_EQ(rootName(), "MenuRoot");
    EXPECT_EQ(scene_->entityCount(), 1u);
}

TEST_F(SceneLoaderTest, ALoaderDestroyedWhileStagingFreesWhatItBuilt) {
    // Once without simulated frames and once with two. In both, one step builds the scene and a
    // later one would replace it, so the block ends with the content still staged.
    for (const int simulated : {0, 2}) {
        SCOPED_TRACE(simulated);
        ASSERT_TRUE(loader_->loadNow("Start"));
        {
            // Not added to the Scene as a system, so frame() does not step it and the test does so
            // by hand. Its destructor runs at the closing brace with the load unfinished.
            SceneLoader other(*scene_, loader_->build());
            other.setSimulatedLoadFrames(simulated);
            const auto load = other.loadAsync(1);
            for (int i = 0; i < 20000 && !load->prepared(); ++i) std::this_thread::sleep_for(1ms);
            ASSERT_TRUE(load->prepared());
            other.step(*scene_);
            EXPECT_FALSE(load->done());
        }
        // The context has to name the fixture's loader again before the next frame, whatever the
        // short-lived one left there.
        scene_->context().loader = loader_;
        scene_->frame(kStep);
        EXPECT_EQ(rootName(), "StartRoot");
        EXPECT_EQ(scene_->findAll<UiRect>().size(), 0u);
        EXPECT_EQ(scene_->entityCount(), 1u);
    }
}

TEST_F(SceneLoaderTest, ABadFileInTheBuildNeverReplacesTheScene) {
    for (const int simulated : {0, 3}) {
        SCOPED_TRACE(simulated);
        ASSERT_TRUE(loader_->loadNow("Start"));
        loader_->setSimulatedLoadFrames(simulated);
        lines_.clear();
        const auto load = loader_->loadAsync(2);
        ASSERT_NE(load, nullptr);
        for (int frame = 0; frame < 1000 && !load->failed(); ++frame) {
            scene_->frame(kStep);
            if (!load->failed()) std::this_thread::sleep_for(1ms);
        }
        EXPECT_TRUE(load->failed());
        // With three simulated frames a replacement would fall on step 4, so five more frames
        // would reveal one. They also show that the failure is logged once, not per frame.
        for (int i = 0; i < 5; ++i) scene_->frame(kStep);
        EXPECT_FALSE(load->done());
        EXPECT_EQ(rootName(), "StartRoot");
        EXPECT_EQ(scene_->info().name, "Start");
        ASSERT_EQ(lines_.size(), 1u);
        EXPECT_TRUE(contains(lines_[0], "scenes/Bad.json: /entities/0/components/0/size"))
            << lines_[0];
    }
}

TEST_F(SceneLoaderTest, ContentCheckReportsEveryBadSceneAndTemplate) {
    writeFile(root_ / "templates/Good.json", R"({"root": {"name": "G"}})");
    writeFile(root_ / "templates/deep/Worse.json", R"({"root": {"name": "W", "components": [1]}})");
    writeFile(root_ / "templates/Unknown.json",
              R"({"root": {"name": "U", "components": [{"type": "Holder"}]}})");
    writeFile(root_ / "templates/notes.txt", "not a Template");

    const auto errors = checkContent(root_, registry_);
    std::vector<std::string> texts;
    for (const LoadError& e : errors) texts.push_back(e.text());
    ASSERT_EQ(errors.size(), 3u) << ::testing::PrintToString(texts);
    // Content paths as authors write them, relative to the content folder.
    EXPECT_EQ(errors[0].file, "scenes/Bad.json");
    // The expected order is build scenes first, then Templates by path; U sorts before d because
    // capitals precede small letters in ASCII.
    EXPECT_EQ(errors[1].file, "templates/Unknown.json");
    EXPECT_TRUE(contains(errors[1].message, "unknown component type \"Holder\""));
    EXPECT_EQ(errors[2].file, "templates/deep/Worse.json");
    EXPECT_EQ(errors[2].pointer, "/root/components/0");

    fs::remove(root_ / "build.json");
    const auto noBuild = checkContent(root_, registry_);
    // Still three: the missing list takes the place of the Bad.json error, and the two Templates
    // are checked without it.
    ASSERT_EQ(noBuild.size(), 3u);
    EXPECT_TRUE(contains(noBuild[0].text(), "build.json: no such file"));
}

}  // namespace
}  // namespace pimpo
