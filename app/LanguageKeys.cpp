#include "app/LanguageKeys.h"

#include "app/SettingsKeys.h"
#include "platform/core/Log.h"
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
    for (std::string_view key : keys::languages) settings.writeInt(key, key == chosen ? 1 : 0);
}

int shownLanguage(const SettingsStore& settings, const Log* log) {
    int first = -1, ones = 0;
    bool clean = true;
    std::string state;
    for (int i = 0; i < int(keys::languages.size()); ++i) {
        const std::string_view key = keys::languages[i];
        const int v = settings.readInt(key);
        if (v == 1 && ones++ == 0) first = i;
        if (v != 0 && v != 1) clean = false;
        state += (i ? ", " : "") + std::string(key) + "=" + std::to_string(v);
    }
    if (ones == 1 && clean) return first;
    const int shown = first >= 0 ? first : 0;
    if (log)
        log->debugOnce("language keys " + state + " name no single language; showing " +
                       std::string(keys::languages[shown]));
    return shown;
}

}  // namespace pimpo
