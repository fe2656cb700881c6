#pragma once
// Color32: a colour of four bytes (red, green, blue, alpha, each 0..255), for fields whose values
// are authored as byte colours. Images take it as a Color through toColor().
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace pimpo {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    Color toColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    friend bool operator==(Color32, Color32) = default;
};

template <>
struct FieldCodec<Color32> : NoRefs<Color32> {
    static std::string typeName() { return "Color32"; }
    // [r, g, b] or [r, g, b, a] with integers 0..255 (alpha 255 when left out), or "#RRGGBB" /
    // "#RRGGBBAA".
    static bool read(Color32& v, const nlohmann::json& j, LoadContext& ctx);
    static nlohmann::json write(Color32 v) { return {v.r, v.g, v.b, v.a}; }
};

}  // namespace pimpo
