#pragma once
// StepExecutor: plays a step list of `all` records for one of the three players
// (AnimationManagerDemo, AnimationPro, ChildCount). The player keeps the executor state
// (StepState) and owns the list; its StepPolicy says where it departs from the common rules.
//
// A player drives it from its own hooks, all on the frame loop:
//   update():     frameStep() while checkFrameSecond, then startStep() while playing and check;
//   Complete():   complete(), then the player's own end-of-list handling when it returns true;
//   frameWait():  set checkFrameSecond (stepping begins at the next update);
//   Skeletal():   skeletal().
// The executor reaches back only through the player's operations "Complete", "frameWait" and
// "Skeletal" (no argument), run at once, as delayed calls by name or from a tween sequence's
// completion; so it holds nothing across frames and a player that is gone ends quietly.
#include <vector>

#include "platform/core/Handle.h"
#include "sequencing/all.h"

namespace pimpo {

class Script;
class UiRect;
class PointerEventSystem;

// The executor state, a base of each player so that every field is one of the player's internal
// (never configured) fields, under these names.
struct StepState {
    bool check = true;              // step x may be started; cleared when it starts
    bool once = true;               // the frame step has not taken its first picture
    bool checkFrameSecond = false;  // frame-by-frame stepping is running
    int x = 0;                      // current step of the list
    int index = 0;                  // current picture of a frame step
    float frameTime = 0;            // the step's per-picture seconds, saved at its first picture
    Ref<UiRect> rect;               // the player's own element, taken before its first frame
    // The dispatcher the steps switch off and on, taken before the first frame.
    Ref<PointerEventSystem> Event;
};

// Lists the executor state as internal fields of a player, in the order the sequence player and
// the child-count sequence declare it.
template <class T>
void describeStepState(TypeBuilder<T>& t) {
    t.template internal<bool>("check", &T::check)
        .template internal<bool>("once", &T::once)
        .template internal<bool>("checkFrameSecond", &T::checkFrameSecond)
        .template internal<int>("x", &T::x)
        .template internal<int>("index", &T::index)
        .template internal<float>("frameTime", &T::frameTime)
        .template internal<Ref<UiRect>>("rect", &T::rect)
        .template internal<Ref<PointerEventSystem>>("Event", &T::Event);
}

// Where the tween step's alpha goes when `isText` is not set.
enum class FadeTarget {
    Image,           // the image, if the element has one
    GroupWithImage,  // the canvas group when the element has an image and a canvas group
};

enum class RotationRule {
    ByFlags,       // one joined rotation per set flag: `Simple` (shortest way), `Beyond360`
    OneBeyond360,  // exactly one rotation keeping whole turns, whatever the flags say
};

enum class FrameStepping {
    ShowOnSwitch,    // the next picture is shown in the update that switches to it
    ShowEachUpdate,  // the current picture is (re)shown at every update; a switch shows the next
                     // picture only at the following update
};

enum class SkeletalCompletion {
    AfterDuration,  // `durationSkeletal` after the animation is set
    AtOnce,         // as soon as the animation is set
};

enum class CompletionEvents {
    OfKind,  // the EventList of the step's kind
    Events,  // always the tween step's `Events`, whatever the kind
};

struct StepPolicy {
    FadeTarget fade = FadeTarget::Image;
    RotationRule rotation = RotationRule::ByFlags;
    bool relativeMove = true;           // `addPosition` makes the move relative
    bool absoluteMoveAfterJump = true;  // an absolute move is appended after a jump
    bool pointerSwitchAllKinds = true;  // clip, frame, particle and skeletal steps switch it too
    FrameStepping frames = FrameStepping::ShowOnSwitch;
    SkeletalCompletion skeletal = SkeletalCompletion::AfterDuration;
    CompletionEvents events = CompletionEvents::OfKind;
};

// A view over one player's state and current list; make one per call, keep none. `player` must
// be attached and must describe the operations "Complete", "frameWait" and "Skeletal".
class StepExecutor {
public:
    StepExecutor(const StepPolicy& policy, Script& player, StepState& state,
                 std::vector<all>& steps)
        : policy_(policy), player_(player), state_(state), steps_(steps) {}

    // One update of frame-by-frame stepping on step x; calls the player's Complete after the last
    // picture. Call while checkFrameSecond.
    void frameStep();
    // Starts step x: every kind flag set acts, in the order tween, clip, frame, particle,
    // skeletal. A reference the step needs and lacks ends the start there, and since check is
    // then false the list stops at this step. No step x: nothing happens.
    void startStep();
    // The player's Skeletal(): sets step x's animation on track 0, looping, then completes by the
    // policy. Nothing without a skeleton.
    void skeletal();
    // The player's Complete(): fires step x's EventList and advances. True when that was the
    // last step (x is then the number of steps): the player runs its end-of-list handling.
    bool complete();

private:
    all* current() const;
    bool startTween(all& step);
    void pointerSwitch(bool off, bool on) const;
    void callOwn(const char* operation) const;
    void invokeOwn(const char* operation, float seconds) const;
    void setFrameActive(const all& step, int picture, bool active) const;

    const StepPolicy& policy_;
    Script& player_;
    StepState& state_;
    std::vector<all>& steps_;
};

}  // namespace pimpo
