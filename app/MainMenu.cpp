/*
 * Runs a menu screen whose lasting choices live as integers in the settings store. awake() fills
 * in the language keys once, start() brings back outline colours and may schedule an advert, and
 * update() reads the music and language keys every frame and sets buttons and sprites from them. A
 * language operation only writes keys, so its effect reaches the screen through the next update().
 * Delayed steps are scheduled by operation name, and the scene to load waits in a field meanwhile.
 * With no settings store the wiggle timer still runs, while nothing is restored or saved.
 */
#include "app/MainMenu.h"

#include <array>

#include "app/LanguageKeys.h"
#include "app/SettingsKeys.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/io/SceneLoader.h"
#include "platform/io/SettingsStore.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ClipPlayer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/PointerEventSystem.h"
#include "platform/ui/UiRect.h"
#include "services/AdsManager.h"

namespace pimpo {

namespace {

constexpr float kAdDelay = 1.0f;
constexpr float kBlackCoverDelay = 0.5f;
// Must stay above kBlackCoverDelay: 1.0 - 0.5 leaves the cover half a second on screen before the
// load starts.
constexpr float kLoadDelay = 1.0f;
constexpr float kWiggleStep = 0.15f;  // seconds per rotation
// Degrees, one tween each: 5 steps of 0.15 s make a wiggle of 0.75 s. The closing 0 brings the
// button upright.
constexpr std::array<float, 5> kWiggleAngles{10, -10, 10, -10, 0};
constexpr const char* kPanelParameter = "choose_lang_panel";
constexpr int kPanelOpen = 1;
constexpr int kPanelClosed = 2;

void setActive(const EntityRef& ref, bool active) {
    if (Entity* e = ref.get()) e->setActive(active);
}

void setSprite(const EntityRef& ref, const std::string& sprite) {
    if (Entity* e = ref.get()) {
        if (Image* image = e->get<Image>()) image->sprite = sprite;
    }
}

}  // namespace

void MainMenu::describe(TypeBuilder<MainMenu>& t) {
    t.name("MainMenu")
        .field("blackBg", &MainMenu::blackBg)
        .field("blackBgNextScene", &MainMenu::blackBgNextScene)
        .internal("check_music_volume", &MainMenu::check_music_volume)
        .internal("loadscene", &MainMenu::loadscene)
        .field("music", &MainMenu::music)
        .field("musicOn", &MainMenu::musicOn)
        .field("musicOff", &MainMenu::musicOff)
        .field("green_button_bg", &MainMenu::green_button_bg)
        .field("blue_button_bg", &MainMenu::blue_button_bg)
        .field("Lang_Choose_Panel", &MainMenu::Lang_Choose_Panel)
        .field("ENG", &MainMenu::ENG)
        .field("RUS", &MainMenu::RUS)
        .field("SPA", &MainMenu::SPA)
        .field("ITA", &MainMenu::ITA)
        .field("DEU", &MainMenu::DEU)
        .field("Lang_button", &MainMenu::Lang_button)
        .field("en_icon", &MainMenu::en_icon)
        .field("ru_icon", &MainMenu::ru_icon)
        .field("sp_icon", &MainMenu::sp_icon)
        .field("it_icon", &MainMenu::it_icon)
        .field("de_icon", &MainMenu::de_icon)
        .field("selectedColor", &MainMenu::selectedColor)
        .field("btns", &MainMenu::btns)
        .field("time", &MainMenu::time)
        .internal("fixtimer", &MainMenu::fixtimer)
        .operation("Ad", &MainMenu::Ad)
        .operation("RotateAnim", &MainMenu::RotateAnim)
        .operation("GameButtonAnimation", &MainMenu::GameButtonAnimation)
        .operation("LoadSceneAfterTime", &MainMenu::LoadSceneAfterTime)
        // Internal: only this Script's own delayed calls run the next two.
        .operation("LoadScene", &MainMenu::LoadScene)
        .operation("LoadSceneBgBlack", &MainMenu::LoadSceneBgBlack)
        .operation("MusicOff", &MainMenu::MusicOff)
        .operation("MusicOn", &MainMenu::MusicOn)
        .operation("OpenLangChoose", &MainMenu::OpenLangChoose)
        .operation("CloseLangChoose", &MainMenu::CloseLangChoose)
        .operation("EN", &MainMenu::EN)
        .operation("RU", &MainMenu::RU)
        .operation("SP", &MainMenu::SP)
        .operation("IT", &MainMenu::IT)
        .operation("DE", &MainMenu::DE)
        .operation("Color", &MainMenu::Color);
}

// --- Hooks

void MainMenu::awake() {
    SettingsStore* settings = context().settings;
    Device* device = context().device;
    // Leaving here does not set the flag, so the next time the menu is created it tries again.
    if (settings == nullptr || device == nullptr) return;
    if (settings->readInt(keys::multiLanguage) == 1) return;
    writeLanguageKeys(*settings, languageKeyFor(device->language()));
    settings->writeInt(keys::multiLanguage, 1);
}

void MainMenu::start() {
    setActive(blackBg, true);
    // Saved before the first update() counts time down, since time holds both the period and what
    // is left of it.
    fixtimer = time;
    if (SettingsStore* s = context().settings) {
        for (const Ref<UiRect>& button : btns) {
            UiRect* rect = button.get();
            if (rect == nullptr) continue;
            const int stored = s->readInt(rect->entity().name());
            for (size_t j = 0; j < selectedColor.size(); ++j) {
                // A stored index that selectedColor lacks matches no j and leaves the outline as
                // it was: with three colours 2 is applied, 3 is not.
                if (stored != int(j)) continue;
                if (Outline* outline = rect->entity().get<Outline>())
                    outline->effectColor = selectedColor[j];
            }
        }
        if (s->readInt(keys::mainMenuAd) == 1) invoke("Ad", kAdDelay);
    }
}

void MainMenu::update() {
    // The field time hides Script's time(), hence the qualified call.
    time -= this->Script::time().deltaTime;
    if (time <= 0) {
        // Overshoot is dropped: with a period of 5, 0.01 left and a frame of 0.03, the timer
        // reaches -0.02 and goes back to 5. A period of 0 starts a wiggle on every frame.
        time = fixtimer;
        RotateAnim();
    }
    SettingsStore* s = context().settings;
    if (s == nullptr) return;
    const int musicCheck = s->readInt(keys::musicCheck);
    // Any value but 1 and 2 leaves both buttons as they were.
    if (musicCheck == 1) {
        setActive(musicOn, true);
        setActive(musicOff, false);
    } else if (musicCheck == 2) {
        setActive(musicOff, true);
        setActive(musicOn, false);
    }
    // Should several keys be 1, the last language visited wins, because showLanguage() sets every
    // sprite anew.
    forEachChosenLanguage(*s, [this](size_t language) { showLanguage(language); });
}

void MainMenu::showLanguage(size_t language) {
    // Both arrays follow the numbers EN() to DE() give choose(), 0 to 4, so a new language has to
    // take the same place in both, and language must be below their size.
    const std::array<const std::string*, 5> icons{&en_icon, &ru_icon, &sp_icon, &it_icon, &de_icon};
    const std::array<const EntityRef*, 5> panel{&ENG, &RUS, &SPA, &ITA, &DEU};
    setSprite(Lang_button, *icons[language]);
    for (size_t i = 0; i < panel.size(); ++i)
        setSprite(*panel[i], i == language ? green_button_bg : blue_button_bg);
}

// --- Operations

void MainMenu::Ad() {
    // The first AdsManager of the scene; it shows the interstitial only if one is loaded.
    const std::vector<AdsManager*> managers = scene().findAll<AdsManager>();
    if (!managers.empty()) managers.front()->Interstitial(0);
    debugLog("show");
}

void MainMenu::RotateAnim() {
    if (btns.empty() || context().random == nullptr) return;
    const int index = context().random->range(0, int(btns.size()));
    UiRect* rect = btns[size_t(index)].get();
    if (rect == nullptr || rect->entity().get<CanvasGroup>() != nullptr) return;
    const EntityRef button(&rect->entity());
    // Read before the tweens start, so each step keeps these x and y angles and turns only z,
    // which ends at 0 whatever it was before.
    const Vec3 euler = rect->entity().localEuler();
    TweenSequence wiggle = sequence(scene());
    for (float angle : kWiggleAngles)
        wiggle.append(rotate(button, {euler.x, euler.y, angle}, kWiggleStep, RotateMode::Fast));
}

void MainMenu::GameButtonAnimation(EntityRef entity) {
    if (Entity* e = entity.get()) {
        if (ClipPlayer* c = e->get<ClipPlayer>()) c->play();
    }
}

void MainMenu::LoadSceneAfterTime(std::string name) {
    // Kept in a field because the delayed LoadScene() takes no argument. A second call 0.4 s after
    // the first replaces the name, and the load due at 1 s already uses the new one.
    loadscene = std::move(name);
    invoke("LoadSceneBgBlack", kBlackCoverDelay);
    invoke("LoadScene", kLoadDelay);
}

void MainMenu::LoadScene() {
    // An unknown name gives index -1, which loads nothing: the black cover stays up.
    if (SceneLoader* l = context().loader) l->loadAsync(l->buildIndex(loadscene));
}

void MainMenu::LoadSceneBgBlack() {
    setActive(blackBgNextScene, true);
}

void MainMenu::MusicOff() {
    setActive(musicOn, true);
    setActive(musicOff, false);
    check_music_volume = 1;
    if (Entity* e = music.get()) {
        if (AudioSource* a = e->get<AudioSource>()) a->play();
    }
    // update() goes by this key, so if it still held 2 the next frame would switch the two buttons
    // back.
    if (SettingsStore* s = context().settings) s->writeInt(keys::musicCheck, 1);
}

void MainMenu::MusicOn() {
    setActive(musicOff, true);
    setActive(musicOn, false);
    check_music_volume = 2;
    if (Entity* e = music.get()) {
        if (AudioSource* a = e->get<AudioSource>()) a->pause();
    }
    if (SettingsStore* s = context().settings) s->writeInt(keys::musicCheck, 2);
}

void MainMenu::OpenLangChoose() {
    if (Animator* a = Lang_Choose_Panel.get()) a->setInteger(kPanelParameter, kPanelOpen);
}

void MainMenu::CloseLangChoose() {
    if (Animator* a = Lang_Choose_Panel.get()) a->setInteger(kPanelParameter, kPanelClosed);
}

void MainMenu::choose(int language) {
    if (SettingsStore* s = context().settings)
        writeLanguageKeys(*s, keys::languages[size_t(language)]);
}

void MainMenu::EN() {
    choose(0);
}
void MainMenu::RU() {
    choose(1);
}
void MainMenu::SP() {
    choose(2);
}
void MainMenu::IT() {
    choose(3);
}
void MainMenu::DE() {
    choose(4);
}

void MainMenu::Color(int index) {
    Entity* selected = selectedElement(scene()).get();
    if (selected == nullptr) return;
    // An index the list lacks colours nothing; stored, it restores nothing either.
    Outline* outline = selected->get<Outline>();
    if (outline && index >= 0 && index < int(selectedColor.size()))
        outline->effectColor = selectedColor[size_t(index)];
    // start() looks the index up by the same name, so choice buttons need distinct names that do
    // not change, and only those listed in btns get their colour back.
    if (SettingsStore* s = context().settings) s->writeInt(selected->name(), index);
}

}  // namespace pimpo
