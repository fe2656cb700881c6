#pragma once
// PressFeedback: shows a press the moment a finger touches, before any drag begins. On
// `pointerDown` the element's local scale goes to `scale` times what it was, and its Image
// darkens by `darken`, over `duration`; on `pointerUp` (or when the pointer is seen let go in a
// frame whose release never reached the element) both go back over `duration`.
//
// It only adds to what the element's other components do: a drag Script keeps its bindings, and
// a scale that someone else changed meanwhile (a drop onto an outline) is left as they set it. The
// scales are compared in world terms, so a piece re-parented while carried (out of a tray and
// back) still comes back to its size. A piece: `scale` 1.1; a button: `scale` 0.92 and `darken`
// 0.2. Put it on the entity that carries the PointerInput or the Button, so that it takes the press
// and the release of that element (docs/press-feedback.md). Durations are seconds of scaled game
// time.
#include "platform/core/Script.h"
#include "platform/tween/Tween.h"

namespace pimpo {

class Image;

class PressFeedback : public Script {
public:
    float scale = 1.1f;      // factor of the local scale while held; 1: no change
    float darken = 0;        // 0..1: the Image's colour is mixed this far towards black
    float duration = 0.08f;  // of the way in and of the way back

    static void describe(TypeBuilder<PressFeedback>& t);

    void onPointerDown(const PointerEvent&) override;
    void onPointerUp(const PointerEvent&) override;
    void update() override;
    bool held() const { return held_; }

private:
    void release();
    // The local scale that gives the entity the world scale `world` (x and y; z kept).
    Vec3 localFor(Vec3 world) const;

    bool held_ = false;
    Vec3 restWorld_;  // world scales, so a piece carried to another parent comes back right
    Vec3 heldWorld_;
    Color restColor_;
    EntityRef parentAtPress_;
    bool scaleOurs_ = false;  // the scale is still the one we set
    // Released: the way back waits for the next frame, and is taken only if nothing else (a drop
    // onto an outline, started by the same release) changed the scale in between.
    bool restorePending_ = false;
    Vec3 releasedWorld_;
    Tween grow_, back_;
    Tween tint_, untint_;
};

}  // namespace pimpo
