/*
 * Switches an animation entry between its two start conditions and hands its data to the
 * reflection system. Trigger and ChildCount are counterparts: each writes the same three flags, so
 * whichever ran last decides the kind, and neither touches the data that belongs to the other. The
 * entry's fields, those flags included, reach the TypeBuilder through describe.
 */
#include "sequencing/someAnimation.h"

namespace pimpo {

void someAnimation::Trigger() {
    trigger = true;
    active = true;
    // Cleared so that an entry switched over from the child count does not keep both kinds set;
    // countObj and ifChildCount keep their values.
    childCount = false;
}

void someAnimation::ChildCount() {
    trigger = false;
    active = true;
    childCount = true;
}

// Qualifiers follow what they qualify: atLeast(0) stands after destroyTime and each authoring()
// after its operation, so a new line must not split such a pair.
void someAnimation::describe(TypeBuilder<someAnimation>& t) {
    t.name("someAnimation")
        .field("trigger", &someAnimation::trigger)
        .field("active", &someAnimation::active)
        .field("playOnStart", &someAnimation::playOnStart)
        .field("loop", &someAnimation::loop)
        .field("name", &someAnimation::name)
        .field("newInitialPos", &someAnimation::newInitialPos)
        .field("newInitial", &someAnimation::newInitial)
        .field("destroyOnComplete", &someAnimation::destroyOnComplete)
        .field("advanced", &someAnimation::advanced)
        .field("anotherObject", &someAnimation::anotherObject)
        .field("anotherEntity", &someAnimation::anotherEntity)
        .field("destroyCollidedObj", &someAnimation::destroyCollidedObj)
        .field("destroyTime", &someAnimation::destroyTime)
        .atLeast(0)
        .field("offCollidedObj", &someAnimation::offCollidedObj)
        .field("offCollidedBoxCollider", &someAnimation::offCollidedBoxCollider)
        .field("childCount", &someAnimation::childCount)
        .field("countObj", &someAnimation::countObj)
        .field("ifChildCount", &someAnimation::ifChildCount)
        .field("destroyOnCompleteCount", &someAnimation::destroyOnCompleteCount)
        .field("activeAfterAnim", &someAnimation::activeAfterAnim)
        .field("al", &someAnimation::al)
        .field("objectToActive", &someAnimation::objectToActive)
        .field("objectsToActive", &someAnimation::objectsToActive)
        .field("objectsToDeactive", &someAnimation::objectsToDeactive)
        .field("Play", &someAnimation::Play)
        .field("isEnd", &someAnimation::isEnd)
        .operation("Trigger", &someAnimation::Trigger)
        .authoring()
        .operation("ChildCount", &someAnimation::ChildCount)
        .authoring();
}

}  // namespace pimpo
