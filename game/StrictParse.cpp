/*
 * Turns whole texts into numbers with from_chars, which skips no leading space and takes no plus
 * sign. A parse counts only if it ends at the end of the text.
 */
#include "game/StrictParse.h"

#include <charconv>
#include <cmath>

namespace pimpo {

std::optional<long long> parseInteger(const std::string& text, long long min, long long max) {
    long long v = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // A value too large for long long is refused through `ec`.
    if (text.empty() || ec != std::errc() || ptr != end || v < min || v > max) return std::nullopt;
    return v;
}

std::optional<double> parseNumber(const std::string& text, double min, double max,
                                  bool minExclusive) {
    double v = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // from_chars also reads "inf" and "nan", so finiteness needs its own test.
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
    if ((minExclusive ? v <= min : v < min) || v > max) return std::nullopt;
    return v;
}

bool parseSize(const std::string& text, int maxSide, int& width, int& height) {
    // Splits at the first 'x': "1x2x3" leaves "2x3", which is no integer. The outputs are set only
    // when both sides are valid.
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const auto w = parseInteger(text.substr(0, x), 1, maxSide);
    const auto h = parseInteger(text.substr(x + 1), 1, maxSide);
    if (!w || !h) return false;
    width = int(*w);
    height = int(*h);
    return true;
}

}  // namespace pimpo
