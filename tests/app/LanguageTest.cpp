// Texts, pictures, EventLists and voice clips following the five language keys, through the
// simulator on a small scene; and the content check of localised lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/SettingsKeys.h"
#include "game/Registration.h"
#include "platform/core/Registry.h"
#include "platform/io/ContentCheck.h"
#include "platform/io/SettingsStore.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/media/MediaFixture.h"
#include "tests/support/SimFixture.h"

namespace pimpo::test {
namespace {

using nlohmann::json;

// These arrays share one index, the language number used throughout: 0 English, 1 Russian, 2
// Spanish, 3 Italian, 4 German. keysFor indexes keys::languages by the same number, so reordering
// one side alone would compare the wrong languages.
const char* kTexts[] = {"Hello", "Привет", "Hola", "Ciao", "Hallo"};
const char* kCodes[] = {"en", "ru", "sp", "it", "de"};
const char* kTextFields[] = {"English", "Russian", "Spain", "Italian", "Deutsch"};
const char* kEventFields[] = {"englishEvent", "russianEvent", "spainEvent", "italianEvent",
                              "deutschEvent"};
const char* kClipFields[] = {"clipEnglish", "clipRussian", "clipSpain", "clipItalian",
                             "clipDeutsch"};

// A label whose EventLists change its picture and count their calls on a one-shot source.
json localisedLabel() {
    json language{{"type", "Language"}};
    // Each list gets two bindings, one with a visible effect and one that counts. For Russian
    // these are ChangeSprite with sprites/ru.png and PlayOneShot on Count/ru, so the one-shots
    // started there equal the number of times russianEvent fired.
    for (int i = 0; i < 5; ++i) {
        language[kTextFields[i]] = kTexts[i];
        language[kEventFields[i]] = {{{"target", "Label"},
                                      {"call", "Language.ChangeSprite"},
                                      {"argument", std::string("sprites/") + kCodes[i] + ".png"}},
                                     {{"target", std::string("Count/") + kCodes[i]},
                                      {"call", "AudioSource.PlayOneShot"},
                                      {"argument", 1}}};
    }
    return {{"name", "Label"},
            {"components",
             {{{"type", "UiRect"}},
              {{"type", "Text"}, {"text", "as authored"}},
              {{"type", "Image"}, {"sprite", "sprites/authored.png"}},
              language}}};
}

json voice(bool useDefault, const json& clips) {
    json a{{"type", "AudioChangeByLanguage"}, {"useDefaultClip", useDefault}};
    a.update(clips);
    return {{"name", "Voice"},
            {"components",
             {{{"type", "AudioSource"}, {"clip", "sounds/configured.wav"}, {"playOnAwake", false}},
              a}}};
}

// Writes a game of one scene: a label with all five languages, one counting source per language,
// and a voice whose clips a test can override.
class LanguageContent : public TempContent {
public:
    explicit LanguageContent(const json& voiceClips = json::object(), bool useDefault = true) {
        write("build.json", {{"scenes", {"scenes/Words.json"}}});
        // Real files, so that the log holds only what the Scripts say.
        for (const char* name : {"configured", "default", "en", "ru", "sp", "it", "de"})
            writeText(std::string("sounds/") + name + ".wav", silentWav(2205));
        json counters = json::array();
        // The counters are named by language code under Count, which is where the paths Count/en
        // to Count/de in the label's lists lead.
        for (const char* c : kCodes) {
            json source{
                {"type", "AudioSource"}, {"clip", "sounds/configured.wav"}, {"playOnAwake", false}};
            counters.push_back({{"name", c}, {"components", json::array({source})}});
        }
        json clips{{"defaultClip", "sounds/default.wav"}};
        for (int i = 0; i < 5; ++i)
            clips[kClipFields[i]] = std::string("sounds/") + kCodes[i] + ".wav";
        // Merged last so that a test's values win: a case that passes clipDeutsch changes that
        // field alone and keeps the other four clips and defaultClip.
        clips.update(voiceClips);
        write("scenes/Words.json", {{"entities",
                                     {{{"name", "Canvas"},
                                       {"components", {{{"type", "Canvas"}}, {{"type", "UiRect"}}}},
                                       {"children", {localisedLabel()}}},
                                      {{"name", "Count"}, {"children", counters}},
                                      voice(useDefault, clips)}}});
        // The label sits under the canvas; its EventLists name it by its path.
        json scene = json::parse(readBack("scenes/Words.json"));
        // components[3] is the Language component, after UiRect, Text and Image, so a component
        // added before it in localisedLabel would break this index. The text fields are skipped
        // because they are not arrays. In each list only the first binding aims at the label; the
        // second already has its full path under Count.
        for (auto& e : scene["entities"][0]["children"][0]["components"][3].items()) {
            if (!e.value().is_array()) continue;
            e.value()[0]["target"] = "Canvas/Label";
        }
        write("scenes/Words.json", scene);
    }

private:
    std::string readBack(const std::string& relative) const {
        std::ifstream in(root() / relative);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

// Sets the chosen language's key to 1 and the others to 0. A number outside 0 to 4, such as -1,
// leaves all five at 0.
json keysFor(int chosen) {
    json s = json::object();
    for (int i = 0; i < 5; ++i) s[std::string(keys::languages[size_t(i)])] = i == chosen ? 1 : 0;
    return s;
}

// One simulated run of the Words scene with its own content. content is declared before sim, so it
// is built first, since simulate needs its root, and destroyed last, after the simulator that was
// given that root.
struct WordsRun {
    explicit WordsRun(json settings, const json& voiceClips = json::object(),
                      bool useDefault = true)
        : content(voiceClips, useDefault) {
        sim = simulate({{"seconds", 10}, {"settings", std::move(settings)}}, content.root());
    }
    Scene& scene() { return sim->engine().scene(); }
    std::string text() { return scene().find("Canvas/Label")->get<Text>()->text; }
    std::string sprite() { return scene().find("Canvas/Label")->get<Image>()->sprite; }
    std::string clip() { return scene().find("Voice")->get<AudioSource>()->clip; }
    // How often the language's EventList has fired so far, read from the one-shot count of its
    // Count entity.
    int fired(int language) {
        return scene()
            .find(std::string("Count/") + kCodes[language])
            ->get<AudioSource>()
            ->oneShotsStarted();
    }

    LanguageContent content;
    std::unique_ptr<Simulator> sim;
};

TEST(Language, EachKeyShowsItsTextAndPictureAndFiresItsListEveryFrame) {
    for (int lang = 0; lang < 5; ++lang) {
        SCOPED_TRACE(kTexts[lang]);
        WordsRun r(keysFor(lang));
        ASSERT_TRUE(r.sim);
        for (int i = 0; i < 3; ++i) r.sim->step();
        EXPECT_EQ(r.text(), kTexts[lang]);
        EXPECT_EQ(r.sprite(), std::string("sprites/") + kCodes[lang] + ".png");
        for (int other = 0; other < 5; ++other)
            EXPECT_EQ(r.fired(other), other == lang ? 3 : 0) << kCodes[other];
        EXPECT_EQ(r.clip(), std::string("sounds/") + kCodes[lang] + ".wav");
        EXPECT_TRUE(eventsOf(r.sim->trace(), "log").empty());
    }
}

TEST(Language, AChangeMidSceneShowsOnTheNextFrameWhileTheVoiceKeepsItsCreationClip) {
    WordsRun r(keysFor(0));
    ASSERT_TRUE(r.sim);
    r.sim->step();
    ASSERT_EQ(r.text(), "Hello");
    // i == 1 is stored as 1 for Russian and 0 for the rest, which moves the choice from English to
    // Russian while the scene runs.
    for (int i = 0; i < 5; ++i)
        r.sim->engine().settings().writeInt(keys::languages[size_t(i)], i == 1);
    r.sim->step();
    EXPECT_EQ(r.text(), "Привет");
    EXPECT_EQ(r.sprite(), "sprites/ru.png");
    // One frame ran under each language, so each list has fired once; an English list still firing
    // after the change would show 2.
    EXPECT_EQ(r.fired(0), 1);
    EXPECT_EQ(r.fired(1), 1);
    EXPECT_EQ(r.clip(), "sounds/en.wav") << "chosen once, when its entity is created";
}

TEST(Language, VoiceClipsByLanguageWithTheDefaultAndWithTheSwapOff) {
    struct Case {
        const char* name;
        int language;
        json clips;
        bool useDefault;
        const char* expected;
    };
    // The first two cases have the swap on: the language's own clip is taken, or defaultClip when
    // that clip is lacking. With the swap off the source keeps its configured clip, whether or not
    // the language has one.
    const Case cases[] = {
        {"Russian", 1, json::object(), true, "sounds/ru.wav"},
        {"German without its clip", 4, {{"clipDeutsch", ""}}, true, "sounds/default.wav"},
        {"swap off", 4, {{"clipDeutsch", ""}}, false, "sounds/configured.wav"},
        {"swap off with a clip", 2, json::object(), false, "sounds/configured.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WordsRun r(keysFor(c.language), c.clips, c.useDefault);
        ASSERT_TRUE(r.sim);
        r.sim->step();
        EXPECT_EQ(r.clip(), c.expected);
    }
}

TEST(Language, EveryKeyAtOneIsAppliedInTurnAndNoneAtOneChangesNothing) {
    struct Case {
        const char* name;
        json settings;
        std::vector<int> applied;  // in the order EN, RU, SP, IT, DE; the last one stays
        json clips = json::object();
        const char* clip = nullptr;  // nullptr: the last applied language's own clip
    };
    // A key counts only at exactly 1: a 5 or a 2 applies nothing. Keys at 1 are applied in the
    // fixed order of the arrays, so with RU and DE set both lists fire in each frame and the
    // German text is the one that remains.
    const Case cases[] = {
        {"no key at all", json::object(), {}},
        {"all five 0", keysFor(-1), {}},
        {"only a 5", {{"DE", 5}}, {}},
        {"Italian as 2, Spanish as 1", {{"IT", 2}, {"SP", 1}}, {2}},
        {"Russian and German", {{"RU", 1}, {"DE", 1}}, {1, 4}},
        {"all five", {{"EN", 1}, {"RU", 1}, {"SP", 1}, {"IT", 1}, {"DE", 1}}, {0, 1, 2, 3, 4}},
        {"English and German without its clip",
         {{"EN", 1}, {"DE", 1}},
         {0, 4},
         {{"clipDeutsch", ""}},
         "sounds/default.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WordsRun r(c.settings, c.clips);
        ASSERT_TRUE(r.sim);
        // Thirty frames show that the lists go on firing and the result stays the same: each
        // applied list ends at 30.
        for (int i = 0; i < 30; ++i) r.sim->step();
        const bool any = !c.applied.empty();
        const std::string last = any ? kCodes[c.applied.back()] : "";
        EXPECT_EQ(r.text(), any ? kTexts[c.applied.back()] : "as authored");
        EXPECT_EQ(r.sprite(), any ? "sprites/" + last + ".png" : "sprites/authored.png");
        for (int lang = 0; lang < 5; ++lang) {
            const bool applied =
                std::find(c.applied.begin(), c.applied.end(), lang) != c.applied.end();
            EXPECT_EQ(r.fired(lang), applied ? 30 : 0) << kCodes[lang];
        }
        // A case's own clip wins, then the last applied language's clip; with nothing applied the
        // source keeps the configured one, even though a defaultClip exists.
        const std::string clip = c.clip ? c.clip
                                 : any  ? "sounds/" + last + ".wav"
                                        : "sounds/configured.wav";
        EXPECT_EQ(r.clip(), clip);
        EXPECT_TRUE(eventsOf(r.sim->trace(), "log").empty());
        EXPECT_TRUE(eventsOf(r.sim->trace(), "settings").empty()) << "stored state is left as is";
    }
}

TEST(LanguageCheck, AMissingOrShorterLocalisedEntryIsReportedWhereItLacks) {
    // defaultClip is overridden along with clipItalian, because the lacking clip is reported only
    // while there is no default to fall back on.
    LanguageContent content({{"clipItalian", ""}, {"defaultClip", ""}});
    json scene = json::parse(std::ifstream(content.root() / "scenes/Words.json"));
    json& language = scene["entities"][0]["children"][0]["components"][3];
    language["Spain"] = "";
    // Removes the second of the two bindings, so russianEvent has 1 against English's 2.
    language["russianEvent"].erase(1);
    content.write("scenes/Words.json", scene);

    Registry registry;
    registerAll(registry);
    std::vector<std::string> errors;
    // The language check's own findings (the test's files name pictures and clips it has not).
    for (const LoadError& e : checkContent(content.root(), registry)) {
        const std::string text = e.text();
        if (text.find("Language on") != std::string::npos ||
            text.find("AudioChangeByLanguage on") != std::string::npos)
            errors.push_back(text);
    }
    const std::string file = "scenes/Words.json";
    EXPECT_EQ(errors,
              (std::vector<std::string>{
                  file + ": /entities/0/children/0/components/3/Spain: Language on "
                         "\"Canvas/Label\": Spain is empty, while English has a text",
                  file + ": /entities/0/children/0/components/3/russianEvent: Language on "
                         "\"Canvas/Label\": russianEvent has 1 binding, englishEvent has 2 "
                         "bindings",
                  file + ": /entities/2/components/1/clipItalian: AudioChangeByLanguage on "
                         "\"Voice\": clipItalian is empty, while clipEnglish has a clip and "
                         "there is no defaultClip"}));
    // The scene still loads and plays.
    auto sim = simulate({{"frames", 3}, {"settings", keysFor(2)}}, content.root());
    ASSERT_TRUE(sim);
    sim->run();
    // keysFor(2) chose Spanish, so the run uses an entry the check reported. Its text is shown as
    // it stands, not replaced by the English or the authored one.
    EXPECT_EQ(sim->engine().scene().find("Canvas/Label")->get<Text>()->text, "");
}

}  // namespace
}  // namespace pimpo::test
