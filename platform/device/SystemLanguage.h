#pragma once

#include <string_view>

namespace pimpo {

// The language the device is set to, as far as the game's translations care.
enum class SystemLanguage {
    Unknown,
    English,
    Russian,
    Ukrainian,
    Spanish,
    Italian,
    German,
    French,
    Portuguese,
    Chinese,
    Japanese,
    Korean,
    Polish,
    Turkish,
    Dutch,
    Arabic,
    Swedish,
    Norwegian,
    Danish,
    Finnish,
    Czech,
    Greek,
    Hebrew,
    Hindi,
    Indonesian,
    Vietnamese,
    Thai,
    Romanian,
    Hungarian,
};

// The English name, e.g. "Ukrainian"; "Unknown" for SystemLanguage::Unknown.
std::string_view languageName(SystemLanguage language);
// The inverse of languageName, ignoring ASCII case; Unknown for any other text.
SystemLanguage languageFromName(std::string_view name);
// By the ISO 639-1 code that leads a POSIX locale ("uk_UA.UTF-8", "ru", "de_DE@euro") or a
// BCP 47 tag ("pt-BR"). "C", "POSIX" and unrecognised codes give Unknown.
SystemLanguage languageFromLocale(std::string_view locale);

}  // namespace pimpo
