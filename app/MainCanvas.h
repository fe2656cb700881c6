#pragma once
// MainCanvas: the scene controller on the main interface canvas of every mini-game scene.
//  - endScene plays the closing steps (shine, sparkle, skeletal animation, then by their own
//    delays the check mark, the next canvas, the black cover, extra entities and removals). It
//    returns at once, may be called at any time after the scene started and again on every frame:
//    each call schedules its own copy of the delayed steps, nothing cancels earlier ones.
//  - The loading operations cover the screen in black after 0.5 s and start an asynchronous
//    load after 1 s, directly or through the loading screen; ReloadScene (and the R key) reload
//    the active scene at once.
//  - Small operations for scene bindings: sounds, particles, switching entities, pointer input,
//    trigger areas and TransformMove on and off, and the advert, privacy and rate-us keys.
// Every frame it applies "music_check" to the master volume; pausing the application clears
// "MainMenuAd", "rateus" and "later".
//
// Operation arguments can only be bool, int, float, string or an entity, so the operations that
// act on an audio source, particle system or image take the entity and use the first such
// component on it, and ChangeSprite takes the sprite's content path. A missing reference or
// component makes that one operation (or closing step) do nothing. Delays are seconds of scaled
// game time.
#include <string>
#include <vector>

#include "platform/core/Script.h"

namespace pimpo {

class ParticleSystem;
class AudioSource;

class MainCanvas : public Script {
public:
    std::string loadscene;  // internal: the scene LoadSceneAfterTime will load

    bool endSkeletalAnimation = false;
    EntityRef Skeletal;  // activated at the end
    bool enablecheckMark = false;
    EntityRef checkMark;
    float timeAfterLoadCheckMark = 0;
    bool enableNextCanvas = false;
    EntityRef nextCanv;  // the canvas that replaces this one
    float timeAfterLoadCanvas = 0;
    bool enableShine = false;
    Ref<ParticleSystem> shine;
    bool enableAudio = false;
    Ref<AudioSource> audioSparcle;  // its own clip is played once at volume scale 0.7
    bool enableBlackBg = false;
    EntityRef blackBgNextScene;  // the black cover shown before a scene change
    float timaAfterActive = 0;   // delay of the black cover at the end
    bool enableLoading = false;  // LoadSceneLoading writes "load"
    std::string LoadingScene;    // name or path of the loading-screen scene
    bool enableObjects = false;
    std::vector<EntityRef> activeObjects;
    float timeAfterLoadActiveObjects = 0;
    bool enableDestroy = false;
    float destroyTime = 0;
    std::vector<EntityRef> destroyObjects;

    void endScene();
    void MarkCheck();
    void NextCanvas();
    void ActiveObjects();
    void DestroyWhenEnd();
    void Destroy(EntityRef entity);              // removes it 0.1 s later
    void GameButtonAnimation(EntityRef entity);  // plays its ClipPlayer's clip
    void PlayAnimation(EntityRef entity);
    void LoadSceneAfterTime(std::string name);
    void LoadSceneLoading(std::string name);
    // Internal: registered only so that the delayed calls of this Script find them by name.
    void LoadSceneLoad();
    void LoadScene();
    void LoadSceneBgBlack();
    void ReloadScene();
    void ActiveEntity(EntityRef entity);
    void DeactiveEntity(EntityRef entity);
    void PlayParticle(EntityRef particles);  // at the anchored position of the selected element
    void PlayMusic(EntityRef source);
    void PlayMusicLoop(EntityRef source);
    void PlayOneShot(EntityRef source);
    void StopPlayMusic(EntityRef source);
    void OffRaycastTarget(EntityRef image);
    void OnRaycastTarget(EntityRef image);
    void OnBoxCollider(EntityRef entity);
    void OffBoxCollider(EntityRef entity);
    void ChangeSprite(std::string sprite);  // of the Image on this canvas's own entity
    void TransformMoveScriptOn(EntityRef entity);
    void TransformMoveScriptOff(EntityRef entity);
    void Accept();
    void OffAd();
    void OnAd();
    void MainMenuAdInterstitial();
    void RemoveAllPrefs();
    void RateUsPrefs();
    void RateUSLater();

    static void describe(TypeBuilder<MainCanvas>& t);

private:
    void update() override;
    void onApplicationPause(bool paused) override;
    void loadAsync(const std::string& name);
};

}  // namespace pimpo
