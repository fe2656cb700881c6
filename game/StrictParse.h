#pragma once
// Command-line numbers read strictly: the whole argument, in range, or an error that says what
// the option takes ("--frames 1e3" and "12abc" are errors, not 1 and 12 frames).
#include <optional>
#include <string>

namespace pimpo {

std::optional<long long> parseInteger(const std::string& text, long long min, long long max);
// A finite decimal number from min to max (min itself excluded when `minExclusive`).
std::optional<double> parseNumber(const std::string& text, double min, double max,
                                  bool minExclusive = false);
// "WxH" with both from 1 to `maxSide`.
bool parseSize(const std::string& text, int maxSide, int& width, int& height);

}  // namespace pimpo
