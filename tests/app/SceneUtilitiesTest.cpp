// Scene utilities: stored-value conditions, the countdown label, typewriter text, the frame-rate
// label and the XML layout action (with the files it must refuse).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/CountWithText.h"
#include "app/DialogueSystem.h"
#include "app/FpsShow.h"
#include "app/LoadXML.h"
#include "app/PrefsEvents.h"
#include "platform/io/SettingsStore.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MediaSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/SimFixture.h"

namespace pimpo::test {
namespace {

// Runs small scene Scripts in a bare scene, with frames of a chosen length stepped by hand so that
// times and counts are exact. Components are configured first and attached second, their events
// are wired to counting probes, and the log is drained to see what was reported. Settings live in
// memory and files in a temporary content folder. The XML tests build on the same fixture and call
// the loader directly, without running frames.
constexpr float kFrame = 1.0f / 60;

class SceneUtilitiesTest : public SceneTest {
protected:
    SceneUtilitiesTest() {
        // The context gets a plain pointer; the fixture keeps ownership of the store. It is set
        // before a test attaches any component that reads settings.
        scene.context().settings = store.get();
        scene.addSystem(std::make_unique<MediaSystem>(content.root(), &log));
        counter = addProbe(scene.createEntity("Counter"), "count");
    }
    // Each call makes a new list bound to the same counter, so the calls of all Scripts given one
    // add up.
    EventList op() {
        EventList l;
        bind(l, *counter, "Op");
        return l;
    }
    // A component configured before it is attached, as a scene file would have it.
    template <class T>
    T* add(Entity* e, const std::function<void(T&)>& configure) {
        // Attaching can already run a component's awake code, so the fields must be set before the
        // scene takes it over. The returned pointer stays usable because ownership moves, not the
        // object.
        std::unique_ptr<Component> c = typeInfoOf<T>().create();
        auto* t = static_cast<T*>(c.get());
        configure(*t);
        scene.addComponent(*e, std::move(c));
        return t;
    }
    Text* label(const char* name, std::string text) {
        Entity* e = scene.createEntity(name);
        auto* t = scene.addComponent<Text>(*e);
        t->text = std::move(text);
        return t;
    }

    TempContent content;
    std::unique_ptr<SettingsStore> store = SettingsStore::inMemory();
    Probe* counter;
};

TEST_F(SceneUtilitiesTest, PrefsEventsComparesTheStoredIntAtEachChosenMoment) {
    store->writeInt("stars", 3);
    struct Case {
        const char* key;
        int value;
        bool equal;
    };
    // A key that was never stored compares as 0: it equals 0 and differs from 1.
    for (const Case c : {Case{"missing", 0, true}, Case{"missing", 1, false},
                         Case{"stars", 3, true}, Case{"stars", 2, false}}) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
        Probe* yes = addProbe(scene.createEntity("Yes"), "yes");
        Probe* no = addProbe(scene.createEntity("No"), "no");
        Entity* e = scene.createEntity("Cond");
        add<PrefsEvents>(e, [&](PrefsEvents& p) {
            p.prefsName = c.key;
            p.prefsValue = c.value;
            p.onAwake = true;
            bind(p.equals, *yes, "Op");
            bind(p.notEqual, *no, "Op");
        });
        EXPECT_EQ(yes->calls + no->calls, 1) << "awake tests once, at creation";
        EXPECT_EQ(yes->calls, c.equal ? 1 : 0);
        // Only onAwake is set here, so later frames must not test again.
        frames(3, kFrame);
        EXPECT_EQ(yes->calls + no->calls, 1);
        for (Entity* x : {e, &yes->entity(), &no->entity()}) scene.destroy(x);
        frames(1, kFrame);
    }
    // start tests once before the first frame, update in every frame.
    Entity* e = scene.createEntity("Cond");
    auto* p = add<PrefsEvents>(e, [&](PrefsEvents& p) {
        p.prefsName = "stars";
        p.prefsValue = 3;
        p.onStart = true;
        p.onUpdate = true;
        p.equals = op();
    });
    // With onAwake unset, attaching alone fires nothing.
    EXPECT_EQ(counter->calls, 0);
    frames(3, kFrame);
    // One call from start and one from each of the 3 frames make 4.
    EXPECT_EQ(counter->calls, 4);
    p->DeletePrefs();
    EXPECT_FALSE(store->contains("stars"));
}

TEST_F(SceneUtilitiesTest, CountdownShowsThreeTwoOneThenFiresItsEndOnce) {
    std::filesystem::create_directories(content.root() / "sounds");
    // The media system reads from the temporary folder, so the clip has to be copied there.
    std::filesystem::copy_file(repoContent() / "sounds/tap.wav", content.root() / "sounds/t.wav");
    Text* txt = label("Count", "go");
    Entity* tick = scene.createEntity("Tick");
    auto* audio = add<AudioSource>(tick, [](AudioSource& a) {
        a.clip = "sounds/t.wav";
        // With no playing on awake, the first sound heard below comes from the countdown.
        a.playOnAwake = false;
    });
    auto* count = add<CountWithText>(scene.createEntity("Counter3"), [&](CountWithText& c) {
        c.play = true;
        c.txt = Ref<Text>(txt);
        c.count = 3;
        c.enableAudio = true;
        c.audio = Ref<AudioSource>(audio);
        c.endEvent = op();
    });
    // Turns false when the component is gone, which the plain pointer could not tell.
    const Ref<CountWithText> ref(count);
    std::vector<std::pair<std::string, double>> shown;  // each new label text and when
    double firstTick = -1;
    // 240 frames are 4 s, one more than the countdown from 3 needs, so a second end event or a
    // further label would show.
    for (int i = 0; i < 60 * 4; ++i) {
        scene.frame(kFrame);
        if (shown.empty() || shown.back().first != txt->text)
            shown.emplace_back(txt->text, scene.time().time);
        if (firstTick < 0 && audio->isPlaying()) firstTick = scene.time().time;
    }
    // Three entries also prove that "go" was replaced in the first frame and that the label stays
    // at "1" after the end.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].first, "3");
    EXPECT_EQ(shown[1].first, "2");
    EXPECT_EQ(shown[2].first, "1");
    // The tolerance of 0.02 s is just over one frame of 1/60 s.
    EXPECT_NEAR(shown[1].second, 1.0, 0.02);
    EXPECT_NEAR(shown[2].second, 2.0, 0.02);
    EXPECT_EQ(counter->calls, 1);
    EXPECT_FALSE(ref) << "the Script leaves its entity at the end";
    EXPECT_NEAR(firstTick, 0.2, 0.02);
}

TEST_F(SceneUtilitiesTest, CountdownWaitsForPlayAndSurvivesAMissingLabel) {
    Text* txt = label("Count", "ready");
    auto* c = add<CountWithText>(scene.createEntity("C"), [&](CountWithText& c) {
        c.txt = Ref<Text>(txt);
        c.count = 3;
        c.endEvent = op();
    });
    // Shares the counter with the waiting countdown, so a count of 0 covers both.
    add<CountWithText>(scene.createEntity("NoLabel"), [&](CountWithText& c) {
        c.play = true;
        c.count = 3;
        c.endEvent = op();
    });
    // Drops what was logged during setup, so that only lines from the frames are counted.
    take();
    frames(60 * 4, kFrame);
    EXPECT_EQ(txt->text, "ready");
    EXPECT_EQ(counter->calls, 0);
    const Lines lines = take();
    // One line in 240 frames: the missing label is reported once, not in every frame.
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& l) { return l.find("no label") != std::string::npos; }),
        1);
    // The 4 s spent waiting are not counted: once started, it begins at 3.
    c->play = true;
    frames(2, kFrame);
    EXPECT_EQ(txt->text, "3");
}

TEST_F(SceneUtilitiesTest, DialogueTypesOneCharacterPerInterval) {
    struct Case {
        std::string text;
        float time;
        std::vector<std::string> steps;  // the label every 0.2 s from the first frame
    };
    // The time covers the whole text: 2 s over 10 characters and 0.8 s over 4 both give 0.2 s
    // each. Cyrillic letters take two bytes in UTF-8, so stepping by bytes would cut them in half.
    // The repeated last entry shows that a finished text stays.
    const Case cases[] = {
        {"abcdefghij",
         2,
         {"a", "ab", "abc", "abcd", "abcde", "abcdef", "abcdefg", "abcdefgh", "abcdefghi",
          "abcdefghij", "abcdefghij"}},
        {"Мяу!", 0.8f, {"М", "Мя", "Мяу", "Мяу!", "Мяу!"}},
        {"", 2, {"", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Entity* e = scene.createEntity("Bubble");
        auto* t = scene.addComponent<Text>(*e);
        // The full text must be in the label before the Script is attached, since that is when it
        // is emptied.
        t->text = c.text;
        add<DialogueSystem>(e, [&](DialogueSystem& d) { d.time = c.time; });
        EXPECT_EQ(t->text, "") << "emptied when created";
        std::vector<std::string> seen;
        // The first character appears in the first frame; after that, 4 frames of 0.05 s make one
        // interval.
        frames(1, 0.05f);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            seen.push_back(t->text);
            frames(4, 0.05f);
        }
        EXPECT_EQ(seen, c.steps);
        scene.destroy(e);
        frames(1, 0.05f);
    }
}

TEST_F(SceneUtilitiesTest, FpsSettlesOnTheSteadyRate) {
    // Starts from zero, from one second a frame and from the exact value; all must end at the same
    // label.
    for (float from : {0.0f, 1.0f, 1.0f / 30}) {
        SCOPED_TRACE(from);
        Text* txt = label("Fps", "");
        Entity* e = scene.createEntity("FpsShow");
        add<FpsShow>(e, [&](FpsShow& f) {
            f.fpsText = Ref<Text>(txt);
            f.deltaTime = from;
        });
        // 200 frames of 1/30 s give it about 6.7 s to settle.
        frames(200, 1.0f / 30);
        EXPECT_EQ(txt->text, "30");
        scene.destroy(e);
    }
}

// Gives the element a known name, position (7, 8) and an empty sprite, the state that a refused
// file must leave untouched.
class LoadXmlTest : public SceneUtilitiesTest {
protected:
    LoadXmlTest() {
        std::filesystem::create_directories(content.root() / "sprites");
        // The layouts name the picture "kitten", so an image file of that name has to exist in the
        // temporary folder.
        std::filesystem::copy_file(repoContent() / "sprites/check.png",
                                   content.root() / "sprites/kitten.png");
        element = scene.createEntity("Picture");
        rect = scene.addComponent<UiRect>(*element);
        rect->setAnchoredPosition({7, 8});
        image = scene.addComponent<Image>(*element);
        loader = scene.addComponent<LoadXML>(*element);
        take();
    }
    // Rewrites the same file on each call, so a second run in one test reads the new layout on top
    // of the first one's results.
    void run(const std::string& xml) {
        content.writeText("layouts/l.xml", xml);
        loader->path = "layouts/l.xml";
        loader->LoadXml();
    }
    Entity* element;
    UiRect* rect;
    Image* image;
    LoadXML* loader;
};

TEST_F(LoadXmlTest, NamesPicturesAndPlacesTheElement) {
    run("<?xml version=\"1.0\"?>\n<Layout>\n  <Image sprite=\"kitten\"/>\n"
        "  <Position x=\" 120.5 \" y=\"-40\"/>\n</Layout>\n");
    EXPECT_EQ(element->name(), "kitten");
    EXPECT_EQ(image->sprite, "sprites/kitten.png");
    EXPECT_EQ(rect->anchoredPosition(), (Vec2{120.5f, -40}));
    EXPECT_TRUE(take().empty());

    // The later Position wins: x becomes 3, and its absent y gives 0 rather than keeping the
    // earlier -40.
    run("<Layout><Position x=\"abc\" y=\"12px\"/><Position x=\"3\"/></Layout>");
    EXPECT_EQ(rect->anchoredPosition(), (Vec2{3, 0})) << "what does not parse counts as 0";
}

TEST_F(LoadXmlTest, BadFilesChangeNothingAndNameFileLineAndCause) {
    struct Case {
        const char* name;
        std::string xml;  // empty: no file at all
        const char* cause;
    };
    // Expanded, lol3 would be 10 times 10 copies of "lol", 300 characters; the expected message
    // refuses the declaration itself.
    const std::string bomb =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY lol \"lol\">\n"
        " <!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
        " <!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">\n"
        "]>\n<Layout><Image sprite=\"&lol3;\"/></Layout>\n";
    const Case cases[] = {
        {"missing", "", "no such file"},
        {"not XML", "{\"Image\": \"kitten\"}", "line 1:"},
        {"unclosed", "<Layout>\n<Image sprite=\"kitten\"/>\n<Position x=\"1\">\n</Layout>",
         "line 4:"},
        {"bomb", bomb, "a document type declaration is not allowed"},
        {"outside entity",
         "<!DOCTYPE l [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><Layout><Image "
         "sprite=\"&e;\"/></Layout>",
         "line 1:"},
        {"empty sprite", "<Layout><Position x=\"5\"/><Image sprite=\"\"/></Layout>",
         "needs a \"sprite\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.xml.empty()) {
            // This path is never written; run() would create the file.
            loader->path = "layouts/none.xml";
            loader->LoadXml();
        } else {
            run(c.xml);
        }
        // All cases share one element, so a change made by one would also fail those after it.
        EXPECT_EQ(element->name(), "Picture");
        EXPECT_EQ(image->sprite, "");
        EXPECT_EQ(rect->anchoredPosition(), (Vec2{7, 8}));
        const Lines lines = take();
        // Each refusal logs exactly one line, which must hold both the cause and the file's name.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.cause), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(".xml"), std::string::npos) << lines[0];
    }
}

}  // namespace
}  // namespace pimpo::test
