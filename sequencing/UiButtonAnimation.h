#pragma once
// UiButtonAnimation: a press feedback on its own entity's local scale, a punch or a shake, bound
// in the scene to a Button or an EventList (`Play`). A press while one runs is ignored, so quick
// taps never stack scale tweens on the button.
//
// Units: scale factors, seconds of scaled game time, randomness in degrees.
#include "platform/core/Math.h"
#include "platform/core/Script.h"
#include "platform/tween/TweenSequence.h"

namespace pimpo {

class UiButtonAnimation : public Script {
public:
    enum class Type { punchScale = 0, shakeScale = 1 };

    Type type =
        Type::punchScale;    // "animationType" in scene files, where "type" is the component's
    Vec3 punch{1, 1, 1};     // punch of the local scale
    Vec3 strength{1, 1, 1};  // shake strength of the local scale
    int vibrato = 5;         // oscillations or kicks
    float elasticity = 5;    // the tween library clamps it to 0..1
    float randomness = 90;   // degrees
    float duration = 1;
    bool can = true;  // internal: no animation of this Script is running

    void Play();

    static void describe(TypeBuilder<UiButtonAnimation>& t);

private:
    TweenSequence running_;
};

// The animation type in scene files: "punchScale" / "shakeScale", or their numbers 0 / 1.
template <>
struct FieldCodec<UiButtonAnimation::Type> : NoRefs<UiButtonAnimation::Type> {
    static std::string typeName() { return "Type"; }
    static bool read(UiButtonAnimation::Type& v, const nlohmann::json& j, LoadContext& ctx);
    static nlohmann::json write(UiButtonAnimation::Type v);
};

}  // namespace pimpo
