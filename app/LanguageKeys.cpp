/*
 * Maps the device language to one of the language keys and records a choice across all of them.
 */
#include "app/LanguageKeys.h"

#include "app/SettingsKeys.h"
#include "platform/io/SettingsStore.h"

namespace pimpo {

std::string_view languageKeyFor(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Russian:
        case SystemLanguage::Ukrainian:
            return keys::RU;
        case SystemLanguage::English:
            return keys::EN;
        case SystemLanguage::Spanish:
            return keys::SP;
        case SystemLanguage::Italian:
            return keys::IT;
        case SystemLanguage::German:
            return keys::DE;
        default:
            return keys::EN;
    }
}

void writeLanguageKeys(SettingsStore& settings, std::string_view chosen) {
    // The other keys are reset in the same pass because readers act on every key at 1. A chosen
    // value that matches no key leaves them all at 0.
    for (std::string_view key : keys::languages) settings.writeInt(key, key == chosen ? 1 : 0);
}

}  // namespace pimpo
