#pragma once
// The one ease of every tween: out-quadratic (quick start, gentle arrival). There is deliberately
// no way to choose another, so no Script can configure one or forget to.
namespace pimpo {

// Eased progress for linear progress t in [0, 1].
constexpr float easeOutQuad(float t) {
    return t * (2.0f - t);
}

}  // namespace pimpo
