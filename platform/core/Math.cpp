/*
 * Turns vectors by quaternions and converts between quaternions and Euler degrees. fromEuler and
 * toEuler share one rotation order and must change together.
 */
#include "platform/core/Math.h"

namespace pimpo {

Vec3 Quat::rotate(Vec3 v) const {
    // v' = q v q^-1, expanded.
    const Vec3 u{x, y, z};
    auto dot = [](Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    auto cross = [](Vec3 a, Vec3 b) {
        return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    return u * (2.0f * dot(u, v)) + v * (w * w - dot(u, u)) + cross(u, v) * (2.0f * w);
}

Quat Quat::fromEuler(Vec3 d) {
    auto axis = [](float deg, int which) {
        const float h = deg * kDegToRad * 0.5f;
        Quat q{0, 0, 0, std::cos(h)};
        (which == 0 ? q.x : which == 1 ? q.y : q.z) = std::sin(h);
        return q;
    };
    return axis(d.y, 1) * axis(d.x, 0) * axis(d.z, 2);
}

Vec3 Quat::toEuler() const {
    // Inverse of fromEuler (Y * X * Z order).
    float sx = 2.0f * (w * x - y * z);
    // Rounding can push the sine just past 1, where asin would return NaN.
    sx = sx > 1 ? 1 : (sx < -1 ? -1 : sx);
    Vec3 e;
    e.x = std::asin(sx);
    if (std::fabs(sx) < 0.9999f) {
        e.y = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        e.z = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    } else {
        // With x near 90 or -90 degrees, y and z turn about the same axis, so z is fixed at 0 and
        // y takes the whole turn.
        e.y = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        e.z = 0;
    }
    auto wrap = [](float rad) {
        float deg = rad * kRadToDeg;
        deg = std::fmod(deg, 360.0f);
        if (deg < 0) deg += 360.0f;
        // Rounding noise around zero would read as almost a full turn: -0.0001 becomes 359.9999
        // above, then 0 here.
        if (deg >= 359.9995f) deg = 0;
        return deg;
    };
    return {wrap(e.x), wrap(e.y), wrap(e.z)};
}

}  // namespace pimpo
