#pragma once
// MainMenu: the Script of the main-menu scene.
//  - The first time the menu is ever created it sets the language keys from the device language
//    (its own flag "multiLanguage", independent of the start-up loader's).
//  - Before the first frame: shows `blackBg`, restores each choice button's outline colour from
//    the key named after the button's entity, and asks for an interstitial 1 s later while
//    "MainMenuAd" is 1.
//  - Every frame: counts the wiggle timer down (a random choice button wiggles every `time`
//    seconds), shows the music button of "music_check" and, for each language key at 1 (none:
//    nothing changes), that language's icon on `Lang_button` and on the panel's buttons.
//  - Operations bound in the scene: the music switch, the language panel (through the animator
//    parameter "choose_lang_panel": 1 open, 2 closed), the five languages, Color, loading a game
//    behind `blackBgNextScene`, and Ad.
// Durations are seconds of scaled game time; rotations degrees about the axis facing the viewer.
// A missing reference makes its one step do nothing.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/Script.h"

namespace pimpo {

class Animator;
class UiRect;

class MainMenu : public Script {
public:
    EntityRef blackBg;            // activated before the first frame; its own clip opens the scene
    EntityRef blackBgNextScene;   // activated 0.5 s after LoadSceneAfterTime
    int check_music_volume = 0;   // internal: 1 on, 2 off, as last set by a music operation
    std::string loadscene;        // internal: the scene LoadSceneAfterTime loads
    EntityRef music;              // its AudioSource plays the menu music
    EntityRef musicOn;            // the music button shown while music is on
    EntityRef musicOff;           // the one shown while music is off
    std::string green_button_bg;  // sprite of the chosen language's panel button
    std::string blue_button_bg;   // sprite of the other panel buttons
    Ref<Animator> Lang_Choose_Panel;
    EntityRef ENG, RUS, SPA, ITA, DEU;  // the panel's language buttons, each with an Image
    EntityRef Lang_button;              // opens the panel; its Image shows the language's icon
    std::string en_icon, ru_icon, sp_icon, it_icon, de_icon;  // sprites
    std::vector<pimpo::Color> selectedColor;  // outline colours of the choice buttons, by index
    std::vector<Ref<UiRect>> btns;            // the choice buttons
    float time = 0;                           // seconds left to the next wiggle; also the period
    float fixtimer = 0;                       // internal: the period, copied from `time`

    void Ad();          // asks the scene's AdsManager for an interstitial now; logs "show"
    void RotateAnim();  // wiggles one random choice button, unless it carries a CanvasGroup
    void GameButtonAnimation(EntityRef entity);  // plays the entity's ClipPlayer
    void LoadSceneAfterTime(std::string name);   // cover after 0.5 s, load after 1 s
    // Internal: registered only so that the delayed calls of this Script find them by name.
    void LoadScene();
    void LoadSceneBgBlack();
    void MusicOff();  // the music-off button's handler: music on
    void MusicOn();   // the music-on button's handler: music off
    void OpenLangChoose();
    void CloseLangChoose();
    void EN();
    void RU();
    void SP();
    void IT();
    void DE();
    // Colours the selected element's outline with selectedColor[index] and stores the index
    // under the element's entity name.
    void Color(int index);

    static void describe(TypeBuilder<MainMenu>& t);

private:
    void awake() override;
    void start() override;
    void update() override;
    void choose(int language);
    void showLanguage(size_t language);
};

}  // namespace pimpo
