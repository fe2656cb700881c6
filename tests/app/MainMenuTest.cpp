// The main menu's Script, played through the simulator on a small menu scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "app/MainMenu.h"
#include "app/SettingsKeys.h"
#include "game/Registration.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/io/ContentCheck.h"
#include "platform/io/SettingsStore.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/PointerEventSystem.h"
#include "tests/media/MediaFixture.h"
#include "tests/support/SimFixture.h"

namespace pimpo::test {
namespace {

using nlohmann::json;

constexpr double kDt = 1.0 / 64;  // exact in binary: delays land on frame boundaries exactly

// Builds one entity of a scene file. The children key is written only when there are children, so
// leaf entities stay short.
json node(const std::string& name, json components = json::array(), bool active = true,
          json children = json::array()) {
    // A call such as node("Black", {}, false) passes a null json, because empty braces
    // default-construct the parameter. It is turned into an array so that "components" is a list
    // in each entity.
    if (components.is_null()) components = json::array();
    json e{{"name", name}, {"components", std::move(components)}, {"active", active}};
    if (!children.empty()) e["children"] = std::move(children);
    return e;
}

json image(const char* sprite = "sprites/x.png") {
    return {{"type", "Image"}, {"sprite", sprite}};
}

// Menu (the MainMenu, optionally an AdsManager without a banner) -> Game.
class MenuContent : public TempContent {
public:
    explicit MenuContent(const json& overrides = json::object(), bool withAds = false) {
        write("build.json", {{"scenes", {"scenes/Menu.json", "scenes/Game.json"}}});
        writeText("sounds/music.wav", silentWav(22050 * 4));
        // The opening clip has its one key at time 0, so Window appears as soon as the clip is
        // applied and not at its end.
        write("clips/open.json", json::parse(R"({"duration": 0.25, "properties": [
            {"path": "Window", "property": "active", "keys": [{"time": 0, "value": true}]}]})"));
        // The closing clip holds Window active until its second key at 0.25 s. The panel test
        // relies on this gap to tell a closing panel from a closed one.
        write("clips/close.json", json::parse(R"({"duration": 0.25, "properties": [
            {"path": "Window", "property": "active", "keys": [{"time": 0, "value": true},
                                                             {"time": 0.25, "value": false}]}]})"));
        // The Canvas and Music values are entity paths into the scene built further down. Renaming
        // an entity there means changing its path here and in the tests that look it up.
        json menu{{"type", "MainMenu"},
                  {"blackBg", "Canvas/Black"},
                  {"blackBgNextScene", "Canvas/BlackNext"},
                  {"music", "Music"},
                  {"musicOn", "Canvas/MusicOn"},
                  {"musicOff", "Canvas/MusicOff"},
                  {"green_button_bg", "sprites/green.png"},
                  {"blue_button_bg", "sprites/blue.png"},
                  {"Lang_Choose_Panel", "Canvas/Panel"},
                  {"ENG", "Canvas/Panel/Window/ENG"},
                  {"RUS", "Canvas/Panel/Window/RUS"},
                  {"SPA", "Canvas/Panel/Window/SPA"},
                  {"ITA", "Canvas/Panel/Window/ITA"},
                  {"DEU", "Canvas/Panel/Window/DEU"},
                  {"Lang_button", "Canvas/Lang"},
                  {"en_icon", "sprites/en.png"},
                  {"ru_icon", "sprites/ru.png"},
                  {"sp_icon", "sprites/sp.png"},
                  {"it_icon", "sprites/it.png"},
                  {"de_icon", "sprites/de.png"},
                  {"selectedColor", {"#FFFFFF", "#FFD700", "#FF0000"}},
                  {"btns", {"Canvas/Cook", "Canvas/Fish", "Canvas/Still"}},
                  {"time", 4}};
        // The merge replaces whole top-level values. An override of btns with one path leaves a
        // list of one, not the three buttons plus another.
        menu.update(overrides);
        json panelButtons = json::array();
        for (const char* n : {"ENG", "RUS", "SPA", "ITA", "DEU"})
            panelButtons.push_back(node(n, {{{"type", "UiRect"}}, image()}));
        // A colour button needs an Outline for the colour tests. Only Still asks for the
        // CanvasGroup, which makes it the button that must stay at rest in the wiggle test.
        auto button = [](const char* name, bool group) {
            json c = {{{"type", "UiRect"}}, image(), {{"type", "Outline"}}};
            if (group) c.push_back({{"type", "CanvasGroup"}});
            return node(name, c);
        };
        write(
            "scenes/Menu.json",
            {{"entities",
              {node("EventSystem", {{{"type", "PointerEventSystem"}}}),
               node("Canvas", {{{"type", "Canvas"}}, {{"type", "UiRect"}}, menu}, true,
                    {node("Black", {}, false), node("BlackNext", {}, false),
                     node("MusicOn", {{{"type", "UiRect"}}, image()}),
                     node("MusicOff", {{{"type", "UiRect"}}, image()}, false),
                     node("Lang", {{{"type", "UiRect"}}, image()}),
                     node("Panel",
                          {{{"type", "UiRect"}},
                           {{"type", "Animator"},
                            {"parameters", {{{"name", "choose_lang_panel"}, {"value", 0}}}},
                            {"states",
                             {{{"parameter", "choose_lang_panel"},
                               {"value", 1},
                               {"clip", "clips/open.json"}},
                              {{"parameter", "choose_lang_panel"},
                               {"value", 2},
                               {"clip", "clips/close.json"}}}}},
                           {{"type", "ClipPlayer"}, {"playAutomatically", false}}},
                          true, {node("Window", {{{"type", "UiRect"}}}, false, panelButtons)}),
                     button("Cook", false), button("Fish", false), button("Still", true)}),
               node("Music",
                    {{{"type", "AudioSource"}, {"clip", "sounds/music.wav"}, {"loop", true}}})}}});
        // The scene just written is read back, extended and written again, so the runs with and
        // without an AdsManager differ in that one entity alone.
        if (withAds) {
            json scene = json::parse(std::ifstream(root() / "scenes/Menu.json"));
            scene["entities"].push_back(
                node("Ads", {{{"type", "AdsManager"}, {"OFF_BANNER", true}}}));
            write("scenes/Menu.json", scene);
        }
        // One entity is enough here, as the load test looks only at the name of the current scene.
        write("scenes/Game.json", {{"entities", {node("InGame")}}});
    }
};

// One run of the menu, its first frame played.
class Menu {
public:
    // Takes input by value because the constructor adds its own entries to it. Check the object
    // with ASSERT_TRUE before using it, since the other methods dereference the simulator without
    // a test.
    explicit Menu(json input = json::object(), const json& overrides = json::object(),
                  bool withAds = false)
        : content_(overrides, withAds) {
        // The frame length is set for each run, replacing one given by the caller. A caller may
        // pass json{}, which is null, and this first assignment turns it into an object.
        input["dt"] = kDt;
        // A test that needs a longer run passes its own value, as the wiggle test does: it samples
        // up to 40 s and asks for 60.
        if (!input.contains("seconds")) input["seconds"] = 30;
        sim_ = simulate(input, content_.root());
        if (sim_) sim_->step();
        // When no simulator came back, the content is checked again just to report each load error
        // by its text. Otherwise the test would show no more than a failed ASSERT_TRUE.
        if (!sim_) {
            Registry registry;
            registerAll(registry);
            for (const LoadError& e : checkContent(content_.root(), registry))
                ADD_FAILURE() << e.text();
        }
    }
    explicit operator bool() const { return sim_ != nullptr; }
    Scene& scene() { return sim_->engine().scene(); }
    SettingsStore& settings() { return sim_->engine().settings(); }
    double now() { return scene().time().time; }
    Entity* find(const std::string& path) { return scene().find(path); }
    // Works only while the Menu scene is current, because the Game scene has no Canvas entity.
    MainMenu* menu() { return find("Canvas")->get<MainMenu>(); }
    // Runs an operation by its registered name, between two frames. What the menu does in its
    // per-frame update therefore shows only after a following runFor. An unknown name fails the
    // test, but the ASSERT leaves just this helper and the test body goes on.
    void call(const std::string& operation, OpArg argument = {}) {
        const OperationInfo* op = typeInfoOf<MainMenu>().operation(operation);
        ASSERT_NE(op, nullptr) << operation;
        op->invoke(menu(), argument);
    }
    // Steps whole frames until at least the given time has passed, so a length between frames is
    // rounded up: 0.1 s is 6.4 frames and plays 7. It ends early if the simulator has no more
    // steps.
    void runFor(double seconds) {
        const double end = now() + seconds;
        // The small margin keeps a rounding error in end from costing an extra frame, so
        // runFor(kDt) plays exactly one.
        while (now() < end - 1e-9 && sim_->step()) {
        }
    }
    float zOf(const std::string& path) { return find(path)->localEuler().z; }
    std::string sprite(const std::string& path) { return find(path)->get<Image>()->sprite; }
    // The trace covers the run from its start, so these lists keep growing. A test that wants the
    // events of one step must remember the size before it.
    std::vector<json> events(const std::string& kind) { return eventsOf(sim_->trace(), kind); }
    std::vector<std::string> logLines() {
        std::vector<std::string> out;
        for (const json& e : events("log")) out.push_back(e["line"]);
        return out;
    }

private:
    MenuContent content_;
    std::unique_ptr<Simulator> sim_;
};

// Keeps the order of the writes and any repeats, so comparing the result also checks that nothing
// was written twice or in another order.
std::vector<std::pair<std::string, int>> intWrites(Menu& m) {
    std::vector<std::pair<std::string, int>> out;
    for (const json& e : m.events("settings"))
        if (e["op"] == "writeInt") out.emplace_back(e["key"], e["value"]);
    return out;
}

// The writes expected when one language is chosen: its key gets 1 and the others 0, in the order
// of keys::languages. For keys::DE, DE is 1 and the rest are 0.
std::vector<std::pair<std::string, int>> languageWrites(std::string_view chosen) {
    std::vector<std::pair<std::string, int>> out;
    for (std::string_view k : keys::languages) out.emplace_back(std::string(k), k == chosen);
    return out;
}

// A settings path for runs that share a store. Declare it outside the scopes of those runs,
// because it owns the directory the path lies in.
class TempFile {
public:
    TempFile() : path_(dir_.root() / "settings.db") {}
    std::string path() const { return path_.string(); }

private:
    // Must stay declared before path_, which is initialised from it; members are constructed in
    // declaration order.
    TempContent dir_;
    std::filesystem::path path_;
};

// --- Language detection and the language buttons

TEST(MainMenuLanguage, FirstOpeningOnAGermanDeviceThenSpanishSurvivesARestart) {
    // The first run sits in its own block, so it is destroyed before the second one opens the same
    // file.
    TempFile store;
    const json german{{"language", "German"}};
    {
        // The start-up loader has already chosen German.
        Menu m(json{{"device", german},
                    {"settingsFile", store.path()},
                    {"settings", {{"DE", 1}, {"multiLanguageStart", 1}}}});
        ASSERT_TRUE(m);
        // The device language is written to the language keys first and the multiLanguage mark
        // comes last. The lists are compared in order, so swapping the two would fail.
        auto expected = languageWrites(keys::DE);
        expected.emplace_back("multiLanguage", 1);
        EXPECT_EQ(intWrites(m), expected);
        m.call("SP");
        m.runFor(0.1);
    }
    // No settings are seeded this time, so what this run reads comes from the file. The device is
    // still German, and the stored multiLanguage of 1 is what keeps Spanish from being
    // overwritten.
    Menu again(json{{"device", german}, {"settingsFile", store.path()}});
    ASSERT_TRUE(again);
    again.runFor(0.5);
    EXPECT_TRUE(intWrites(again).empty()) << "the detection runs once ever";
    EXPECT_EQ(again.settings().readInt(keys::SP), 1);
    EXPECT_EQ(again.settings().readInt(keys::DE), 0);
    EXPECT_EQ(again.sprite("Canvas/Lang"), "sprites/sp.png");
}

TEST(MainMenuLanguage, EachLanguageOperationWritesTheFiveKeysAndTheDisplayFollowsNextFrame) {
    // With multiLanguage already at 1 the detection stays out of the run, and the writes seen
    // below come from the operations.
    Menu m(json{{"settings", {{"EN", 1}, {"multiLanguage", 1}}}});
    ASSERT_TRUE(m);
    // These three arrays run parallel to keys::languages: index i must mean the same language in
    // all four. A new language needs an entry at the same place in each.
    const char* ops[] = {"EN", "RU", "SP", "IT", "DE"};
    const char* icons[] = {"en", "ru", "sp", "it", "de"};
    const char* panel[] = {"ENG", "RUS", "SPA", "ITA", "DEU"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(ops[i]);
        const size_t before = m.events("settings").size();
        m.call(ops[i]);
        std::vector<std::pair<std::string, int>> writes;
        // Read before another frame is played, so the slice holds the writes of the operation
        // itself and none from the per-frame update.
        for (size_t k = before; k < m.events("settings").size(); ++k)
            writes.emplace_back(m.events("settings")[k]["key"], m.events("settings")[k]["value"]);
        EXPECT_EQ(writes, languageWrites(keys::languages[size_t(i)]));
        m.runFor(kDt);
        EXPECT_EQ(m.sprite("Canvas/Lang"), std::string("sprites/") + icons[i] + ".png");
        // All five are checked in each round, since the button that was green in the round before
        // has to turn blue again.
        for (int j = 0; j < 5; ++j) {
            EXPECT_EQ(m.sprite(std::string("Canvas/Panel/Window/") + panel[j]),
                      i == j ? "sprites/green.png" : "sprites/blue.png")
                << panel[j];
        }
    }
}

TEST(MainMenuLanguage, EveryKeyAtOneIsShownInTurnAndNoneAtOneLeavesTheButtonsAsAuthored) {
    const char* panel[] = {"ENG", "RUS", "SPA", "ITA", "DEU"};
    struct Case {
        const char* name;
        json keys;
        const char* icon;  // nullptr: nothing changes
        int green;
    };
    // With several keys at 1, the last one in key order stays on display: RU and DE give index 4,
    // EN and SP give index 2. Values other than 1 don't count, so the IT of 3 does not displace
    // Spanish.
    const Case cases[] = {
        {"none stored", json::object(), nullptr, -1},
        {"all five 0", {{"EN", 0}, {"RU", 0}, {"SP", 0}, {"IT", 0}, {"DE", 0}}, nullptr, -1},
        {"a 2 is not a choice", {{"IT", 2}}, nullptr, -1},
        {"Russian and German", {{"RU", 1}, {"DE", 1}}, "sprites/de.png", 4},
        {"English and Spanish", {{"EN", 1}, {"SP", 1}, {"IT", 3}}, "sprites/sp.png", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json settings = c.keys;
        settings["multiLanguage"] = 1;
        Menu m(json{{"settings", settings}});
        ASSERT_TRUE(m);
        m.runFor(0.5);
        EXPECT_EQ(m.sprite("Canvas/Lang"), c.icon ? c.icon : "sprites/x.png");
        for (int j = 0; j < 5; ++j) {
            const std::string expected = c.green < 0    ? "sprites/x.png"
                                         : c.green == j ? "sprites/green.png"
                                                        : "sprites/blue.png";
            EXPECT_EQ(m.sprite(std::string("Canvas/Panel/Window/") + panel[j]), expected)
                << panel[j];
        }
        EXPECT_TRUE(m.logLines().empty());
        EXPECT_TRUE(intWrites(m).empty()) << "stored state is left as is";
    }
}

TEST(MainMenuLanguage, ThePanelOpensAndClosesThroughItsAnimatorParameter) {
    Menu m;
    ASSERT_TRUE(m);
    Animator* animator = m.find("Canvas/Panel")->get<Animator>();
    EXPECT_FALSE(m.find("Canvas/Panel/Window")->activeSelf());
    // The operation sets the Animator parameter at once, but the clip acts on Window only in the
    // frames that follow. Hence the parameter is read right away and Window after runFor.
    m.call("OpenLangChoose");
    EXPECT_EQ(animator->getInteger("choose_lang_panel"), 1);
    m.runFor(0.1);
    EXPECT_TRUE(m.find("Canvas/Panel/Window")->activeSelf());
    m.call("CloseLangChoose");
    EXPECT_EQ(animator->getInteger("choose_lang_panel"), 2);
    m.runFor(0.1);
    EXPECT_TRUE(m.find("Canvas/Panel/Window")->activeSelf()) << "the closing clip takes 0.25 s";
    // This brings the time since the close to 20 frames, about 0.31 s, which is past the key at
    // 0.25 s.
    m.runFor(0.2);
    EXPECT_FALSE(m.find("Canvas/Panel/Window")->activeSelf());
    m.call("OpenLangChoose");
    m.runFor(0.1);
    EXPECT_TRUE(m.find("Canvas/Panel/Window")->activeSelf()) << "and opens again";
}

// --- Wiggle

TEST(MainMenuWiggle, ARandomButtonWigglesEveryPeriodAndCanvasGroupsNeverDo) {
    Menu m(json{{"seconds", 60}});
    ASSERT_TRUE(m);
    // Sample every frame: a wiggle shows as a button leaving rotation 0.
    std::vector<double> starts;
    std::vector<std::string> wiggled;
    // Remembers whether each button was off zero in the last sample. A start is counted only on
    // the change from rest to motion, not on each frame of a wiggle.
    bool moving[3] = {false, false, false};
    const char* buttons[] = {"Canvas/Cook", "Canvas/Fish", "Canvas/Still"};
    float largest = 0;
    while (m.now() < 40) {
        m.runFor(kDt);
        for (int b = 0; b < 3; ++b) {
            const float z = m.zOf(buttons[b]);
            // Angles above 180 are folded to negative ones, so 350 counts as 10 degrees off rest
            // and not as 350.
            const float off = std::abs(z > 180 ? z - 360 : z);
            largest = std::max(largest, off);
            if (off > 1e-3f && !moving[b]) {
                starts.push_back(m.now());
                wiggled.push_back(buttons[b]);
            }
            moving[b] = off > 1e-3f;
        }
    }
    // Some periods pick the button with a CanvasGroup, which stays still.
    EXPECT_TRUE(std::find(wiggled.begin(), wiggled.end(), "Canvas/Still") == wiggled.end());
    // The pick is random and those landing on Still leave no trace, so only a low bound is asked
    // of the periods in 40 s.
    ASSERT_GE(starts.size(), 3u);
    for (double s : starts) {
        // Each wiggle starts in the frame after a multiple of 4 s (the first at 4 s).
        const double phase = std::fmod(s, 4.0);
        // The half frame on top keeps the limit away from a frame boundary, where a start two
        // frames late would be compared with an equal number.
        EXPECT_LE(phase, 2.5 * kDt) << s;
        // The phase alone would also accept a wiggle right after opening, at a time near 0.
        EXPECT_GE(s, 4.0);
    }
    EXPECT_NEAR(largest, 10, 0.01);
}

TEST(MainMenuWiggle, FiveRotationsOfFifteenHundredthsEachToPlusAndMinusTenThenBack) {
    // With one button in the list the random pick is certain, and a period of 1 s keeps the test
    // short.
    Menu m(json{}, json{{"btns", {"Canvas/Cook"}}, {"time", 1}});
    ASSERT_TRUE(m);
    m.runFor(1.0 - 3 * kDt);
    EXPECT_EQ(m.zOf("Canvas/Cook"), 0) << "not before the period";
    // The turning points of the angle, and when it is back at rest.
    std::vector<std::pair<double, float>> turns;
    std::vector<std::pair<double, float>> samples;
    while (m.now() < 1.95) {  // the next one starts at 2 s
        m.runFor(kDt);
        const float v = m.zOf("Canvas/Cook");
        samples.emplace_back(m.now(), v > 180 ? v - 360 : v);
    }
    double rest = 0;
    for (size_t i = 1; i + 1 < samples.size(); ++i) {
        const float a = samples[i - 1].second, b = samples[i].second, c = samples[i + 1].second;
        // A turn is a sample beyond 5 degrees that is higher or lower than the one before and not
        // passed by the next. Being strict on one side only counts a plateau once: in 9, 10, 10, 9
        // the first 10 is taken and the second is not.
        if (std::abs(b) > 5 && ((b > a && b >= c) || (b < a && b <= c)))
            turns.push_back(samples[i]);
        // Overwritten on each return to exactly 0, so it ends up holding the last one.
        if (b != 0 && c == 0) rest = samples[i + 1].first;
    }
    // Five rotations have four turns between them: 0 to 10, -10, 10, -10 and back to 0. They are
    // due at 1.15, 1.30, 1.45 and 1.60 s, with rest at 1.75 s.
    ASSERT_EQ(turns.size(), 4u);
    const float angles[] = {10, -10, 10, -10};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(turns[i].second, angles[i], 0.5) << i;  // sampled once a frame
        EXPECT_NEAR(turns[i].first, 1.0 + 0.15 * double(i + 1), 2 * kDt) << i;
    }
    EXPECT_NEAR(rest, 1.75, 2 * kDt);
    EXPECT_EQ(samples.back().second, 0);
}

TEST(MainMenuWiggle, AnEmptyListNeverWiggles) {
    Menu m(json{}, json{{"btns", json::array()}, {"time", 0.5}});
    ASSERT_TRUE(m);
    // Long enough for several periods of 0.5 s, so a pick from the empty list would have had its
    // chance more than once.
    m.runFor(3);
    EXPECT_EQ(m.zOf("Canvas/Cook"), 0);
    EXPECT_FLOAT_EQ(m.menu()->fixtimer, 0.5f);
}

// --- Advert, music, colours, loading

TEST(MainMenuAd, AskedOneSecondAfterOpeningWhileMainMenuAdIsOne) {
    struct Case {
        const char* name;
        int key;
        bool withManager;
        double loadSeconds;  // when the service has an interstitial after its start
        bool shown;
    };
    // The interstitial must be there when the menu asks at 1 s: loaded at 0.5 s it is shown,
    // loaded at 2 s it is not.
    const Case cases[] = {
        {"no manager", 1, false, 0.5, false},
        {"loaded by then", 1, true, 0.5, true},
        {"not loaded yet", 1, true, 2, false},
        {"not asked", 0, true, 0.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Menu m(
            json{{"settings", {{"MainMenuAd", c.key}}}, {"ads", {{"loadSeconds", c.loadSeconds}}}},
            json::object(), c.withManager);
        ASSERT_TRUE(m);
        // Counts the log lines that are exactly "show". They tell that the menu asked, while the
        // ad events below tell whether an advert appeared.
        auto shows = [&] {
            const std::vector<std::string> lines = m.logLines();
            return std::count(lines.begin(), lines.end(), "show");
        };
        auto interstitials = [&] {
            std::vector<double> at;
            for (const json& e : m.events("ad")) {
                if (e["op"] == "show" && e["ad"] == "interstitial") at.push_back(e["time"]);
            }
            return at;
        };
        // Stops two frames short of the second, and the next call goes two frames past it.
        // Together they pin the request to a window of four frames.
        m.runFor(1.0 - 2 * kDt);
        EXPECT_EQ(shows(), 0);
        EXPECT_TRUE(interstitials().empty());
        m.runFor(4 * kDt);
        // The key is 0 or 1 in these cases, so it doubles as the expected number of requests.
        EXPECT_EQ(shows(), c.key) << "logged with or without a manager";
        // Carries the run past 2 s, when the late interstitial has loaded, to show that a missed
        // request is not made up for later.
        m.runFor(3);
        EXPECT_EQ(shows(), c.key) << "asked once per opening";
        const std::vector<double> at = interstitials();
        ASSERT_EQ(at.size(), c.shown ? 1u : 0u);
        if (c.shown) {
            EXPECT_NEAR(at[0], 1.0, 3 * kDt);
        }
        EXPECT_EQ(m.settings().readInt(keys::mainMenuAd), c.key) << "the menu never clears it";
    }
}

TEST(MainMenuMusic, TheSwitchPausesAndPlaysTheMusicAndTheKeyDrivesTheButtons) {
    Menu m;
    ASSERT_TRUE(m);
    AudioSource* music = m.find("Music")->get<AudioSource>();
    ASSERT_TRUE(music->isPlaying());
    m.call("MusicOn");  // the button shown while music is on: switches it off
    EXPECT_TRUE(music->isPaused());
    EXPECT_TRUE(m.find("Canvas/MusicOff")->activeSelf());
    EXPECT_FALSE(m.find("Canvas/MusicOn")->activeSelf());
    // In music_check, 2 means switched off and 1 means switched on.
    EXPECT_EQ(m.settings().readInt(keys::musicCheck), 2);
    EXPECT_EQ(m.menu()->check_music_volume, 2);
    m.call("MusicOff");
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(m.find("Canvas/MusicOn")->activeSelf());
    EXPECT_EQ(m.settings().readInt(keys::musicCheck), 1);

    // Every frame the stored key picks the button; other values leave both as they are.
    for (int stored : {2, 1, 0, 7}) {
        SCOPED_TRACE(stored);
        Menu n(json{{"settings", {{"music_check", stored}}}});
        ASSERT_TRUE(n);
        // For 0 and 7 the buttons keep the state written in the scene, MusicOn visible and
        // MusicOff hidden, which is why only 2 differs here.
        EXPECT_EQ(n.find("Canvas/MusicOff")->activeSelf(), stored == 2);
        EXPECT_EQ(n.find("Canvas/MusicOn")->activeSelf(), stored != 2);
        // Hiding the button by hand tells a key that drives it from one that is ignored: after one
        // frame a stored 1 has shown it again, while 0 and 7 leave it hidden.
        n.find("Canvas/MusicOn")->setActive(false);
        n.runFor(kDt);
        EXPECT_EQ(n.find("Canvas/MusicOn")->activeSelf(), stored == 1);
    }
}

TEST(MainMenuColor, ThePressedButtonsColourIsStoredAndRestoredAtTheNextOpening) {
    TempFile store;
    {
        // The keys are the names of the button entities and the values index selectedColor. Cook's
        // 1 picks #FFD700, whose green D7 is 215 of 255, and Still's 9 lies beyond the list of
        // three.
        Menu m(json{{"settingsFile", store.path()}, {"settings", {{"Cook", 1}, {"Still", 9}}}});
        ASSERT_TRUE(m);
        // Restored before the first frame: the stored index, else colour 0; an index the list
        // lacks leaves the outline as configured.
        EXPECT_EQ(m.find("Canvas/Cook")->get<Outline>()->effectColor,
                  (Color{1, 215 / 255.0f, 0, 1}));
        EXPECT_EQ(m.find("Canvas/Fish")->get<Outline>()->effectColor, (Color{1, 1, 1, 1}));
        // The scene gives its outlines no colour, so a default-constructed Outline holds the value
        // to compare with.
        EXPECT_EQ(m.find("Canvas/Still")->get<Outline>()->effectColor, Outline().effectColor);
        // The Color operation takes only an index and finds its button through the event system's
        // selection. No press is played here, so the selection is set by hand.
        findPointerEventSystem(m.scene())->setSelected(m.find("Canvas/Fish"));
        m.call("Color", 2);
        EXPECT_EQ(m.find("Canvas/Fish")->get<Outline>()->effectColor, (Color{1, 0, 0, 1}));
        EXPECT_EQ(m.settings().readInt("Fish"), 2);
    }
    // Nothing is seeded, so Fish can only get red, index 2, from the file the first run left.
    Menu again(json{{"settingsFile", store.path()}});
    ASSERT_TRUE(again);
    EXPECT_EQ(again.find("Canvas/Fish")->get<Outline>()->effectColor, (Color{1, 0, 0, 1}));
}

TEST(MainMenuLoad, TheCoverAfterHalfASecondAndTheGameAfterOne) {
    Menu m;
    ASSERT_TRUE(m);
    EXPECT_TRUE(m.find("Canvas/Black")->activeSelf()) << "the opening cover";
    m.call("LoadSceneAfterTime", std::string("Game"));
    // Plays 30 frames, and the next call adds two, so the cover is checked just before and right
    // at 0.5 s.
    m.runFor(0.5 - 2 * kDt);
    EXPECT_FALSE(m.find("Canvas/BlackNext")->activeSelf());
    m.runFor(2 * kDt);
    EXPECT_TRUE(m.find("Canvas/BlackNext")->activeSelf());
    // A full second has now passed since the call and the menu is still current; the change is
    // looked for only after another half second.
    m.runFor(0.5);
    EXPECT_EQ(m.scene().info().name, "Menu");
    m.runFor(0.5);
    EXPECT_EQ(m.scene().info().name, "Game");

    Menu nowhere;
    ASSERT_TRUE(nowhere);
    // A scene name that build.json does not list leaves the menu running, but the cover still
    // comes up and stays.
    nowhere.call("LoadSceneAfterTime", std::string("NoSuchGame"));
    nowhere.runFor(3);
    EXPECT_EQ(nowhere.scene().info().name, "Menu");
    EXPECT_TRUE(nowhere.find("Canvas/BlackNext")->activeSelf());
}

}  // namespace
}  // namespace pimpo::test
