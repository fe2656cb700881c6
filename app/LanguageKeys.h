#pragma once
// Choosing the interface language from the device language and writing the five language keys.
#include <string_view>

#include "platform/device/Device.h"

namespace pimpo {

class SettingsStore;

// The language key for a device language: Russian and Ukrainian -> "RU", English -> "EN",
// Spanish -> "SP", Italian -> "IT", German -> "DE", anything else -> "EN".
std::string_view languageKeyFor(SystemLanguage language);

// Writes all five language keys, `chosen` as 1 and the others 0, in the order EN, RU, SP, IT, DE.
void writeLanguageKeys(SettingsStore& settings, std::string_view chosen);

}  // namespace pimpo
