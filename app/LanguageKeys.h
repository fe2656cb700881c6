#pragma once
// Choosing the interface language from the device language, writing the five language keys and
// reading them back.
#include <string_view>

#include "app/SettingsKeys.h"
#include "platform/device/Device.h"
#include "platform/io/SettingsStore.h"

namespace pimpo {

// The language key for a device language: Russian and Ukrainian -> "RU", English -> "EN",
// Spanish -> "SP", Italian -> "IT", German -> "DE", anything else -> "EN".
std::string_view languageKeyFor(SystemLanguage language);

// Writes all five language keys, `chosen` as 1 and the others 0, in the order EN, RU, SP, IT, DE.
void writeLanguageKeys(SettingsStore& settings, std::string_view chosen);

// Calls `apply(i)`, i the position in keys::languages, for every language key that reads 1, in the
// order EN, RU, SP, IT, DE. The game's writers leave exactly one at 1. A store with none at 1 (a
// first launch not yet settled, a wipe) calls nothing, so what the scene set up stays; one with
// several calls each in turn, and the last replaces what the others set.
template <class Apply>
void forEachChosenLanguage(const SettingsStore& settings, Apply&& apply) {
    for (size_t i = 0; i < keys::languages.size(); ++i) {
        if (settings.readInt(keys::languages[i]) == 1) apply(i);
    }
}

}  // namespace pimpo
