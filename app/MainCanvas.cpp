/*
 * Offers scene event bindings a set of small operations, many of which take an entity reference
 * and do nothing when it or the wanted component is absent. endScene fans out into delayed calls,
 * each chosen by an enable flag. The scene-loading operations schedule a black cover and then a
 * load, with the target name waiting in a member until the load runs. Apart from the bindings,
 * update follows the music setting and the reload key, and the last group of operations records
 * choices in the settings store.
 */
#include "app/MainCanvas.h"

#include "app/LoadingRoutine.h"
#include "app/SettingsKeys.h"
#include "platform/core/InputState.h"
#include "platform/core/Scene.h"
#include "platform/io/SceneLoader.h"
#include "platform/io/SettingsStore.h"
#include "platform/media/AudioMixer.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ClipPlayer.h"
#include "platform/media/ParticleSystem.h"
#include "platform/physics/BoxTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventSystem.h"
#include "platform/ui/UiRect.h"
#include "sequencing/TransformMove.h"

namespace pimpo {

namespace {

// Shared by endScene and PlayOneShot, so a change here alters both.
constexpr float kSparkleVolumeScale = 0.7f;
constexpr float kBlackCoverDelay = 0.5f;  // seconds after a loading operation
constexpr float kLoadDelay = 1.0f;
// Seconds between a Destroy call and the removal of the entity.
constexpr float kRemovalDelay = 0.1f;

// Resolves the reference at the time of the call, so a target that is gone or was never assigned
// is passed over.
void setActive(const EntityRef& ref, bool active) {
    if (Entity* e = ref.get()) e->setActive(active);
}

// Gives nullptr both for a missing entity and for a missing component, so callers need a single
// test.
template <class T>
T* componentOf(const EntityRef& ref) {
    Entity* e = ref.get();
    return e ? e->get<T>() : nullptr;
}

// An audio source whose entity is active in the scene tree, or nullptr.
AudioSource* activeSource(const EntityRef& ref) {
    AudioSource* s = componentOf<AudioSource>(ref);
    return s && s->entity().activeInHierarchy() ? s : nullptr;
}

}  // namespace

// invoke finds the delayed methods by the names registered here, so renaming an operation means
// changing the matching invoke strings as well.
void MainCanvas::describe(TypeBuilder<MainCanvas>& t) {
    t.name("MainCanvas")
        .internal("loadscene", &MainCanvas::loadscene)
        .field("endSkeletalAnimation", &MainCanvas::endSkeletalAnimation)
        .field("Skeletal", &MainCanvas::Skeletal)
        .field("enablecheckMark", &MainCanvas::enablecheckMark)
        .field("checkMark", &MainCanvas::checkMark)
        .field("timeAfterLoadCheckMark", &MainCanvas::timeAfterLoadCheckMark)
        .field("enableNextCanvas", &MainCanvas::enableNextCanvas)
        .field("nextCanv", &MainCanvas::nextCanv)
        .field("timeAfterLoadCanvas", &MainCanvas::timeAfterLoadCanvas)
        .field("enableShine", &MainCanvas::enableShine)
        .field("shine", &MainCanvas::shine)
        .field("enableAudio", &MainCanvas::enableAudio)
        .field("audioSparcle", &MainCanvas::audioSparcle)
        .field("enableBlackBg", &MainCanvas::enableBlackBg)
        .field("blackBgNextScene", &MainCanvas::blackBgNextScene)
        .field("timaAfterActive", &MainCanvas::timaAfterActive)
        .atLeast(0)
        .field("enableLoading", &MainCanvas::enableLoading)
        .field("LoadingScene", &MainCanvas::LoadingScene)
        .names(ContentKind::Scene)
        .field("enableObjects", &MainCanvas::enableObjects)
        .field("activeObjects", &MainCanvas::activeObjects)
        .field("timeAfterLoadActiveObjects", &MainCanvas::timeAfterLoadActiveObjects)
        .field("enableDestroy", &MainCanvas::enableDestroy)
        .field("destroyTime", &MainCanvas::destroyTime)
        .atLeast(0)
        .field("destroyObjects", &MainCanvas::destroyObjects)
        .operation("endScene", &MainCanvas::endScene)
        .operation("MarkCheck", &MainCanvas::MarkCheck)
        .operation("NextCanvas", &MainCanvas::NextCanvas)
        .operation("ActiveObjects", &MainCanvas::ActiveObjects)
        .operation("DestroyWhenEnd", &MainCanvas::DestroyWhenEnd)
        .operation("Destroy", &MainCanvas::Destroy)
        .operation("GameButtonAnimation", &MainCanvas::GameButtonAnimation)
        .operation("PlayAnimation", &MainCanvas::PlayAnimation)
        .operation("LoadSceneAfterTime", &MainCanvas::LoadSceneAfterTime)
        .argNames(ContentKind::Scene)
        .operation("LoadSceneLoading", &MainCanvas::LoadSceneLoading)
        .argNames(ContentKind::Scene)
        // Internal: only this Script's own delayed calls run the next three.
        .operation("LoadSceneLoad", &MainCanvas::LoadSceneLoad)
        .operation("LoadScene", &MainCanvas::LoadScene)
        .operation("LoadSceneBgBlack", &MainCanvas::LoadSceneBgBlack)
        .operation("ReloadScene", &MainCanvas::ReloadScene)
        .operation("ActiveEntity", &MainCanvas::ActiveEntity)
        .operation("DeactiveEntity", &MainCanvas::DeactiveEntity)
        .operation("PlayParticle", &MainCanvas::PlayParticle)
        .operation("PlayMusic", &MainCanvas::PlayMusic)
        .operation("PlayMusicLoop", &MainCanvas::PlayMusicLoop)
        .operation("PlayOneShot", &MainCanvas::PlayOneShot)
        .operation("StopPlayMusic", &MainCanvas::StopPlayMusic)
        .operation("OffRaycastTarget", &MainCanvas::OffRaycastTarget)
        .operation("OnRaycastTarget", &MainCanvas::OnRaycastTarget)
        .operation("OnBoxCollider", &MainCanvas::OnBoxCollider)
        .operation("OffBoxCollider", &MainCanvas::OffBoxCollider)
        .operation("ChangeSprite", &MainCanvas::ChangeSprite)
        .argNames(ContentKind::Sprite)
        .operation("TransformMoveScriptOn", &MainCanvas::TransformMoveScriptOn)
        .operation("TransformMoveScriptOff", &MainCanvas::TransformMoveScriptOff)
        .operation("Accept", &MainCanvas::Accept)
        .operation("OffAd", &MainCanvas::OffAd)
        .operation("OnAd", &MainCanvas::OnAd)
        .operation("MainMenuAdInterstitial", &MainCanvas::MainMenuAdInterstitial)
        .operation("RemoveAllPrefs", &MainCanvas::RemoveAllPrefs)
        .operation("RateUsPrefs", &MainCanvas::RateUsPrefs)
        .operation("RateUSLater", &MainCanvas::RateUSLater);
}

// --- Hooks

void MainCanvas::update() {
    if (context().input && context().input->keyRDown) ReloadScene();
    // Read on every frame, so a changed setting takes effect without a notification: 1 gives full
    // volume, 2 silence.
    if (SettingsStore* s = context().settings; s && context().audio) {
        const int music = s->readInt(keys::musicCheck);
        // Any other value: never chosen, what the scene set up stays.
        if (music == 1 || music == 2) context().audio->setMasterVolume(music == 1 ? 1.0f : 0.0f);
    }
}

void MainCanvas::onApplicationPause(bool paused) {
    if (!paused) return;
    if (SettingsStore* s = context().settings) {
        // rateUsInt is not reset with these keys, so the count in RateUsPrefs carries on across
        // pauses. Clearing the later key is what lets that method raise rateus again.
        s->writeInt(keys::mainMenuAd, 0);
        s->writeInt(keys::rateus, 0);
        s->writeInt(keys::later, 0);
    }
}

// --- End of scene

void MainCanvas::endScene() {
    // The shine, the sound and the skeletal entity start at once; the rest is scheduled. Each
    // delay runs from this call, so the configured times decide the sequence, not the order of
    // these lines.
    if (enableShine) {
        if (ParticleSystem* p = shine.get()) p->play();  // no change while it still plays
    }
    if (enableAudio) {
        if (AudioSource* a = audioSparcle.get(); a && !a->isPlaying())
            a->playOneShot(kSparkleVolumeScale);
    }
    if (endSkeletalAnimation) setActive(Skeletal, true);
    if (enablecheckMark) invoke("MarkCheck", timeAfterLoadCheckMark);
    if (enableNextCanvas) invoke("NextCanvas", timeAfterLoadCanvas);
    // Raises the cover only; no load is started from endScene.
    if (enableBlackBg) invoke("LoadSceneBgBlack", timaAfterActive);
    if (enableObjects) invoke("ActiveObjects", timeAfterLoadActiveObjects);
    if (enableDestroy) invoke("DestroyWhenEnd", destroyTime);
}

void MainCanvas::MarkCheck() {
    setActive(checkMark, true);
}

void MainCanvas::NextCanvas() {
    // This entity goes inactive first, so the two canvases do not overlap. nextCanv should not sit
    // beneath this entity, where an inactive parent would keep it inactive in the tree.
    entity().setActive(false);
    setActive(nextCanv, true);
}

void MainCanvas::ActiveObjects() {
    for (const EntityRef& e : activeObjects) setActive(e, true);
}

void MainCanvas::DestroyWhenEnd() {
    for (const EntityRef& e : destroyObjects) Destroy(e);
    // The Script's own entity goes too. With a destroyTime of 2, removal is due about 2.1 s after
    // endScene, as Destroy adds its own delay.
    Destroy(EntityRef(&entity()));
}

// The parameter hides the inherited entity() function, so inside this body the name means the
// reference passed in. The same holds for the other methods with a parameter of that name.
void MainCanvas::Destroy(EntityRef entity) {
    if (Entity* e = entity.get()) scene().destroy(e, kRemovalDelay);
}

void MainCanvas::GameButtonAnimation(EntityRef entity) {
    if (ClipPlayer* c = componentOf<ClipPlayer>(entity)) c->play();
}

void MainCanvas::PlayAnimation(EntityRef entity) {
    // Forwards, so bindings made under either name behave alike.
    GameButtonAnimation(entity);
}

// --- Scene loading

void MainCanvas::LoadSceneAfterTime(std::string name) {
    // Kept in a member because the delayed LoadScene takes no argument. A second call within that
    // second replaces the name before it is read.
    loadscene = std::move(name);
    invoke("LoadSceneBgBlack", kBlackCoverDelay);
    invoke("LoadScene", kLoadDelay);
}

void MainCanvas::LoadSceneLoading(std::string name) {
    // When enableLoading is on, the final target travels through the store: name is written under
    // the load key, where Loading reads it, while the scene loaded from here is LoadingScene. The
    // write happens well before that scene can start.
    if (enableLoading && context().settings) context().settings->writeString(keys::load, name);
    invoke("LoadSceneBgBlack", kBlackCoverDelay);
    invoke("LoadSceneLoad", kLoadDelay);
}

void MainCanvas::LoadSceneLoad() {
    loadAsync(LoadingScene);
}

void MainCanvas::LoadScene() {
    loadAsync(loadscene);
}

// loadBehindCover takes the name by value, so the Routine keeps its own copy while it waits, and a
// later change to loadscene does not reach it.
void MainCanvas::loadAsync(const std::string& name) {
    // A load that cannot start or fails takes the black cover down again: the child is never
    // left in front of a black screen.
    startRoutine(loadBehindCover(*this, name, blackBgNextScene));
}

void MainCanvas::LoadSceneBgBlack() {
    setActive(blackBgNextScene, true);
}

void MainCanvas::ReloadScene() {
    // Uses the running scene's own name and skips the cover and the delays of the other loads.
    if (SceneLoader* l = context().loader) l->loadNow(scene().info().name);
}

// --- Entities, sounds, particles, pointer and trigger switches

void MainCanvas::ActiveEntity(EntityRef entity) {
    setActive(entity, true);
}

void MainCanvas::DeactiveEntity(EntityRef entity) {
    setActive(entity, false);
}

void MainCanvas::PlayParticle(EntityRef particles) {
    Entity* selected = selectedElement(scene()).get();
    ParticleSystem* p = componentOf<ParticleSystem>(particles);
    // The position comes from the selected interface element, so with nothing selected no
    // particles play. A missing UiRect on either side only skips the move.
    if (selected == nullptr || p == nullptr) return;
    UiRect* from = selected->get<UiRect>();
    UiRect* to = p->entity().get<UiRect>();
    // Copied as it stands: both are taken to share a parent frame.
    if (from && to) to->setAnchoredPosition(from->anchoredPosition());
    p->play();
}

void MainCanvas::PlayMusic(EntityRef source) {
    // A sound already running is left to finish, whereas PlayMusicLoop calls play regardless.
    if (AudioSource* a = activeSource(source); a && !a->isPlaying()) a->play();
}

void MainCanvas::PlayMusicLoop(EntityRef source) {
    // Does not set looping; it only calls play on the source.
    if (AudioSource* a = activeSource(source)) a->play();
}

void MainCanvas::PlayOneShot(EntityRef source) {
    if (AudioSource* a = activeSource(source); a && !a->isPlaying())
        a->playOneShot(kSparkleVolumeScale);
}

void MainCanvas::StopPlayMusic(EntityRef source) {
    // Goes through componentOf rather than activeSource, so the stop also reaches a source whose
    // entity is inactive.
    if (AudioSource* a = componentOf<AudioSource>(source)) a->stop();
}

void MainCanvas::OffRaycastTarget(EntityRef image) {
    // Changes a flag on the Image alone; the entity stays active.
    if (Image* i = componentOf<Image>(image)) i->raycastTarget = false;
}

void MainCanvas::OnRaycastTarget(EntityRef image) {
    if (Image* i = componentOf<Image>(image)) i->raycastTarget = true;
}

void MainCanvas::OnBoxCollider(EntityRef entity) {
    // Switches the component, not its entity, so whatever else the entity carries is unaffected.
    if (BoxTrigger* b = componentOf<BoxTrigger>(entity)) b->setEnabled(true);
}

void MainCanvas::OffBoxCollider(EntityRef entity) {
    if (BoxTrigger* b = componentOf<BoxTrigger>(entity)) b->setEnabled(false);
}

void MainCanvas::ChangeSprite(std::string sprite) {
    // Works on the Script's own entity, unlike the switches around it, so a binding passes just
    // the sprite.
    if (Image* i = entity().get<Image>()) i->sprite = std::move(sprite);
}

void MainCanvas::TransformMoveScriptOn(EntityRef entity) {
    if (TransformMove* m = componentOf<TransformMove>(entity)) m->setEnabled(true);
}

void MainCanvas::TransformMoveScriptOff(EntityRef entity) {
    if (TransformMove* m = componentOf<TransformMove>(entity)) m->setEnabled(false);
}

// --- Settings keys

void MainCanvas::Accept() {
    if (SettingsStore* s = context().settings) s->writeInt(keys::request, 1);
}

void MainCanvas::OffAd() {
    // The key stores the off state: 1 here, 0 in OnAd.
    if (SettingsStore* s = context().settings) s->writeInt(keys::ad, 1);
}

void MainCanvas::OnAd() {
    if (SettingsStore* s = context().settings) s->writeInt(keys::ad, 0);
}

void MainCanvas::MainMenuAdInterstitial() {
    if (SettingsStore* s = context().settings) s->writeInt(keys::mainMenuAd, 1);
}

void MainCanvas::RemoveAllPrefs() {
    // Clears the whole store, not just the keys written in this class. The language keys and the
    // first-launch mark go too, so LoadingStart takes the device language again the next time it
    // runs.
    if (SettingsStore* s = context().settings) s->deleteAll();
}

void MainCanvas::RateUsPrefs() {
    SettingsStore* s = context().settings;
    if (s == nullptr) return;
    // Due on every second call, cleared on the calls between; "later" holds it off until the
    // next pause, "deleterateus" for good.
    const int n = s->readInt(keys::rateUsInt) + 1;
    // Stored before the early returns, so calls that are held off count as well. From a counter of
    // 0, calls 1 and 3 clear rateus, while calls 2 and 4 may set it.
    s->writeInt(keys::rateUsInt, n);
    if (n % 2 != 0) {
        s->writeInt(keys::rateus, 0);
        return;
    }
    // Leaves rateus as it is, which the odd call before had set to 0.
    if (s->readInt(keys::later) == 1 || s->readInt(keys::deleterateus) == 1) return;
    s->writeInt(keys::rateus, 1);
}

void MainCanvas::RateUSLater() {
    if (SettingsStore* s = context().settings) {
        // Both writes are needed: the later key stops coming even calls of RateUsPrefs, and the 0
        // withdraws a request already raised.
        s->writeInt(keys::later, 1);
        s->writeInt(keys::rateus, 0);
    }
}

}  // namespace pimpo
