/*
 * Reads a Color32 from scene JSON, either as a hex string or as an array of three or four whole
 * numbers. Both forms fill a local byte buffer first and assign the target only once the full
 * value has passed, so a failed read leaves it unchanged.
 */
#include "platform/core/Color32.h"

#include <string>

namespace pimpo {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool FieldCodec<Color32>::read(Color32& v, const nlohmann::json& j, LoadContext& ctx) {
    // Alpha starts at 255, so the three-component forms come out opaque.
    uint8_t c[4] = {0, 0, 0, 255};
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        const bool shaped = (s.size() == 7 || s.size() == 9) && s[0] == '#';
        for (size_t k = 0; shaped && 1 + 2 * k < s.size(); ++k) {
            const int hi = hexDigit(s[1 + 2 * k]), lo = hexDigit(s[2 + 2 * k]);
            if (hi < 0 || lo < 0) break;
            c[k] = uint8_t(hi * 16 + lo);
            // True at the last digit pair: "#FF8000" has size 7 and finishes at k = 2. A bad digit
            // breaks out to the failure below.
            if (3 + 2 * k == s.size()) {
                v = {c[0], c[1], c[2], c[3]};
                return true;
            }
        }
        return ctx.fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + s + "\"");
    }
    const char* shape = "a byte colour [r, g, b] or [r, g, b, a] with integers 0..255";
    if (!j.is_array() || j.size() < 3 || j.size() > 4)
        return ctx.fail(std::string("expected ") + shape + ", found " + jsonKindName(j));
    for (size_t k = 0; k < j.size(); ++k) {
        const nlohmann::json& e = j[k];
        // A float with no fraction counts as whole: 128.0 passes, 1.5 is refused.
        const bool whole =
            e.is_number_integer() ||
            (e.is_number_float() && e.get<double>() == double(int64_t(e.get<double>())));
        if (!whole || e.get<double>() < 0 || e.get<double>() > 255)
            return ctx.fail(std::string("expected ") + shape + ", found " + e.dump());
        c[k] = uint8_t(e.get<double>());
    }
    v = {c[0], c[1], c[2], c[3]};
    return true;
}

}  // namespace pimpo
