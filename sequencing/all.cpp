/*
 * Holds the kind selectors of a step record and its description for scene files. One record
 * carries the settings of all five kinds side by side, and the check flags decide which of them
 * StepExecutor acts on. The selectors set those flags; the description lists flags and settings as
 * separate fields, so a file can also set several flags in one record, and startStep() then goes
 * through them in its fixed order.
 */
#include "sequencing/all.h"

#include "platform/media/ClipPlayer.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/SkeletalAnimation.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

// Takes the flag as a pointer to member, so one function serves the five selectors. All flags are
// cleared before the chosen one is set, which leaves exactly one kind active whatever was set
// before. The settings of the other kinds stay as they are, so switching back finds them again.
void all::selectKind(bool all::*kind) {
    checkDot = checkAnim = checkFrame = checkPart = checkSkeletal = false;
    this->*kind = true;
}

void all::Dot() {
    selectKind(&all::checkDot);
    // The tween always scales to this value, so 1 keeps a normal size where 0 would shrink the
    // element to nothing.
    scale = {1, 1};
}

void all::Anim() {
    selectKind(&all::checkAnim);
}
void all::Frame() {
    selectKind(&all::checkFrame);
}
void all::Part() {
    selectKind(&all::checkPart);
}
void all::Skeletal() {
    selectKind(&all::checkSkeletal);
}

// atLeast(0) and authoring() each qualify the entry just before them, so a new field must not be
// put between an entry and its qualifier. The lower bound is on the waiting times and durations,
// and 0 itself is allowed: an eachFrameDuration of 0 makes frameStep() switch the picture at every
// update.
void all::describe(TypeBuilder<all>& t) {
    t.name("all")
        .field("checkDot", &all::checkDot)
        .field("hide", &all::hide)
        .field("anotherObject", &all::anotherObject)
        .field("offEventTrigger", &all::offEventTrigger)
        .field("onEventTrigger", &all::onEventTrigger)
        .field("obj", &all::obj)
        .field("intervalTime", &all::intervalTime)
        .atLeast(0)
        .field("Fade", &all::Fade)
        .field("enableJumpAnchorPos", &all::enableJumpAnchorPos)
        .field("offPosition", &all::offPosition)
        .field("addPosition", &all::addPosition)
        .field("isText", &all::isText)
        .field("jumpPosition", &all::jumpPosition)
        .field("jumpPower", &all::jumpPower)
        .field("position", &all::position)
        .field("rotation", &all::rotation)
        .field("Simple", &all::Simple)
        .field("Beyond360", &all::Beyond360)
        .field("scale", &all::scale)
        .field("durationDot", &all::durationDot)
        .atLeast(0)
        .field("Events", &all::Events)
        .field("checkAnim", &all::checkAnim)
        .field("entityAnim", &all::entityAnim)
        .field("durationAnim", &all::durationAnim)
        .atLeast(0)
        .field("offEventTriggerAnim", &all::offEventTriggerAnim)
        .field("onEventTriggerAnim", &all::onEventTriggerAnim)
        .field("eventsAnim", &all::eventsAnim)
        .field("checkFrame", &all::checkFrame)
        .field("frames", &all::frames)
        .field("waitTime", &all::waitTime)
        .atLeast(0)
        .field("eachFrameDuration", &all::eachFrameDuration)
        .atLeast(0)
        .field("offPreviousFrame", &all::offPreviousFrame)
        .field("offAllFrame", &all::offAllFrame)
        .field("offEventTriggerFrame", &all::offEventTriggerFrame)
        .field("onEventTriggerFrame", &all::onEventTriggerFrame)
        .field("eventsFrame", &all::eventsFrame)
        .field("checkPart", &all::checkPart)
        .field("particle", &all::particle)
        .field("durationPart", &all::durationPart)
        .atLeast(0)
        .field("offEventTriggerPart", &all::offEventTriggerPart)
        .field("onEventTriggerPart", &all::onEventTriggerPart)
        .field("eventsPart", &all::eventsPart)
        .field("checkSkeletal", &all::checkSkeletal)
        .field("waitSkeletalTime", &all::waitSkeletalTime)
        .atLeast(0)
        .field("skeleton", &all::skeleton)
        .field("animationState", &all::animationState)
        .field("durationSkeletal", &all::durationSkeletal)
        .atLeast(0)
        .field("offEventTriggerSkeletal", &all::offEventTriggerSkeletal)
        .field("onEventTriggerSkeletal", &all::onEventTriggerSkeletal)
        .field("eventsSkeletal", &all::eventsSkeletal)
        .operation("Dot", &all::Dot)
        .authoring()
        .operation("Anim", &all::Anim)
        .authoring()
        .operation("Frame", &all::Frame)
        .authoring()
        .operation("Part", &all::Part)
        .authoring()
        .operation("Skeletal", &all::Skeletal)
        .authoring()
        .operation("Space2", &all::Space2);
}

}  // namespace pimpo
