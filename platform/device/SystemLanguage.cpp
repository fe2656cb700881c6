/*
 * Translates between the enum, English names and locale codes, all through one constant table.
 * Going from enum to name is a direct index, so the rows have to follow the enum, which a static
 * assertion checks. The two searches in the other direction scan the rows in order and fall back
 * to Unknown when nothing matches.
 */
#include "platform/device/SystemLanguage.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>

namespace pimpo {

namespace {

// One row per language. Rows with fewer than three codes leave empty views at the end of the
// array, which a search has to step over.
struct LanguageInfo {
    SystemLanguage language;
    std::string_view name;
    // ISO 639-1 code first, then aliases and retired codes still seen in locales.
    std::array<std::string_view, 3> codes;
};

// In enum order, so a language indexes its own row.
constexpr LanguageInfo kLanguages[] = {
    {SystemLanguage::Unknown, "Unknown", {}},
    {SystemLanguage::English, "English", {"en"}},
    {SystemLanguage::Russian, "Russian", {"ru"}},
    {SystemLanguage::Ukrainian, "Ukrainian", {"uk"}},
    {SystemLanguage::Spanish, "Spanish", {"es"}},
    {SystemLanguage::Italian, "Italian", {"it"}},
    {SystemLanguage::German, "German", {"de"}},
    {SystemLanguage::French, "French", {"fr"}},
    {SystemLanguage::Portuguese, "Portuguese", {"pt"}},
    {SystemLanguage::Chinese, "Chinese", {"zh"}},
    {SystemLanguage::Japanese, "Japanese", {"ja"}},
    {SystemLanguage::Korean, "Korean", {"ko"}},
    {SystemLanguage::Polish, "Polish", {"pl"}},
    {SystemLanguage::Turkish, "Turkish", {"tr"}},
    {SystemLanguage::Dutch, "Dutch", {"nl"}},
    {SystemLanguage::Arabic, "Arabic", {"ar"}},
    {SystemLanguage::Swedish, "Swedish", {"sv"}},
    {SystemLanguage::Norwegian, "Norwegian", {"nb", "nn", "no"}},
    {SystemLanguage::Danish, "Danish", {"da"}},
    {SystemLanguage::Finnish, "Finnish", {"fi"}},
    {SystemLanguage::Czech, "Czech", {"cs"}},
    {SystemLanguage::Greek, "Greek", {"el"}},
    {SystemLanguage::Hebrew, "Hebrew", {"he", "iw"}},
    {SystemLanguage::Hindi, "Hindi", {"hi"}},
    {SystemLanguage::Indonesian, "Indonesian", {"id", "in"}},
    {SystemLanguage::Vietnamese, "Vietnamese", {"vi"}},
    {SystemLanguage::Thai, "Thai", {"th"}},
    {SystemLanguage::Romanian, "Romanian", {"ro"}},
    {SystemLanguage::Hungarian, "Hungarian", {"hu"}},
};

// Evaluated by the compiler: a row that is swapped or left out in the middle stops the build.
constexpr bool inEnumOrder() {
    for (std::size_t i = 0; i < std::size(kLanguages); ++i) {
        if (kLanguages[i].language != static_cast<SystemLanguage>(i)) return false;
    }
    return true;
}
static_assert(inEnumOrder());

// Written out by hand so that the result does not depend on the C locale; bytes outside A to Z
// pass through unchanged.
char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lowerAscii(x) == lowerAscii(y);
           });
}

}  // namespace

std::string_view languageName(SystemLanguage language) {
    const auto index = static_cast<std::size_t>(language);
    // A value outside the table gets the Unknown row's name. A negative one is covered too, as the
    // cast makes it a very large index.
    return index < std::size(kLanguages) ? kLanguages[index].name : kLanguages[0].name;
}

SystemLanguage languageFromName(std::string_view name) {
    for (const LanguageInfo& info : kLanguages) {
        if (equalsIgnoringCase(info.name, name)) return info.language;
    }
    return SystemLanguage::Unknown;
}

SystemLanguage languageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier], or language[-region] as a BCP 47 tag.
    const std::string_view code = locale.substr(0, locale.find_first_of("_-.@"));
    // "uk_UA.UTF-8" was cut at the underscore to "uk" and goes on; a text without a separator is
    // kept whole, so an empty or three-letter one ends here.
    if (code.size() != 2) return SystemLanguage::Unknown;  // also "C" and "POSIX"
    for (const LanguageInfo& info : kLanguages) {
        for (std::string_view known : info.codes) {
            // "iw_IL" reaches Hebrew through its second code, and "PT-br" still finds Portuguese.
            if (!known.empty() && equalsIgnoringCase(known, code)) return info.language;
        }
    }
    return SystemLanguage::Unknown;
}

}  // namespace pimpo
