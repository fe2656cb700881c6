// The shipped menu played through the simulator the way a child plays it: the language panel,
// the music switch and the game row, across restarts and screen shapes; and the menu drawn
// offscreen in two languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/MainMenuRow.h"
#include "app/SettingsKeys.h"
#include "platform/core/Scene.h"
#include "platform/io/SettingsStore.h"
#include "platform/media/AudioSource.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Raycast.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "tests/support/SimFixture.h"

namespace pimpo::test {
namespace {

using nlohmann::json;

// The privacy request was answered on an earlier launch.
const json kEnglish{{"EN", 1}, {"RU", 0}, {"SP", 0}, {"IT", 0}, {"DE", 0}, {"multiLanguage", 1},
                    {"request", 1}};

json tap(double at, Vec2 p) {
    return json::array({{{"at", at}, {"do", "pointerDown"}, {"x", p.x}, {"y", p.y}},
                        {{"at", at + 0.05}, {"do", "pointerUp"}, {"x", p.x}, {"y", p.y}}});
}

// Copies the events one by one, because pushing `more` itself would nest an array inside the
// array. The order of calls is the order of the events, so the tests append their taps in time
// order.
void append(json& events, const json& more) {
    for (const json& e : more) events.push_back(e);
}

// Where elements of the menu are on a screen of `size`, before anything moves.
std::vector<Vec2> centres(std::vector<const char*> paths, std::array<int, 2> size = {1280, 720}) {
    // The points are pixels of this screen size, so they fit only a run with the same size. The
    // simulator here is separate from the one the test will play.
    auto sim = simulate({{"scene", "Menu"}, {"frames", 1}, {"screen", size}}, repoContent());
    std::vector<Vec2> out;
    // An empty result tells the caller that the simulator could not be made, which is why the
    // tests check the size before they index it.
    if (!sim) return out;
    sim->run();
    for (const char* path : paths) {
        Entity* e = sim->engine().scene().find(path);
        EXPECT_TRUE(e) << path;
        // A path that is not found still takes its slot, as a zero point, so that result i belongs
        // to path i.
        out.push_back(e ? elementScreenCentre(*e).value_or(Vec2{}) : Vec2{});
    }
    return out;
}

// Gives two simulators the same settings file, which is how the tests play a restart. It has to be
// declared outside the block of the first run so that it is still there for the second.
class TempFile {
public:
    std::string path() const { return (dir_.root() / "settings.db").string(); }

private:
    TempContent dir_;
};

// The path must name an entity that has a Text, as the pointers are used without a check. The
// string is returned as a copy, so later steps do not change what a test holds.
std::string text(Simulator& sim, const char* path) {
    return sim.engine().scene().find(path)->get<Text>()->text;
}
// The clip the source is set to, whether or not it is playing. The entity and its AudioSource must
// exist.
std::string clip(Simulator& sim, const char* path) {
    return sim.engine().scene().find(path)->get<AudioSource>()->clip;
}
std::string sprite(Simulator& sim, const char* path) {
    return sim.engine().scene().find(path)->get<Image>()->sprite;
}

// Both runs report a German device, and the second gets no settings except the file. Spanish after
// the restart can therefore come only from what the panel's tap stored in the first run.
TEST(MenuScene, GermanFirstLaunchThenSpanishInThePanelStaysAfterARestart) {
    const auto at = centres({"Canvas/Language", "Canvas/LangPanel/Window/Board/SPA"});
    ASSERT_EQ(at.size(), 2u);
    TempFile store;
    const json german{{"language", "German"}};
    {
        json events = json::array();
        append(events, tap(4.0, at[0]));  // the menu is up from about 2.3 s
        append(events, tap(4.8, at[1]));
        // No "scene" is given, so the run goes through Start before the menu, as the scene list
        // below confirms. No language key is given either: only the privacy request is already
        // answered.
        auto sim = simulate({{"seconds", 6},
                             {"device", german},
                             {"settings", {{"request", 1}}},
                             {"settingsFile", store.path()},
                             {"events", events}},
                            repoContent());
        ASSERT_TRUE(sim);
        const json& trace = sim->run();
        EXPECT_EQ(sceneNames(trace), (std::vector<std::string>{"Start", "Menu"}));
        // Choosing a language must also clear the one before it, so both keys are read: SP has
        // become 1 and DE must be 0.
        EXPECT_EQ(sim->engine().settings().readInt(keys::SP), 1);
        EXPECT_EQ(sim->engine().settings().readInt(keys::DE), 0);
        EXPECT_EQ(text(*sim, "Canvas/Bubble/Greeting"), "¡Hola!");
        EXPECT_FALSE(sim->engine().scene().find("Canvas/LangPanel/Window")->activeSelf());
        // The panel's button spoke the greeting of the language just chosen.
        EXPECT_EQ(
            sim->engine().scene().find("Voices/GreetingSP")->get<AudioSource>()->oneShotsStarted(),
            1);
    }
    auto again = simulate({{"seconds", 5}, {"device", german}, {"settingsFile", store.path()}},
                          repoContent());
    ASSERT_TRUE(again);
    const json& trace = again->run();
    // The trace's "settings" events are searched for language keys. A restart has to take the
    // stored choice as it is, and a write here would mean that the device's language was
    // considered again. An event without a key reads as an empty string.
    for (const json& e : eventsOf(trace, "settings")) {
        const std::string key = e.value("key", "");
        EXPECT_TRUE(std::find(keys::languages.begin(), keys::languages.end(), key) ==
                    keys::languages.end())
            << "a language key was written again: " << key;
    }
    EXPECT_EQ(again->engine().settings().readInt(keys::SP), 1);
    EXPECT_EQ(text(*again, "Canvas/Bubble/Greeting"), "¡Hola!");
    EXPECT_EQ(sprite(*again, "Canvas/Language"), "sprites/menu/flag_sp.png");
    // The voices are checked as well as the text and the flag, since each holds its own path with
    // the language's folder in it.
    EXPECT_EQ(clip(*again, "Voices/Hello"), "sounds/sp/greeting.wav");
    EXPECT_EQ(clip(*again, "Canvas/Games/Row/Demo/Voice"), "sounds/sp/demo.wav");
}

// The first run turns the music off and the second turns it on again, with only the settings file
// between them. The stored value goes from 2, which is off, to 1, which is on.
TEST(MenuScene, TheMusicSwitchSilencesTheMenuAndIsRememberedAcrossARestart) {
    const auto at = centres({"Canvas/MusicOn", "Canvas/MusicOff"});
    ASSERT_EQ(at.size(), 2u);
    TempFile store;
    {
        auto sim = simulate({{"scene", "Menu"},
                             {"seconds", 2},
                             {"settings", kEnglish},
                             {"settingsFile", store.path()},
                             {"events", tap(1.0, at[0])}},
                            repoContent());
        ASSERT_TRUE(sim);
        sim->run();
        // Within the run where the switch is tapped, the music is paused. After the restart below,
        // silence is checked by the effective volume instead.
        AudioSource* music = sim->engine().scene().find("Music")->get<AudioSource>();
        EXPECT_TRUE(music->isPaused());
        EXPECT_EQ(sim->engine().settings().readInt(keys::musicCheck), 2);
        EXPECT_TRUE(sim->engine().scene().find("Canvas/MusicOff")->activeSelf());
        EXPECT_FALSE(sim->engine().scene().find("Canvas/MusicOn")->activeSelf());
    }
    auto again = simulate({{"scene", "Menu"},
                           {"seconds", 3},
                           {"settingsFile", store.path()},
                           {"events", tap(1.5, at[1])}},
                          repoContent());
    ASSERT_TRUE(again);
    // Stepped by hand at first, because the state left by the earlier run has to be seen before
    // the tap at 1.5 s changes it.
    again->step();
    Scene& scene = again->engine().scene();
    EXPECT_TRUE(scene.find("Canvas/MusicOff")->activeSelf()) << "off, as left";
    EXPECT_FALSE(scene.find("Canvas/MusicOn")->activeSelf());
    again->step();
    EXPECT_EQ(scene.find("Music")->get<AudioSource>()->effectiveVolume(), 0)
        << "the scene controller mutes the menu while the music is off";
    // Plays the rest of the run, including the tap on MusicOff that brings the music back. Playing
    // and being audible are checked separately, since a source can play at volume 0.
    again->run();
    EXPECT_EQ(again->engine().settings().readInt(keys::musicCheck), 1);
    EXPECT_TRUE(scene.find("Music")->get<AudioSource>()->isPlaying());
    EXPECT_GT(scene.find("Music")->get<AudioSource>()->effectiveVolume(), 0);
}

TEST(MenuScene, ALanguageChangeMidMenuUpdatesTextsPicturesAndTheButtonVoices) {
    auto sim = simulate({{"scene", "Menu"}, {"seconds", 3}, {"settings", kEnglish}}, repoContent());
    ASSERT_TRUE(sim);
    // The menu runs for a few frames in English first, so that what follows is a change in a
    // living menu and not the choice made at its start.
    for (int i = 0; i < 10; ++i) sim->step();
    ASSERT_EQ(text(*sim, "Canvas/Bubble/Greeting"), "Hello!");
    SettingsStore& s = sim->engine().settings();
    // The comparison gives 1 for DE and 0 for every other language, so exactly one key is left
    // set. The writes go straight to the store, without the panel.
    for (std::string_view k : keys::languages) s.writeInt(k, k == keys::DE);
    // One frame has to be enough for the texts, pictures and button voices to follow the store.
    sim->step();
    EXPECT_EQ(text(*sim, "Canvas/Bubble/Greeting"), "Hallo!");
    EXPECT_EQ(sprite(*sim, "Canvas/Language"), "sprites/menu/flag_de.png");
    // On the panel, green marks the chosen language and blue the others. ENG is checked too,
    // because it was the chosen one and must lose its mark.
    EXPECT_EQ(sprite(*sim, "Canvas/LangPanel/Window/Board/DEU"), "sprites/menu/lang_green.png");
    EXPECT_EQ(sprite(*sim, "Canvas/LangPanel/Window/Board/ENG"), "sprites/menu/lang_blue.png");
    for (const char* game : {"Demo", "TidyUp", "HintFinger", "Checklist"}) {
        // Sound files use the button's name in lower case: TidyUp has to point to
        // sounds/de/tidyup.wav.
        std::string lower = game;
        std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
        EXPECT_EQ(clip(*sim, (std::string("Canvas/Games/Row/") + game + "/Voice").c_str()),
                  "sounds/de/" + lower + ".wav");
    }
    EXPECT_EQ(clip(*sim, "Voices/Hello"), "sounds/en/greeting.wav") << "chosen when created";
}

TEST(MenuScene, AMissingVoiceFileIsSilentSaidOnceAndTheGameStillOpens) {
    TempContent content;
    // The real assets are linked in, so only the scenes and the build list need to be written. The
    // changed menu then differs from the shipped one in nothing but the missing file.
    for (const char* dir : {"sprites", "sounds", "clips", "skeletons"})
        std::filesystem::create_directory_symlink(repoContent() / dir, content.root() / dir);
    std::string menu = json::parse(std::ifstream(repoContent() / "scenes/Menu.json")).dump();
    // The search resumes at the place just replaced. It still ends, because "/gone.wav" does not
    // match, and both names are 9 characters long, so nothing else in the text moves.
    for (size_t p = 0; (p = menu.find("/demo.wav", p)) != std::string::npos;)
        menu.replace(p, 9, "/gone.wav");
    content.writeText("scenes/Menu.json", menu);
    // One named entity is all the target scene needs here: the test asks only whether it opens.
    content.writeText("scenes/Demo.json", "{\"entities\": [{\"name\": \"InDemo\"}]}");
    content.write("build.json", {{"scenes", {"scenes/Menu.json", "scenes/Demo.json"}}});
    // Measured in the shipped menu, which has the same layout, as only sound paths were changed in
    // the copy.
    const Vec2 demo = centres({"Canvas/Games/Row/Demo"}).at(0);
    json events = tap(1.0, demo);
    append(events, tap(1.3, demo));  // tapped again: the file is not tried again
    auto sim =
        simulate({{"scene", "Menu"}, {"seconds", 4}, {"settings", kEnglish}, {"events", events}},
                 content.root());
    ASSERT_TRUE(sim);
    const json& trace = sim->run();
    int said = 0;
    // Each log line that names the file adds 1, whatever else it says. Two taps must still give a
    // total of 1.
    for (const json& e : eventsOf(trace, "log"))
        said += e["line"].get<std::string>().find("sounds/en/gone.wav") != std::string::npos;
    EXPECT_EQ(said, 1);
    EXPECT_EQ(sceneNames(trace), (std::vector<std::string>{"Menu", "Demo"}));
}

// --- Layout: the whole menu on screens from 4:3 to 21:9, and a row of many games

struct Box {
    float x0, y0, x1, y1;
};

// Takes two opposite corners of the element's rect through world space to screen pixels. Sorting
// the results keeps x0 <= x1 and y0 <= y1 whichever way an axis runs or a scale is flipped. Two
// corners describe the whole box only while the element is not rotated.
Box screenBox(const Entity& e) {
    const Canvas* canvas = rootCanvasOf(e);
    const Camera* camera = canvas ? canvas->worldCamera() : nullptr;
    const UiRect* r = e.get<UiRect>();
    // Without a canvas, a camera or a rect there is nothing to project, and the result is an empty
    // box at the origin.
    if (camera == nullptr || r == nullptr) return {0, 0, 0, 0};
    const Vec2 lo = r->rectMin(), hi = r->rectMin() + r->size();
    const Vec2 a = camera->worldToScreen(e.transformPoint({lo.x, lo.y, 0}));
    const Vec2 b = camera->worldToScreen(e.transformPoint({hi.x, hi.y, 0}));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The slack, in pixels, absorbs rounding in the layout: on a screen 1280 wide, a right edge at
// 1280.4 still counts as inside and one at 1280.6 does not.
bool inside(const Box& b, const Box& in, float slack = 0.5f) {
    return b.x0 >= in.x0 - slack && b.y0 >= in.y0 - slack && b.x1 <= in.x1 + slack &&
           b.y1 <= in.y1 + slack;
}

// Boxes overlap only when they share more than half a pixel on both axes. If one ends at x = 100
// and the next begins there, 100 < 99.5 is false and they are apart.
bool overlap(const Box& a, const Box& b) {
    return a.x0 < b.x1 - 0.5f && b.x0 < a.x1 - 0.5f && a.y0 < b.y1 - 0.5f && b.y0 < a.y1 - 0.5f;
}

// The shipped menu with `games` copies of its first game button, everything else from content/.
class ManyGames : public TempContent {
public:
    explicit ManyGames(int games) {
        for (const char* dir : {"sprites", "sounds", "clips", "skeletons"})
            std::filesystem::create_directory_symlink(repoContent() / dir, root() / dir);
        write("build.json", {{"scenes", {"scenes/Menu.json"}}});
        json menu = json::parse(std::ifstream(repoContent() / "scenes/Menu.json"));
        // canvas and row point into `menu` itself, so edits made through them end up in the file
        // written at the end. The shipped scene must have a Canvas with a Games child whose first
        // child is the row.
        json* canvas = nullptr;
        for (json& e : menu["entities"])
            if (e["name"] == "Canvas") canvas = &e;
        json* row = nullptr;
        for (json& c : (*canvas)["children"])
            if (c["name"] == "Games") row = &c["children"][0];
        // The name and the text of the first button are copied out here because the row's children
        // are replaced below.
        const std::string first = (*row)["children"][0]["name"];
        const std::string model = (*row)["children"][0].dump();
        json buttons = json::array(), paths = json::array();
        for (int i = 0; i < games; ++i) {
            std::string block = model, name = "Game" + std::to_string(i);
            // Renames the button inside the paths of its own block, so that each copy refers to
            // itself and not to the first one. With a first button called Demo, "/Demo" becomes
            // "/Game3" in the fourth copy. The slash and the capital leave sound files such as
            // "/demo.wav" alone.
            for (size_t p = 0; (p = block.find("/" + first, p)) != std::string::npos;)
                block.replace(p, first.size() + 1, "/" + name);
            json b = json::parse(block);
            b["name"] = name;
            buttons.push_back(b);
            paths.push_back("Canvas/Games/Row/" + name);
        }
        (*row)["children"] = buttons;
        // The MainMenu component keeps its own list of button paths, which has to name the same
        // buttons as the row, in the same order.
        for (json& c : (*canvas)["components"])
            if (c["type"] == "MainMenu") c["btns"] = paths;
        write("scenes/Menu.json", menu);
    }
};

// A screen size in pixels, with the name that failure messages show for it.
struct Shape {
    const char* name;
    int w, h;
};
const Shape kShapes[] = {{"4:3", 800, 600}, {"16:9", 1280, 720}, {"21:9", 2560, 1080}};
// Portrait screens fit only when a canvas narrower than 16:9 matches the width instead of the
// height: the menu is laid out for that rule and checked wherever the canvas follows it.
const Shape kPortrait[] = {{"720x1280", 720, 1280}, {"500x700", 500, 700}};

// Everything of the menu is whole on screen, and no button covers anything else.
void expectWholeAndApart(Scene& scene, const Box& screen) {
    // What has been measured so far. Each element is compared with those before it, so every pair
    // is tested once.
    struct Seen {
        std::string path;
        Box box;
        bool button;
    };
    std::vector<Seen> seen;
    // MusicOn has to come before MusicOff, since the exception for their shared corner expects the
    // pair in that order.
    for (const char* path :
         {"Canvas/MusicOn", "Canvas/MusicOff", "Canvas/Language", "Canvas/ArrowLeft",
          "Canvas/ArrowRight", "Canvas/Games", "Canvas/Title", "Canvas/KittenLeft",
          "Canvas/KittenRight", "Canvas/Bubble"}) {
        Entity* e = scene.find(path);
        ASSERT_TRUE(e) << path;
        // Hidden elements are measured too: the left arrow and the music button not in use must
        // also fit and keep clear of the rest for when they appear.
        const Box b = screenBox(*e);
        EXPECT_TRUE(inside(b, screen))
            << path << " is cut off: " << b.x0 << "," << b.y0 << " " << b.x1 << "," << b.y1;
        if (e->get<Button>()) {
            // Converts canvas units to pixels by the two heights, as the screen box starts at 0.
            // On a canvas 1080 units high shown 720 pixels high, a unit is 0.67 pixels, so the 160
            // units asked of a button's shorter side are about 107. One pixel is allowed for
            // rounding.
            const float pixelsPerUnit = screen.y1 / rootCanvasOf(*e)->size().y;
            EXPECT_GE(std::min(b.x1 - b.x0, b.y1 - b.y0), 160 * pixelsPerUnit - 1)
                << path << " is too small to touch";
        }
        const bool button = e->get<Button>() != nullptr;
        for (const Seen& o : seen) {
            // The two music buttons share their corner; only one shows at a time.
            const bool sameCorner =
                std::string(path) == "Canvas/MusicOff" && o.path == "Canvas/MusicOn";
            // Pictures may overlap each other. The rule applies as soon as one of the two is a
            // button, because a button must neither cover anything nor be covered.
            if ((button || o.button) && !sameCorner) {
                EXPECT_FALSE(overlap(b, o.box)) << path << " covers " << o.path;
            }
        }
        // Added only after the comparison, so that an element is never tested against itself.
        seen.push_back({path, b, button});
    }
}

TEST(MenuLayout, TheShippedMenuIsWholeAndItsGamesShowWithoutArrowsOnWideScreens) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        auto sim = simulate(
            {{"scene", "Menu"}, {"frames", 2}, {"screen", {s.w, s.h}}, {"settings", kEnglish}},
            repoContent());
        ASSERT_TRUE(sim);
        sim->run();
        Scene& scene = sim->engine().scene();
        const Box screen{0, 0, float(s.w), float(s.h)};
        expectWholeAndApart(scene, screen);
        // Compares the ratio in whole numbers, without division. 1280x720 gives 11520 on both
        // sides and is included; 800x600 gives 7200 against 9600 and is not, so there games may
        // lie beyond the window.
        if (s.w * 9 >= s.h * 16) {
            for (const char* g : {"Demo", "TidyUp", "HintFinger", "Checklist"}) {
                const Box b = screenBox(*scene.find(std::string("Canvas/Games/Row/") + g));
                EXPECT_TRUE(inside(b, screenBox(*scene.find("Canvas/Games")))) << g;
            }
        }
        // The arrow shows exactly when some game lies beyond the window.
        bool allInside = true;
        for (Entity* g : scene.find("Canvas/Games/Row")->children())
            allInside = allInside && inside(screenBox(*g), screenBox(*scene.find("Canvas/Games")));
        // Tested both ways: an arrow with nothing left to show fails, and so does a missing arrow
        // while a game is cut off.
        EXPECT_EQ(scene.find("Canvas/ArrowRight")->activeSelf(), !allInside);
    }
}

TEST(MenuLayout, PortraitScreensShowTheWholeMenuWhereTheCanvasMatchesTheirWidth) {
    for (const Shape& s : kPortrait) {
        SCOPED_TRACE(s.name);
        auto sim = simulate(
            {{"scene", "Menu"}, {"frames", 2}, {"screen", {s.w, s.h}}, {"settings", kEnglish}},
            repoContent());
        ASSERT_TRUE(sim);
        sim->run();
        Scene& scene = sim->engine().scene();
        const Vec2 canvas = rootCanvasOf(*scene.find("Canvas/Title"))->size();
        // A canvas that follows the screen's width is expected to be about 1920 units wide, and
        // 1919 leaves room for rounding. A narrower one follows the height, so the shape is
        // reported and passed over without failing.
        if (canvas.x < 1919) {
            std::printf("%s: the canvas matches the height (%g units wide); not checked\n", s.name,
                        canvas.x);
            continue;
        }
        expectWholeAndApart(scene, {0, 0, float(s.w), float(s.h)});
    }
}

TEST(MenuLayout, TwentyGamesPageThroughTheRowAndEachIsSeenWholeAndCanBeTapped) {
    // Shared by all the shapes, so it has to outlive every simulator that reads from its folder.
    ManyGames content(20);
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        Vec2 arrow;
        {
            // The arrow stands at a different pixel on each screen shape, and the taps must be
            // listed before the real run begins. A short run of its own finds the place.
            auto probe = simulate({{"scene", "Menu"}, {"frames", 1}, {"screen", {s.w, s.h}}},
                                  content.root());
            ASSERT_TRUE(probe);
            probe->run();
            arrow = *elementScreenCentre(*probe->engine().scene().find("Canvas/ArrowRight"));
        }
        // The child taps the right arrow again and again, looking at the row between taps.
        constexpr int kTaps = 12;
        json events = json::array();
        // Taps fall at 1.0, 1.8 and so on up to 9.8 s. The run is 11.6 s long, which leaves time
        // after the last one for the row to settle.
        for (int k = 0; k < kTaps; ++k) append(events, tap(1.0 + 0.8 * k, arrow));
        auto sim = simulate({{"scene", "Menu"},
                             {"seconds", 1.0 + 0.8 * kTaps + 1},
                             {"screen", {s.w, s.h}},
                             {"settings", kEnglish},
                             {"events", events}},
                            content.root());
        ASSERT_TRUE(sim);
        while (sim->clock() < 0.9) sim->step();
        // The clock stands just before the first tap at 1.0 s, so the first page is still
        // untouched here.
        Scene& scene = sim->engine().scene();
        const Box screen{0, 0, float(s.w), float(s.h)};
        expectWholeAndApart(scene, screen);
        Entity* left = scene.find("Canvas/ArrowLeft");
        Entity* right = scene.find("Canvas/ArrowRight");
        EXPECT_FALSE(left->activeSelf()) << "at the first page";
        ASSERT_TRUE(right->activeSelf());
        // Collected over all the looks: a game need not be whole on every page, only on at least
        // one.
        std::vector<bool> seenWhole(20, false);
        const Box window = screenBox(*scene.find("Canvas/Games"));
        auto look = [&] {
            for (int i = 0; i < 20; ++i) {
                Entity* g = scene.find("Canvas/Games/Row/Game" + std::to_string(i));
                const Box b = screenBox(*g);
                // A game cut by the window's edge is passed over, as another page has to show it
                // whole.
                if (!inside(b, window)) continue;
                seenWhole[size_t(i)] = true;
                // What shows whole is what a tap at its centre reaches.
                Entity* hit = raycastElement(scene, {(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2});
                // The ray may meet a picture or a label inside the button, so a descendant counts
                // as the button. Anything else means that something lies on top of it.
                EXPECT_TRUE(hit && (hit == g || hit->isDescendantOf(*g))) << "Game" << i;
            }
        };
        // The first page is looked at before any tap, since the first tap may move its games out
        // of the window.
        look();
        std::vector<float> offsets;
        for (int k = 0; k < kTaps; ++k) {
            while (sim->clock() < 1.0 + 0.8 * k + 0.7) sim->step();
            // The look comes 0.7 s after the press, when the row has had time to slide and the
            // next tap is still 0.1 s away. For the first tap that means 1.7 s, with the next at
            // 1.8 s.
            look();
            const float x = scene.find("Canvas/Games/Row")->get<UiRect>()->anchoredPosition().x;
            // Only a position more than half a unit from the last one is kept, so a tap that
            // leaves the row where it is adds nothing.
            if (offsets.empty() || std::abs(offsets.back() - x) > 0.5f) offsets.push_back(x);
        }
        EXPECT_FALSE(right->activeSelf()) << "the last page";
        EXPECT_TRUE(left->activeSelf());
        for (int i = 0; i < 20; ++i)
            EXPECT_TRUE(seenWhole[size_t(i)]) << "Game" << i << " never whole";
        EXPECT_GE(offsets.size(), 2u);
        // Fewer stops than taps means that at least one tap did not move the row. If it slid on
        // past its end, each tap would add a stop and there would be 12.
        EXPECT_LT(offsets.size(), size_t(kTaps)) << "the row stops at its last button";
    }
}

// The finished buttons of the games still to come (docs/menu-buttons.json), added to the menu as
// docs/menu.md says: the menu loads, each finds its picture and voices, and a tap opens its game.
TEST(MenuLayout, TheReadyMadeButtonsOfTheComingGamesWorkWhenAdded) {
    const json ready = json::parse(
        std::ifstream(std::filesystem::path(PIMPO_SOURCE_DIR) / "docs/menu-buttons.json"));
    const std::vector<std::string> expected{
        "Playground",   "Feeding",         "Lollipops",    "Decorating",
        "WallPainting", "ToothBrushing",   "GermCatching", "Fishing",
        "DressingUp",   "CollectingFruit", "HideAndSeek",  "Wires",
        "LineDrawing",  "FruitSlicing",    "RevealMask",   "CarRunner"};
    std::vector<std::string> names;
    for (const json& b : ready["blocks"]) names.push_back(b["name"]);
    // The list must match in names and in order. It stops the test here, because the scenes, files
    // and buttons below are all built from these names.
    ASSERT_EQ(names, expected);

    TempContent content;
    for (const char* dir : {"sprites", "sounds", "clips", "skeletons"})
        std::filesystem::create_directory_symlink(repoContent() / dir, content.root() / dir);
    json menu = json::parse(std::ifstream(repoContent() / "scenes/Menu.json"));
    json scenes = json::array({"scenes/Menu.json"});
    std::vector<std::string> added;
    // The buttons go into the row first and their names into `added`; the component's list is
    // extended from it afterwards. Both are needed for a new button to belong to the menu.
    for (json& e : menu["entities"]) {
        if (e["name"] != "Canvas") continue;
        for (json& c : e["children"]) {
            if (c["name"] != "Games") continue;
            // The games the shipped menu has already are kept as they are.
            json& row = c["children"][0]["children"];
            for (const json& b : ready["blocks"]) {
                // Looks through the row as it grows, so a name that is already there, shipped or
                // just added, is not added twice.
                const bool shipped = std::any_of(row.begin(), row.end(), [&](const json& r) {
                    return r["name"] == b["name"];
                });
                if (shipped) continue;
                row.push_back(b);
                added.push_back(b["name"]);
            }
        }
        for (json& c : e["components"]) {
            if (c["type"] != "MainMenu") continue;
            for (const std::string& n : added) c["btns"].push_back("Canvas/Games/Row/" + n);
        }
    }
    content.write("scenes/Menu.json", menu);
    // Goes through all the names and not just the added ones, so a game that has already shipped
    // still gets a scene to open and has its files checked.
    for (const std::string& n : names) {
        content.write("scenes/" + n + ".json", {{"entities", {{{"name", "In" + n}}}}});
        scenes.push_back("scenes/" + n + ".json");
        std::string lower = n;
        std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
        // The files are looked for in the repository itself, under the lower-case name:
        // ToothBrushing needs icon_toothbrushing.png and a toothbrushing.wav in each of the five
        // language folders.
        EXPECT_TRUE(
            std::filesystem::exists(repoContent() / ("sprites/menu/icon_" + lower + ".png")))
            << n;
        for (const char* lang : {"en", "ru", "sp", "it", "de"})
            EXPECT_TRUE(std::filesystem::exists(repoContent() / "sounds" / lang / (lower + ".wav")))
                << n << " " << lang;
    }
    // Written after the loop, when `scenes` holds the menu and every game's scene.
    content.write("build.json", {{"scenes", scenes}});

    // The last one is on the last page: page there and tap it.
    auto probe =
        simulate({{"scene", "Menu"}, {"seconds", 30}, {"settings", kEnglish}}, content.root());
    ASSERT_TRUE(probe);
    probe->step();
    Scene& first = probe->engine().scene();
    MenuRow* row = first.find("Canvas/Games")->get<MenuRow>();
    ASSERT_TRUE(row);
    // Pages until the right arrow hides, which marks the end of the row. The limit of 10 ends the
    // loop even if the arrow never goes. The 30 frames after each call let the row slide before
    // the arrow is read again.
    for (int page = 0; page < 10 && first.find("Canvas/ArrowRight")->activeSelf(); ++page) {
        row->Next();
        for (int i = 0; i < 30; ++i) probe->step();
    }
    Entity* last = first.find("Canvas/Games/Row")->children().back();
    Entity* hit = raycastElement(first, *elementScreenCentre(*last));
    ASSERT_TRUE(hit);
    // The hit must be the button itself and not a child of it, so the paths are compared exactly.
    EXPECT_EQ(hit->path(), last->path());
    // Its tap, as the button runs it: the game loads behind the cover.
    const std::string game = last->name();
    // The game's name was copied beforehand because `last` belongs to the menu, which the new
    // scene replaces. After this call only the scene's name is read.
    last->get<Button>()->onClick.invoke();
    for (int i = 0; i < 90; ++i) probe->step();
    EXPECT_EQ(first.info().name, game);
}

// --- The start-up screen while it waits

TEST(StartScreenLook, TheShineAndTheKittenMoveWhileTheBarWaitsEmpty) {
    auto sim = simulate({{"seconds", 3}, {"settings", kEnglish}}, repoContent());
    ASSERT_TRUE(sim);
    std::vector<float> shineX, kittenY;
    while (sim->clock() < 1.9) {  // LoadingStart waits 2 s before it loads
        sim->step();
        Scene& scene = sim->engine().scene();
        // Leaving Start early would make the lookups below meaningless, so the scene and the empty
        // bar are confirmed on every frame before anything is recorded.
        ASSERT_EQ(scene.info().name, "Start");
        ASSERT_EQ(scene.find("Canvas/Bar")->get<Slider>()->value(), 0);
        shineX.push_back(scene.find("Canvas/Bar/Track/Shine")->get<UiRect>()->anchoredPosition().x);
        kittenY.push_back(scene.find("Canvas/Kitten")->localScale().y);
    }
    const auto [sLo, sHi] = std::minmax_element(shineX.begin(), shineX.end());
    const auto [kLo, kHi] = std::minmax_element(kittenY.begin(), kittenY.end());
    // The widest spread over all frames is measured, not the distance from first to last, so a
    // movement that returns to its starting point still counts.
    EXPECT_GT(*sHi - *sLo, 600) << "the shine sweeps the bar";
    EXPECT_GT(*kHi - *kLo, 0.05) << "the kitten bobs";
}

// --- Offscreen renders

class Drawn {
public:
    // Runs the menu to 0.8 s and draws it once. If the simulator or the offscreen target cannot be
    // made, it returns early with target_ still null, and ready() tells the test so. The other
    // methods may be used only when ready() is true.
    explicit Drawn(const json& settings) {
        sim_ = simulate({{"scene", "Menu"}, {"seconds", 5}, {"settings", settings}}, repoContent());
        auto t = OffscreenTarget::create(1280, 720);
        if (!sim_ || std::holds_alternative<std::string>(t)) return;
        target_ = std::move(std::get<std::unique_ptr<OffscreenTarget>>(t));
        while (sim_->clock() < 0.8) sim_->step();
        draw();
    }
    // Draws the scene as it stands, without advancing the clock, over the picture drawn before. A
    // change made to the scene by hand shows in region() only after this call.
    void draw() {
        Renderer(target_->renderer(), repoContent(), nullptr).draw(sim_->engine().scene());
    }
    bool ready() const { return target_ != nullptr; }
    Scene& scene() { return sim_->engine().scene(); }
    // Copies the pixels of the last drawing row by row. Edges are cut to whole pixels and the
    // right and lower limits are left out, so the same box gives the same number of pixels each
    // time, as difference() needs. The box must lie within the 1280 by 720 target.
    std::vector<Rgba> region(const Box& b) const {
        std::vector<Rgba> out;
        for (int y = int(b.y0); y < int(b.y1); ++y)
            for (int x = int(b.x0); x < int(b.x1); ++x) out.push_back(target_->pixel(x, y));
        return out;
    }

private:
    std::unique_ptr<Simulator> sim_;
    std::unique_ptr<OffscreenTarget> target_;
};

// The mean difference per colour channel, with alpha left out: 0 for equal pictures, up to 255.
// One pixel of (10, 20, 30) against (40, 20, 30) gives 30 / 3 = 10. Regions that are empty or of
// different sizes cannot be compared and count as 255.
double difference(const std::vector<Rgba>& a, const std::vector<Rgba>& b) {
    if (a.size() != b.size() || a.empty()) return 255;
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += std::abs(a[i].r - b[i].r) + std::abs(a[i].g - b[i].g) + std::abs(a[i].b - b[i].b);
    return sum / (3.0 * double(a.size()));
}

double difference(const std::vector<Rgba>& a, const std::vector<Rgba>& b);

// The titles of the start-up and loading screens sit on their own plaque: whatever the screen's
// shape crops of the kitchen, no jar or window shows through behind the letters.
TEST(MenuRender, StartAndLoadingTitlesShowNoSceneryBehindTheirLetters) {
    for (const char* scene : {"Start", "Loading"}) {
        for (const Shape& shape : kShapes) {
            SCOPED_TRACE(testing::Message() << scene << " " << shape.name);
            auto sim = simulate({{"scene", scene},
                                 {"seconds", 2},
                                 {"screen", {shape.w, shape.h}},
                                 {"settings", kEnglish}},
                                repoContent());
            ASSERT_TRUE(sim);
            while (sim->clock() < 1.0) sim->step();
            // The target has the size of the simulated screen, so the box measured from the scene
            // can be used directly as pixel positions.
            auto made = OffscreenTarget::create(shape.w, shape.h);
            ASSERT_TRUE(std::holds_alternative<std::unique_ptr<OffscreenTarget>>(made));
            auto& target = *std::get<std::unique_ptr<OffscreenTarget>>(made);
            Renderer renderer(target.renderer(), repoContent(), nullptr);
            Scene& sc = sim->engine().scene();
            Box b = screenBox(*sc.find("Canvas/TitlePlate"));
            // Trims the plate's border and keeps its middle: 5% of the width and 15% of the height
            // go from each side. A plate of 400 by 100 pixels leaves 360 by 70.
            const float mx = (b.x1 - b.x0) * 0.05f, my = (b.y1 - b.y0) * 0.15f;
            b = {b.x0 + mx, b.y0 + my, b.x1 - mx, b.y1 - my};
            auto region = [&] {
                std::vector<Rgba> out;
                for (int y = int(b.y0); y < int(b.y1); ++y)
                    for (int x = int(b.x0); x < int(b.x1); ++x) out.push_back(target.pixel(x, y));
                return out;
            };
            renderer.draw(sc);
            // Kept as a copy, because the second drawing goes over the same target. The simulator
            // is not stepped in between, so the background is the only thing that differs.
            const std::vector<Rgba> withKitchen = region();
            // The same frame without the kitchen behind: the title looks just the same.
            sc.find("Canvas/Background")->setActive(false);
            renderer.draw(sc);
            // Guards against a plate with hardly any area, whose comparison would say nothing
            // about the title.
            ASSERT_GT(withKitchen.size(), 1000u);
            EXPECT_LT(difference(withKitchen, region()), 0.5);
        }
    }
}

TEST(MenuRender, RussianAndGermanMenusDifferInTheirWordsAndFlagsAndShowRealLetters) {
    json russian = kEnglish, german = kEnglish;
    // The old language is cleared as the new one is set, so that only one key is 1.
    russian["EN"] = 0, russian["RU"] = 1;
    german["EN"] = 0, german["DE"] = 1;
    Drawn ru(russian), de(german);
    ASSERT_TRUE(ru.ready() && de.ready());
    // The boxes are measured in the Russian menu and used for both pictures, so the same pixels
    // are compared.
    const Box flag = screenBox(*ru.scene().find("Canvas/Language"));
    const Box plaque = screenBox(*ru.scene().find("Canvas/Title"));
    EXPECT_GT(difference(ru.region(flag), de.region(flag)), 30) << "the language button";
    EXPECT_LT(difference(ru.region(plaque), de.region(plaque)), 1)
        << "the name of the game is the same in every language";
    for (const char* label : {"Canvas/Title/Subtitle", "Canvas/Bubble/Greeting"}) {
        SCOPED_TRACE(label);
        const Box words = screenBox(*ru.scene().find(label));
        EXPECT_GT(difference(ru.region(words), de.region(words)), 5);
        // Letters the font lacks would show as boxes; the words do not look like them.
        for (Drawn* d : {&ru, &de}) {
            // Taken before the text is swapped, while the last drawing still shows this label's
            // real words.
            const std::vector<Rgba> real = d->region(words);
            Text* text = d->scene().find(label)->get<Text>();
            const std::string shown = text->text;
            text->text = "一二三四五六七八";
            d->draw();  // the Language script would write the text back at the next frame
            EXPECT_GT(difference(real, d->region(words)), 5) << shown;
            // The string is put back but not drawn again. The next label can still be read from
            // this picture, since its own text was not changed when it was drawn.
            text->text = shown;
        }
    }
}

}  // namespace
}  // namespace pimpo::test
