#pragma once
// all: one animation step of a player's step list (AnimationManagerDemo, AnimationPro, ChildCount),
// owned by that list. It carries a step of one kind: tween, clip, frame-by-frame, particles or
// skeletal animation. The kind selectors keep exactly one kind flag set; StepExecutor plays it.
//
// Units: seconds of scaled game time, canvas units for anchored positions, degrees for rotations,
// alpha 0..1. Only x and y of the 3-vector positions are used.
#include <string>
#include <vector>

#include "platform/core/EventList.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace pimpo {

class UiRect;
class ClipPlayer;
class ParticleSystem;
class SkeletalAnimation;

struct all {
    // Tween step.
    bool checkDot = false;
    bool hide = false;           // carried for the scenes; no player reads it
    bool anotherObject = false;  // animate `obj` instead of the player's own element
    bool offEventTrigger = false;
    bool onEventTrigger = false;
    Ref<UiRect> obj;
    float intervalTime = 0;  // before anything moves
    float Fade = 1;          // target alpha
    bool enableJumpAnchorPos = false;
    bool offPosition = false;  // no move
    bool addPosition = false;  // `position` is an offset from where the target stands at the start
    bool isText = false;       // fade the text label instead of the image
    Vec3 jumpPosition;         // anchored position where the jump lands
    float jumpPower = 0;       // canvas units
    Vec3 position;             // target anchored position, or offset with addPosition
    Vec3 rotation;             // target Euler angles
    bool Simple = true;        // rotate the shortest way
    bool Beyond360 = false;    // rotate keeping whole turns
    Vec2 scale;                // target local scale (z goes to 0)
    float durationDot = 0;     // of each tween of the step
    EventList Events;

    // Clip step.
    bool checkAnim = false;
    Ref<ClipPlayer> entityAnim;
    float durationAnim = 0;  // from the start of the clip to the completion of the step
    bool offEventTriggerAnim = false;
    bool onEventTriggerAnim = false;
    EventList eventsAnim;

    // Frame step: pictures shown one after another.
    bool checkFrame = false;
    std::vector<EntityRef> frames;
    float waitTime = 0;           // before the first picture
    float eachFrameDuration = 0;  // per picture; also the running countdown while stepping
    bool offPreviousFrame = false;
    bool offAllFrame = false;
    bool offEventTriggerFrame = false;
    bool onEventTriggerFrame = false;
    EventList eventsFrame;

    // Particle step.
    bool checkPart = false;
    Ref<ParticleSystem> particle;
    float durationPart = 0;
    bool offEventTriggerPart = false;
    bool onEventTriggerPart = false;
    EventList eventsPart;

    // Skeletal step.
    bool checkSkeletal = false;
    float waitSkeletalTime = 0;  // before the animation is set
    Ref<SkeletalAnimation> skeleton;
    std::string animationState;  // animation name
    float durationSkeletal = 0;  // from setting the animation to the completion of the step
    bool offEventTriggerSkeletal = false;
    bool onEventTriggerSkeletal = false;
    EventList eventsSkeletal;

    // Kind selectors, authoring operations of the scene editor. Dot also sets `scale` to (1, 1).
    void Dot();
    void Anim();
    void Frame();
    void Part();
    void Skeletal();
    // Inspector spacing only; changes nothing.
    void Space2() {}

    static void describe(TypeBuilder<all>& t);

private:
    void selectKind(bool all::*kind);
};

}  // namespace pimpo
