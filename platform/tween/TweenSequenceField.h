#pragma once
// Scripts keep the handle of a running TweenSequence as internal state; this codec lets them list
// it as an internal field. Probes and the schema see {"active", "duration"}; no scene file can
// set it.
#include "platform/core/Reflection.h"
#include "platform/tween/TweenSequence.h"

namespace pimpo {

template <>
struct FieldCodec<TweenSequence> : NoRefs<TweenSequence> {
    static std::string typeName() { return "TweenSequence"; }
    static bool read(TweenSequence&, const nlohmann::json&, LoadContext& ctx) {
        return ctx.fail("a tween sequence is run-time state and cannot be set");
    }
    static nlohmann::json write(const TweenSequence& v) {
        return {{"active", v.active()}, {"duration", v.duration()}};
    }
};

}  // namespace pimpo
