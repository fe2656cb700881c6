// The scene controller, played through the simulator on a small mini-game scene.
#include <gtest/gtest.h>

#include <fstream>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/MainCanvas.h"
#include "app/SettingsKeys.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ClipPlayer.h"
#include "platform/media/ParticleSystem.h"
#include "platform/physics/BoxTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventSystem.h"
#include "platform/ui/UiRect.h"
#include "sequencing/TransformMove.h"
#include "tests/media/MediaFixture.h"
#include "tests/support/SimFixture.h"

namespace pimpo::test {
namespace {

using nlohmann::json;

// At this step 0.5 s is 32 frames and 1 s is 64. A delay that is no multiple of 1/64 ends in the
// first frame after it: 0.1 s falls between 6/64 = 0.094 and 7/64 = 0.109, so it takes 7 frames.
constexpr double kDt = 1.0 / 64;  // exact in binary: delays land on frame boundaries exactly
// Frames a scene load takes in the simulator; the load-time test adds them to its expected frame
// number.
constexpr int kLoadFrames = 10;

json node(const std::string& name, json components = json::array(), bool active = true,
          json children = json::array()) {
    // Callers write {} for no components, which arrives here as JSON null; the scene gets an empty
    // list instead.
    if (components.is_null()) components = json::array();
    json e{{"name", name}, {"components", std::move(components)}, {"active", active}};
    if (!children.empty()) e["children"] = std::move(children);
    return e;
}

json shortParticles() {
    return {{"type", "ParticleSystem"},
            {"playOnAwake", false},
            {"looping", false},
            {"duration", 0.25},
            {"startLifetime", 0.25}};
}

json halfSecondSound() {
    return {{"type", "AudioSource"}, {"clip", "sounds/sparkle.wav"}, {"playOnAwake", false}};
}

// Game (the controller's scene) -> Loading (the loading screen) -> Next or Other.
class ControllerContent : public TempContent {
public:
    // overrides are merged into the MainCanvas component only, field by field. By default its
    // references are set but none of its enable flags is, so a test switches on just the steps it
    // needs.
    explicit ControllerContent(const json& overrides) {
        write("build.json", {{"scenes",
                              {"scenes/Game.json", "scenes/Loading.json", "scenes/Next.json",
                               "scenes/Other.json"}}});
        writeText("sounds/sparkle.wav", silentWav(11025));  // 0.5 s
        // The only key sits at time 0, so the scale is (2, 2, 1) as soon as the clip's first pose
        // is applied; the GameButtonAnimation case looks for that scale.
        write("clips/grow.json", json::parse(R"({"duration": 1, "loop": false, "properties": [
            {"path": "", "property": "localScale", "keys": [{"time": 0, "value": [2, 2, 1]}]}]})"));

        json controller{{"type", "MainCanvas"},
                        {"Skeletal", "Skel"},
                        {"checkMark", "Check"},
                        {"nextCanv", "Next"},
                        {"shine", "Shine"},
                        {"audioSparcle", "Sparkle"},
                        {"blackBgNextScene", "Black"},
                        {"LoadingScene", "Loading"},
                        {"activeObjects", {"Extra1", "Extra2"}},
                        {"destroyObjects", {"Junk1", "Junk2"}}};
        if (overrides.is_object()) controller.update(overrides);
        // The two sets start in opposite states: what OnThings carries is switched off, what
        // OffThings carries keeps its defaults, so each switch operation has a visible change to
        // make.
        const json switches = json::array(
            {{{"type", "TransformMove"}, {"enabled", false}},
             {{"type", "BoxTrigger"}, {"enabled", false}},
             {{"type", "Image"}, {"raycastTarget", false}},
             {{"type", "ClipPlayer"}, {"clip", "clips/grow.json"}, {"playAutomatically", false}}});
        const json switchedOn = json::array(
            {{{"type", "TransformMove"}}, {{"type", "BoxTrigger"}}, {{"type", "Image"}}});
        // Check, Black, Next, Skel, Extra1 and Extra2 start inactive, so becoming active proves
        // that a step ran. Junk3 and Bare are named by none of the controller's default fields,
        // and Bare has no components.
        write("scenes/Game.json",
              {{"entities",
                {node("EventSystem", {{{"type", "PointerEventSystem"}}}),
                 node("Canvas",
                      {{{"type", "Canvas"}}, {{"type", "UiRect"}}, {{"type", "Image"}}, controller},
                      true,
                      {node("Sel", {{{"type", "UiRect"}, {"anchoredPosition", {120, -40}}}}),
                       node("Burst", {{{"type", "UiRect"}}, shortParticles()})}),
                 node("Shine", {shortParticles()}), node("Sparkle", {halfSecondSound()}),
                 node("Music", {halfSecondSound()}), node("Check", {}, false),
                 node("Black", {}, false), node("Next", {}, false), node("Skel", {}, false),
                 node("Extra1", {}, false), node("Extra2", {}, false), node("Junk1"), node("Junk2"),
                 node("Junk3"), node("OnThings", switches), node("OffThings", switchedOn),
                 node("Bare")}}});
        write("scenes/Loading.json", {{"entities", {node("Loader", {{{"type", "Loading"}}})}}});
        write("scenes/Next.json", {{"entities", {node("InNext")}}});
        write("scenes/Other.json", {{"entities", {node("InOther")}}});
    }
};

// One run of the Game scene, one frame already played.
class Controller {
public:
    // The first argument changes the MainCanvas component, the second the simulator's input, such
    // as settings and events. dt and loadFrames are overwritten in any case, because the expected
    // frame numbers depend on them; seconds is 30 unless a test sets it.
    explicit Controller(const json& overrides = json::object(), json input = json::object())
        : content_(overrides) {
        input["dt"] = kDt;
        input["loadFrames"] = kLoadFrames;
        if (!input.contains("seconds")) input["seconds"] = 30;
        sim_ = simulate(input, content_.root());
        if (sim_) sim_->step();
    }
    explicit operator bool() const { return sim_ != nullptr; }

    Simulator& sim() { return *sim_; }
    Scene& scene() { return sim_->engine().scene(); }
    SettingsStore& settings() { return sim_->engine().settings(); }
    double now() { return scene().time().time; }
    Entity* find(const std::string& name) { return scene().find(name); }
    bool active(const std::string& name) {
        Entity* e = find(name);
        return e && e->activeSelf();
    }
    // Looked up anew on every call: after a reload it is the new scene's controller, and once the
    // canvas is removed it is null.
    MainCanvas* canvas() {
        Entity* e = find("Canvas");
        return e ? e->get<MainCanvas>() : nullptr;
    }
    // Runs a MainCanvas operation by name, as a binding would.
    void call(const std::string& operation, OpArg argument = {}) {
        // Goes through the registered type info, so a test also fails when an operation is missing
        // there or renamed. A failed assertion leaves only this helper; the calling test goes on.
        const OperationInfo* op = typeInfoOf<MainCanvas>().operation(operation);
        ASSERT_NE(op, nullptr) << operation;
        ASSERT_NE(canvas(), nullptr);
        op->invoke(canvas(), argument);
    }
    void callOn(const std::string& operation, const std::string& entity) {
        call(operation, EntityRef(find(entity)));
    }
    // Plays whole frames until the time is reached or the simulator stops. The 1e-9 keeps rounding
    // from adding a frame; runFor(0.1) plays 7 frames.
    void runFor(double seconds) {
        const double end = now() + seconds;
        while (now() < end - 1e-9 && sim_->step()) {
        }
    }
    std::vector<json> events(const std::string& kind) { return eventsOf(sim_->trace(), kind); }
    std::vector<std::string> scenes() {
        std::vector<std::string> out;
        for (const json& e : events("scene")) out.push_back(e["name"]);
        return out;
    }

private:
    // Declared before sim_, so that the content exists when simulate is given its root and
    // outlives the simulator.
    ControllerContent content_;
    std::unique_ptr<Simulator> sim_;
};

using Write = std::pair<std::string, json>;  // key, value

// The settings changes so far, in order. An event without a key, as deleteAll has, is listed under
// its operation name with a null value. The op field is read for every event, so it has to be
// present even where there is a key.
std::vector<Write> settingsWrites(Controller& c) {
    std::vector<Write> out;
    for (const json& e : c.events("settings"))
        out.emplace_back(e.value("key", e["op"].get<std::string>()), e.value("value", json()));
    return out;
}

// --- End of scene

TEST(MainCanvasEnd, EveryFlagOffDoesNothing) {
    Controller c;
    ASSERT_TRUE(c);
    const size_t entities = c.scene().entityCount();
    c.call("endScene");
    // Not even a delayed call is queued, so no step is waiting beyond the 3 s watched below.
    EXPECT_EQ(c.scene().pendingDelayedCalls(), 0u);
    c.runFor(3);
    for (const char* name : {"Check", "Black", "Next", "Skel", "Extra1", "Extra2"})
        EXPECT_FALSE(c.active(name)) << name;
    EXPECT_TRUE(c.active("Canvas"));
    EXPECT_EQ(c.scene().entityCount(), entities);
    EXPECT_FALSE(c.find("Shine")->get<ParticleSystem>()->isPlaying());
    EXPECT_EQ(c.find("Sparkle")->get<AudioSource>()->oneShotsStarted(), 0);
    EXPECT_TRUE(c.events("settings").empty());
}

// Null references, also inside the two lists, are passed over without stopping the steps that need
// none: the canvas still hides itself and, at 0.5 + 0.1 s, is removed.
TEST(MainCanvasEnd, EveryFlagOnWithoutReferencesOnlyHidesAndRemovesTheCanvas) {
    Controller c({{"endSkeletalAnimation", true},
                  {"enablecheckMark", true},
                  {"enableNextCanvas", true},
                  {"enableShine", true},
                  {"enableAudio", true},
                  {"enableBlackBg", true},
                  {"enableObjects", true},
                  {"enableDestroy", true},
                  {"destroyTime", 0.5},
                  {"Skeletal", nullptr},
                  {"checkMark", nullptr},
                  {"nextCanv", nullptr},
                  {"shine", nullptr},
                  {"audioSparcle", nullptr},
                  {"blackBgNextScene", nullptr},
                  {"activeObjects", json::array({nullptr})},
                  {"destroyObjects", json::array({nullptr})}});
    ASSERT_TRUE(c);
    c.call("endScene");
    c.runFor(0.25);
    EXPECT_FALSE(c.active("Canvas")) << "the next canvas step still hides this one";
    c.runFor(1);
    EXPECT_EQ(c.find("Canvas"), nullptr);
    for (const char* name : {"Check", "Black", "Next", "Skel", "Extra1", "Extra2"})
        EXPECT_FALSE(c.active(name)) << name;
    EXPECT_NE(c.find("Junk1"), nullptr);
}

struct DelayedStep {
    const char* name;
    json config;
    double at;  // seconds after endScene
    // False before the step and true from it on; the test checks both.
    std::function<bool(Controller&)> done;
};

TEST(MainCanvasEnd, EachStepHappensAfterItsOwnDelay) {
    const DelayedStep steps[] = {
        {"skeletal animation at once",
         {{"endSkeletalAnimation", true}},
         0,
         [](Controller& c) { return c.active("Skel"); }},
        {"check mark",
         {{"enablecheckMark", true}, {"timeAfterLoadCheckMark", 1.5}},
         1.5,
         [](Controller& c) { return c.active("Check"); }},
        {"next canvas",
         {{"enableNextCanvas", true}, {"timeAfterLoadCanvas", 0.75}},
         0.75,
         [](Controller& c) { return c.active("Next") && !c.active("Canvas"); }},
        {"black cover",
         {{"enableBlackBg", true}, {"timaAfterActive", 1.0}},
         1.0,
         [](Controller& c) { return c.active("Black"); }},
        {"extra objects",
         {{"enableObjects", true}, {"timeAfterLoadActiveObjects", 0.5}},
         0.5,
         [](Controller& c) { return c.active("Extra1") && c.active("Extra2"); }},
        {"removals, 0.1 s after their delay",
         {{"enableDestroy", true}, {"destroyTime", 1.0}},
         1.1,
         [](Controller& c) { return !c.find("Junk1") && !c.find("Junk2") && !c.find("Canvas"); }},
    };
    for (const DelayedStep& s : steps) {
        Controller c(s.config);
        ASSERT_TRUE(c) << s.name;
        const double t0 = c.now();
        c.call("endScene");
        // Checks each frame from the call to 0.25 s past the step, so a step that comes early or
        // late, or is undone in that time, fails. For the removals, 70/64 = 1.094 s must still
        // show the entities and 71/64 = 1.109 s must not.
        while (c.now() - t0 < s.at + 0.25 && c.sim().step()) {
            const double t = c.now() - t0;
            ASSERT_EQ(s.done(c), t >= s.at) << s.name << " at " << t;
        }
        EXPECT_NE(c.find("Junk3"), nullptr) << s.name << ": an entity not listed stays";
    }
}

TEST(MainCanvasEnd, CalledEveryFrameNeverStacksTheSparkleAndRestartsTheShine) {
    // As a feeding game does: endScene on every frame until the canvas is removed, through a
    // reference that resolves to nothing afterwards.
    Controller c({{"enableShine", true},
                  {"enableAudio", true},
                  {"enablecheckMark", true},
                  {"timeAfterLoadCheckMark", 0.5},
                  {"enableDestroy", true},
                  {"destroyTime", 2.0}});
    ASSERT_TRUE(c);
    // Refs, not pointers: the loop runs on past the removal of the canvas, and get() then gives
    // null, which ends the calls.
    Ref<MainCanvas> controller(c.canvas());
    Ref<ParticleSystem> shine(c.find("Shine")->get<ParticleSystem>());
    Ref<AudioSource> sparkle(c.find("Sparkle")->get<AudioSource>());
    const double t0 = c.now();
    float longestShine = 0;
    // Counts frames 1 to 135. The first call's 2 s are over in frame 1 + 128 = 129, the further
    // 0.1 s takes 7 frames, and in frame 136 the canvas is gone before the body runs.
    int calls = 0;
    while (c.now() - t0 < 2.5 && c.sim().step()) {
        if (MainCanvas* m = controller.get()) {
            m->endScene();  // the first call is at t0 + kDt
            ++calls;
            EXPECT_TRUE(shine->isPlaying()) << "at " << c.now() - t0;
            EXPECT_LE(sparkle->oneShotsPlaying(), 1) << "at " << c.now() - t0;
            longestShine = std::max(longestShine, shine->time());
        }
        // The check mark is due 0.5 s after the first call; the calls in later frames must not
        // push it back.
        if (c.now() - t0 >= kDt + 0.5) {
            EXPECT_TRUE(c.active("Check"));
        }
    }
    // The first call (frame 1) schedules the removal at 2 s + 0.1 s later: gone in frame 136.
    EXPECT_EQ(calls, 135) << "until the canvas is gone";
    EXPECT_EQ(c.find("Canvas"), nullptr);
    EXPECT_EQ(c.find("Junk1"), nullptr);
    // One sound lasts 32 frames, and 135 frames divided by 32 is a little over 4, so a fifth start
    // falls before the removal.
    EXPECT_EQ(sparkle->oneShotsStarted(), 5)
        << "a 0.5 s sparkle, again whenever it ended, over 2.1 s";
    // time() would stay near 0 if each call restarted the effect; reaching 0.2 of its 0.25 s shows
    // that it was left alone.
    EXPECT_GE(longestShine, 0.2f) << "a shine still playing is left to play on, not restarted";
}

TEST(MainCanvasEnd, DestroyWhenEndRemovesTheListAndTheCanvasATenthLater) {
    // Junk3 stands between the other two because it is destroyed before the call: its dead
    // reference must not keep Junk2 behind it from being removed.
    Controller c({{"destroyObjects", {"Junk1", "Junk3", "Junk2"}},
                  {"enablecheckMark", true},
                  {"timeAfterLoadCheckMark", 1.0}});
    ASSERT_TRUE(c);
    c.call("endScene");  // its check mark is due after the canvas is gone
    c.scene().destroy(c.find("Junk3"));
    c.runFor(kDt);
    ASSERT_EQ(c.find("Junk3"), nullptr);
    c.call("DestroyWhenEnd");
    const double t0 = c.now();
    // The step runs before the time test, so the body sees frames 1 to 6. The loop ends in frame
    // 7, the first past 0.1 s, where the entities must be gone.
    while (c.sim().step() && c.now() - t0 < 0.1 - 1e-9) {
        ASSERT_TRUE(c.find("Junk1") && c.find("Junk2") && c.find("Canvas"))
            << "at " << c.now() - t0;
    }
    EXPECT_EQ(c.find("Junk1"), nullptr);
    EXPECT_EQ(c.find("Junk2"), nullptr);
    EXPECT_EQ(c.find("Canvas"), nullptr);
    c.runFor(1.5);
    EXPECT_FALSE(c.active("Check")) << "the removed canvas's delayed steps are dropped";
}

// --- Scene loading

TEST(MainCanvasLoading, AfterTimeCoversAtHalfASecondAndLoadsAtOne) {
    Controller c;
    ASSERT_TRUE(c);
    const double t0 = c.now();
    const long f0 = c.scene().time().frameCount;
    c.call("LoadSceneAfterTime", std::string("Next"));
    EXPECT_EQ(c.canvas()->loadscene, "Next");
    // Runs until the scene is replaced, checking in each frame that the cover is up from 0.5 s and
    // not before. The cover belongs to Game, so the name is tested ahead of the body.
    while (c.sim().step() && c.scene().info().name == "Game") {
        ASSERT_EQ(c.active("Black"), c.now() - t0 >= 0.5) << "at " << c.now() - t0;
    }
    const std::vector<json> scenes = c.events("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1]["name"], "Next");
    // The load starts in the frame at 1 s and replaces the scene after its simulated frames (the
    // trace counts the frames finished before the event).
    EXPECT_EQ(scenes[1]["frame"].get<long>() + 1, f0 + 64 + kLoadFrames);
}

// A scene that cannot load never strands the child under the cover: it goes up as usual, comes
// down again when the load fails, and the log names the scene and the loader's reason.
TEST(MainCanvasLoading, AFailedLoadTakesTheBlackCoverDownAgain) {
    struct Case {
        const char* scene;
        const char* reason;
    };
    // Three ways to fail: a name absent from build.json, a misspelt one close enough to Next for a
    // suggestion, and a listed scene with a broken file.
    const Case cases[] = {{"NoSuchScene", "cannot load scene \"NoSuchScene\": it is not in"},
                          {"Nxet", "(did you mean \"Next\"?)"},
                          {"Other", "cannot load scene \"Other\": "}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.scene);
        Controller c;
        ASSERT_TRUE(c);
        // Leaves Other in the build list with a file that no longer parses. This has to come after
        // the Controller is built, whose content would otherwise overwrite it with a valid scene.
        std::ofstream(c.sim().engine().contentRoot() / "scenes/Other.json") << "{\"entities\": [";
        c.call("LoadSceneAfterTime", std::string(k.scene));
        c.runFor(0.6);
        EXPECT_TRUE(c.active("Black"));
        c.runFor(3);
        EXPECT_EQ(c.scenes(), std::vector<std::string>{"Game"});
        EXPECT_FALSE(c.active("Black"));
        std::string lines;
        for (const json& e : c.events("log")) lines += e["line"].get<std::string>() + "\n";
        EXPECT_NE(lines.find(k.reason), std::string::npos) << lines;
    }
}

struct LoadingCase {
    bool enableLoading;
    std::vector<Write> writes;
    const char* endsIn;
};

TEST(MainCanvasLoading, LoadingScreenLoadsTheStoredName) {
    // "load" names Other from an earlier visit; only with enableLoading is it replaced.
    const LoadingCase cases[] = {{true, {{"load", "Next"}}, "Next"}, {false, {}, "Other"}};
    for (const LoadingCase& lc : cases) {
        Controller c({{"enableLoading", lc.enableLoading}}, {{"settings", {{"load", "Other"}}}});
        ASSERT_TRUE(c);
        const double t0 = c.now();
        c.call("LoadSceneLoading", std::string("Next"));
        EXPECT_EQ(settingsWrites(c), lc.writes) << lc.enableLoading;
        // This is 31 frames, one short of the cover in frame 32.
        c.runFor(0.5 - kDt);
        EXPECT_FALSE(c.active("Black"));
        c.runFor(kDt);
        EXPECT_TRUE(c.active("Black"));
        c.runFor(3);
        EXPECT_EQ(c.scenes(), (std::vector<std::string>{"Game", "Loading", lc.endsIn}))
            << lc.enableLoading;
        const std::vector<json> scenes = c.events("scene");
        ASSERT_GE(scenes.size(), 2u);
        // A lower bound only: the load begins at 1 s and its own frames come on top.
        EXPECT_GE(scenes[1]["time"].get<double>(), t0 + 1.0);
    }
}

TEST(MainCanvasLoading, RKeyReloadsTheSceneAtOnce) {
    Controller c({}, {{"events", {{{"at", 0.5}, {"do", "key"}, {"value", "R"}}}}});
    ASSERT_TRUE(c);
    // Alters the running scene first, so that finding Check inactive later tells a fresh copy from
    // the old one.
    c.callOn("ActiveEntity", "Check");
    c.runFor(1);
    const std::vector<json> scenes = c.events("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1]["name"], "Game");
    // 0.5 s times 64 frames is 32, so no load frames are added on this path.
    EXPECT_EQ(scenes[1]["frame"].get<long>(), 32) << "in the frame of the key press";
    EXPECT_FALSE(c.active("Check")) << "a fresh copy of the scene";
    c.call("ReloadScene");
    c.runFor(kDt);
    EXPECT_EQ(c.scenes().size(), 3u);
}

// --- Settings

TEST(MainCanvasSettings, MusicCheckSetsTheMasterVolumeEveryFrame) {
    // 1 gives full volume and 2 silence; 0, 3 and an unset key leave the volume alone, which shows
    // as the 0.5 set below. A null here means the key is never written.
    const std::pair<json, float> cases[] = {
        {1, 1.0f}, {2, 0.0f}, {0, 0.5f}, {3, 0.5f}, {nullptr, 0.5f}};
    for (const auto& [music, volume] : cases) {
        Controller c;
        ASSERT_TRUE(c);
        c.sim().engine().audio().setMasterVolume(0.5f);
        c.runFor(kDt);
        ASSERT_FLOAT_EQ(c.sim().engine().audio().masterVolume(), 0.5f) << "no choice yet";
        if (!music.is_null()) c.settings().writeInt(keys::musicCheck, music.get<int>());
        c.runFor(kDt);
        EXPECT_FLOAT_EQ(c.sim().engine().audio().masterVolume(), volume) << music;
        if (volume == 0) {
            EXPECT_FLOAT_EQ(c.find("Music")->get<AudioSource>()->effectiveVolume(), 0)
                << "muted, music or not";
        }
    }
}

TEST(MainCanvasSettings, PauseClearsAdvertAndRateUsFlagsInOrderAndResumeWritesNothing) {
    Controller c({},
                 {{"settings", {{"MainMenuAd", 1}, {"rateus", 1}, {"later", 1}, {"rateUsInt", 5}}},
                  {"events",
                   {{{"at", 0.25}, {"do", "pause"}, {"value", true}},
                    {{"at", 0.5}, {"do", "pause"}, {"value", false}}}}});
    ASSERT_TRUE(c);
    c.runFor(1);
    EXPECT_EQ(settingsWrites(c),
              (std::vector<Write>{{"MainMenuAd", 0}, {"rateus", 0}, {"later", 0}}));
    // The pause at 0.25 s falls in frame 16, where all three writes belong; a write on resume
    // would carry a later frame, about 32.
    for (const json& e : c.events("settings")) EXPECT_EQ(e["frame"], 16) << e.dump();
    EXPECT_EQ(c.settings().readInt(keys::rateUsInt), 5);
}

struct RateUsCall {
    const char* what;  // "prefs", "later" or "pause"
    int rateUsInt, rateus, later;
};

TEST(MainCanvasSettings, RateUsIsDueOnEverySecondCall) {
    // RateUsPrefs adds 1 to rateUsInt. An odd result clears rateus; an even one sets it unless
    // later or deleterateus is 1. In the first run the second call sets it, and RateUSLater clears
    // it and sets later, so count 4 brings nothing. The pause clears later, and count 6 sets
    // rateus again.
    const std::pair<json, std::vector<RateUsCall>> runs[] = {
        {json::object(),
         {{"prefs", 1, 0, 0},
          {"prefs", 2, 1, 0},
          {"later", 2, 0, 1},
          {"prefs", 3, 0, 1},
          {"prefs", 4, 0, 1},
          {"pause", 4, 0, 0},
          {"prefs", 5, 0, 0},
          {"prefs", 6, 1, 0}}},
        // Refused for good: an even call changes nothing, an odd one still clears.
        {{{"deleterateus", 1}, {"rateus", 1}, {"rateUsInt", 1}},
         {{"prefs", 2, 1, 0}, {"prefs", 3, 0, 0}, {"prefs", 4, 0, 0}}},
    };
    for (const auto& [preset, calls] : runs) {
        Controller c({}, {{"settings", preset}});
        ASSERT_TRUE(c);
        int step = 0;
        for (const RateUsCall& call : calls) {
            const std::string what = call.what;
            if (what == "prefs")
                c.call("RateUsPrefs");
            else if (what == "later")
                c.call("RateUSLater");
            else
                c.scene().applicationPause(true);
            ++step;
            EXPECT_EQ(c.settings().readInt(keys::rateUsInt), call.rateUsInt)
                << preset << " step " << step;
            EXPECT_EQ(c.settings().readInt(keys::rateus), call.rateus)
                << preset << " step " << step;
            EXPECT_EQ(c.settings().readInt(keys::later), call.later) << preset << " step " << step;
        }
    }
}

TEST(MainCanvasSettings, KeyOperationsWriteTheirKeys) {
    // OffAd writes 1 and OnAd writes 0, so ad = 1 is the switched-off state. RemoveAllPrefs leaves
    // a single deleteAll event, which settingsWrites lists under that name without a value.
    const std::pair<const char*, std::vector<Write>> cases[] = {
        {"Accept", {{"request", 1}}},
        {"OffAd", {{"ad", 1}}},
        {"OnAd", {{"ad", 0}}},
        {"MainMenuAdInterstitial", {{"MainMenuAd", 1}}},
        {"RateUSLater", {{"later", 1}, {"rateus", 0}}},
        {"RemoveAllPrefs", {{"deleteAll", nullptr}}},
    };
    for (const auto& [op, writes] : cases) {
        Controller c({}, {{"settings", {{"EN", 1}, {"Junk1", 2}}}});
        ASSERT_TRUE(c);
        c.call(op);
        EXPECT_EQ(settingsWrites(c), writes) << op;
        if (std::string(op) == "RemoveAllPrefs") {
            EXPECT_FALSE(c.settings().contains("EN"));
            EXPECT_FALSE(c.settings().contains("Junk1")) << "entity-named keys go too";
        }
    }
}

// --- Small operations

struct SwitchCase {
    const char* operation;
    const char* target;
    // Must be false before the call, which the test asserts; otherwise a case could pass without
    // the operation doing anything.
    std::function<bool(Controller&)> done;
};

TEST(MainCanvasOperations, SwitchesActOnTheGivenEntity) {
    auto on = [](Controller& c) { return c.find("OnThings"); };
    auto off = [](Controller& c) { return c.find("OffThings"); };
    const SwitchCase cases[] = {
        {"ActiveEntity", "Check", [](Controller& c) { return c.active("Check"); }},
        {"DeactiveEntity", "Junk1", [](Controller& c) { return !c.active("Junk1"); }},
        {"TransformMoveScriptOn", "OnThings",
         [=](Controller& c) { return on(c)->get<TransformMove>()->enabled(); }},
        {"TransformMoveScriptOff", "OffThings",
         [=](Controller& c) { return !off(c)->get<TransformMove>()->enabled(); }},
        {"OnBoxCollider", "OnThings",
         [=](Controller& c) { return on(c)->get<BoxTrigger>()->enabled(); }},
        {"OffBoxCollider", "OffThings",
         [=](Controller& c) { return !off(c)->get<BoxTrigger>()->enabled(); }},
        {"OnRaycastTarget", "OnThings",
         [=](Controller& c) { return on(c)->get<Image>()->raycastTarget; }},
        {"OffRaycastTarget", "OffThings",
         [=](Controller& c) { return !off(c)->get<Image>()->raycastTarget; }},
        {"GameButtonAnimation", "OnThings",
         [=](Controller& c) {
             // Besides playing, the clip must already have posed the entity; the PlayAnimation
             // case asks for playing alone.
             return on(c)->get<ClipPlayer>()->isPlaying() && on(c)->localScale() == Vec3{2, 2, 1};
         }},
        {"PlayAnimation", "OnThings",
         [=](Controller& c) { return on(c)->get<ClipPlayer>()->isPlaying(); }},
        {"Destroy", "Junk1", [](Controller& c) { return c.find("Junk1") == nullptr; }},
    };
    for (const SwitchCase& s : cases) {
        Controller c;
        ASSERT_TRUE(c);
        ASSERT_FALSE(s.done(c)) << s.operation;
        c.callOn(s.operation, s.target);
        // Seven frames, enough for a destruction to take effect while the clip of 1 s is still
        // playing.
        c.runFor(0.1);
        EXPECT_TRUE(s.done(c)) << s.operation;
    }
}

TEST(MainCanvasOperations, ChangeSpriteSetsTheCanvasImage) {
    Controller c;
    ASSERT_TRUE(c);
    c.call("ChangeSprite", std::string("sprites/star.png"));
    EXPECT_EQ(c.find("Canvas")->get<Image>()->sprite, "sprites/star.png");
}

TEST(MainCanvasOperations, EntityOperationsWithoutTargetOrComponentDoNothing) {
    Controller c;
    ASSERT_TRUE(c);
    Entity* gone = c.find("Junk3");
    EntityRef stale(gone);
    c.scene().destroy(gone);
    c.runFor(kDt);
    // Counted after Junk3 has gone, so Bare is the one entity missing at the end.
    const size_t entities = c.scene().entityCount();
    // Takes the operations from the type info, so one added later with an Entity argument is
    // covered without a change here.
    for (const OperationInfo& op : typeInfoOf<MainCanvas>().operations) {
        if (op.argument != ArgType::Entity || op.name == "DeactiveEntity") continue;
        // No target, a destroyed one, and one that exists but carries no components.
        for (const EntityRef& target : {EntityRef(), stale, EntityRef(c.find("Bare"))}) {
            c.call(op.name, target);
        }
    }
    c.runFor(0.5);
    EXPECT_EQ(c.scene().entityCount(), entities - 1) << "only Bare, by Destroy";
    EXPECT_TRUE(c.active("Canvas"));
}

struct AudioCase {
    const char* operation;
    bool playingBefore;  // played 0.25 s earlier
    bool playing;
    bool clipAtStart;  // restarted, stopped or never started
    int oneShots;
};

TEST(MainCanvasOperations, SoundOperations) {
    // The three ways to play differ when the sound is already playing: PlayMusic lets it run on,
    // PlayMusicLoop starts it from the beginning, and PlayOneShot starts no second one. From
    // silence, PlayOneShot is the one that adds to the one-shot count.
    const AudioCase cases[] = {
        {"PlayMusic", false, true, true, 0},     {"PlayMusic", true, true, false, 0},
        {"PlayMusicLoop", false, true, true, 0}, {"PlayMusicLoop", true, true, true, 0},
        {"PlayOneShot", false, true, true, 1},   {"PlayOneShot", true, true, false, 0},
        {"StopPlayMusic", true, false, true, 0},
    };
    for (const AudioCase& a : cases) {
        Controller c;
        ASSERT_TRUE(c);
        AudioSource* music = c.find("Music")->get<AudioSource>();
        if (a.playingBefore) {
            music->play();
            // Halfway through the 0.5 s sound, so it is still playing and its time is not 0.
            c.runFor(0.25);
        }
        c.callOn(a.operation, "Music");
        // Read right after the call with no frame between, so a sound just started still has time
        // 0.
        EXPECT_EQ(music->isPlaying(), a.playing) << a.operation << " " << a.playingBefore;
        EXPECT_EQ(music->time() == 0, a.clipAtStart) << a.operation << " " << a.playingBefore;
        EXPECT_EQ(music->oneShotsStarted(), a.oneShots) << a.operation << " " << a.playingBefore;
    }
}

TEST(MainCanvasOperations, PlayParticleMovesToTheSelectedElement) {
    for (bool selected : {true, false}) {
        Controller c;
        ASSERT_TRUE(c);
        // Sel and Burst are both children of the canvas, so the burst can take over Sel's anchored
        // position (120, -40) as it is. With nothing selected it neither moves nor plays.
        if (selected) findPointerEventSystem(c.scene())->setSelected(c.find("Sel"));
        c.callOn("PlayParticle", "Burst");
        Entity* burst = c.find("Burst");
        const Vec2 expected = selected ? Vec2{120, -40} : Vec2{0, 0};
        EXPECT_EQ(burst->get<UiRect>()->anchoredPosition(), expected) << selected;
        EXPECT_EQ(burst->get<ParticleSystem>()->isPlaying(), selected);
    }
}

}  // namespace
}  // namespace pimpo::test
