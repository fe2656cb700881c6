/*
 * Picks a voice clip for the AudioSource beside it, once, in awake, by walking the language keys
 * in the settings store. describe exposes the clip fields to content and attaches the check that
 * reports languages left without a clip.
 */
#include "app/AudioChangeByLanguage.h"

#include <array>

#include "app/LanguageCheck.h"
#include "app/LanguageKeys.h"
#include "platform/core/Scene.h"
#include "platform/io/SettingsStore.h"
#include "platform/media/AudioSource.h"

namespace pimpo {

void AudioChangeByLanguage::describe(TypeBuilder<AudioChangeByLanguage>& t) {
    t.name("AudioChangeByLanguage")
        .field("useDefaultClip", &AudioChangeByLanguage::useDefaultClip)
        .field("defaultClip", &AudioChangeByLanguage::defaultClip)
        .field("clipEnglish", &AudioChangeByLanguage::clipEnglish)
        .field("clipRussian", &AudioChangeByLanguage::clipRussian)
        .field("clipSpain", &AudioChangeByLanguage::clipSpain)
        .field("clipItalian", &AudioChangeByLanguage::clipItalian)
        .field("clipDeutsch", &AudioChangeByLanguage::clipDeutsch)
        .contentCheck(&checkLanguageClips);
}

void AudioChangeByLanguage::awake() {
    const SettingsStore* settings = context().settings;
    AudioSource* source = entity().get<AudioSource>();
    if (!useDefaultClip || settings == nullptr || source == nullptr) return;
    // The order must match keys::languages, because forEachChosenLanguage passes a position in
    // that list: position 3 is "IT" and has to pick clipItalian. A clip inserted elsewhere in the
    // array would shift every language after it.
    const std::array<const std::string*, 5> clips{&clipEnglish, &clipRussian, &clipSpain,
                                                  &clipItalian, &clipDeutsch};
    forEachChosenLanguage(*settings, [&](size_t language) {
        const std::string& clip = *clips[language];
        source->setClip(clip.empty() ? defaultClip : clip);
    });
}

}  // namespace pimpo
