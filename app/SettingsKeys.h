#pragma once
// The fixed SettingsStore keys: the one place in the code that names each of them.
#include <array>
#include <string_view>

namespace pimpo::keys {

inline constexpr std::string_view EN = "EN";
inline constexpr std::string_view RU = "RU";
inline constexpr std::string_view SP = "SP";
inline constexpr std::string_view IT = "IT";
inline constexpr std::string_view DE = "DE";
// The five language keys in the order every writer and reader uses.
inline constexpr std::array<std::string_view, 5> languages{EN, RU, SP, IT, DE};

inline constexpr std::string_view multiLanguageStart = "multiLanguageStart";
inline constexpr std::string_view multiLanguage = "multiLanguage";
inline constexpr std::string_view musicCheck = "music_check";
inline constexpr std::string_view load = "load";
inline constexpr std::string_view request = "request";
inline constexpr std::string_view ad = "ad";
inline constexpr std::string_view mainMenuAd = "MainMenuAd";
inline constexpr std::string_view rateUsInt = "rateUsInt";
inline constexpr std::string_view rateus = "rateus";
inline constexpr std::string_view later = "later";
inline constexpr std::string_view deleterateus = "deleterateus";
inline constexpr std::string_view promoCount = "PromoCount";

}  // namespace pimpo::keys
