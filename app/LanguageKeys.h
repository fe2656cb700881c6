#pragma once
// Choosing the interface language from the device language and writing the five language keys.
#include <string_view>

#include "platform/device/Device.h"

namespace pimpo {

class SettingsStore;
class Log;

// The language key for a device language: Russian and Ukrainian -> "RU", English -> "EN",
// Spanish -> "SP", Italian -> "IT", German -> "DE", anything else -> "EN".
std::string_view languageKeyFor(SystemLanguage language);

// Writes all five language keys, `chosen` as 1 and the others 0, in the order EN, RU, SP, IT, DE.
void writeLanguageKeys(SettingsStore& settings, std::string_view chosen);

// The position in keys::languages (EN, RU, SP, IT, DE) of the language the game shows: the key
// that is 1 while the other four are 0. Any other stored state (no key at 1, several, a value
// other than 0 or 1: the game's own writers never leave one) still shows one language, the first
// key at 1 in that order or else English, and is reported by one line in `log`.
int shownLanguage(const SettingsStore& settings, const Log* log);

}  // namespace pimpo
