/*
 * Plays one scale animation per press and uses `can` as the gate: Play() closes it, and the
 * completion of the sequence opens it again. The codec at the top translates the animation type
 * between scene files and the enum.
 */
#include "sequencing/UiButtonAnimation.h"

#include "platform/core/Scene.h"
#include "platform/tween/Tweens.h"

namespace pimpo {

bool FieldCodec<UiButtonAnimation::Type>::read(UiButtonAnimation::Type& v, const nlohmann::json& j,
                                               LoadContext& ctx) {
    using T = UiButtonAnimation::Type;
    // The comma expression stores the value and returns true; on a mismatch `v` keeps its old
    // value and the error quotes what was found.
    if (j == "punchScale" || j == 0) return v = T::punchScale, true;
    if (j == "shakeScale" || j == 1) return v = T::shakeScale, true;
    return ctx.fail("expected \"punchScale\" (0) or \"shakeScale\" (1), found " + j.dump());
}

// Writes the name even if the file held a number: 1 is read as shakeScale and written back as
// "shakeScale".
nlohmann::json FieldCodec<UiButtonAnimation::Type>::write(UiButtonAnimation::Type v) {
    return v == UiButtonAnimation::Type::shakeScale ? "shakeScale" : "punchScale";
}

void UiButtonAnimation::describe(TypeBuilder<UiButtonAnimation>& t) {
    t.name("UiButtonAnimation")
        // A component's "type" member in a scene file names the component, so files choose the
        // animation as "animationType"; `type` is the same value under its own name.
        .internal("type", &UiButtonAnimation::type)
        .field("animationType", &UiButtonAnimation::type)
        .field("punch", &UiButtonAnimation::punch)
        .field("strength", &UiButtonAnimation::strength)
        .field("vibrato", &UiButtonAnimation::vibrato)
        .field("elasticity", &UiButtonAnimation::elasticity)
        .field("randomness", &UiButtonAnimation::randomness)
        .field("duration", &UiButtonAnimation::duration)
        .internal("can", &UiButtonAnimation::can)
        .operation("Play", &UiButtonAnimation::Play);
}

void UiButtonAnimation::Play() {
    if (!can) return;
    can = false;
    const EntityRef self(&entity());
    // Both kinds share vibrato and duration; randomness matters only to a shake, elasticity only
    // to a punch.
    const Tween tween = type == Type::shakeScale
                            ? shakeScale(self, strength, vibrato, randomness, duration)
                            : punchScale(self, punch, vibrato, elasticity, duration);
    // The completion holds a Ref and tests it, since the component may be gone by the time the
    // sequence ends.
    running_ = sequence(scene()).append(tween).onComplete([me = Ref<UiButtonAnimation>(this)] {
        if (me) me->can = true;
    });
}

}  // namespace pimpo
