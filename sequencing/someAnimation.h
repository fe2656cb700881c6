#pragma once
// someAnimation: one entry of an AnimationPro, owned by its list: a step list with its own start
// condition and its actions at the start and the end. A triggered entry (`trigger`) is started by
// a contact whose other entity's tag is `name`, or by CallByName(name), and rewinds at its end; a
// child-count entry (`childCount`) starts when `countObj` has `ifChildCount` children; any entry
// plays while `playOnStart` is set.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "sequencing/all.h"

namespace pimpo {

struct someAnimation {
    bool trigger = false;                // entry kind: triggered
    bool active = false;                 // set by both kind selectors; nothing reads it
    bool playOnStart = false;            // start request; wins the selection over every other entry
    bool loop = false;                   // triggered: request itself again at its end
    std::string name = "Collider Name";  // the tag that starts it on contact; the CallByName name
    bool newInitialPos = false;  // at the starting contact, the home position becomes newInitial
    Vec2 newInitial;             // anchored position, canvas units
    bool destroyOnComplete = false;
    bool advanced = false;       // at the starting contact, act on the touching entity:
    bool anotherObject = false;  //   on anotherEntity instead
    EntityRef anotherEntity;
    bool destroyCollidedObj = false;  //   destroy it destroyTime seconds later
    float destroyTime = 0;
    bool offCollidedObj = false;          //   deactivate it
    bool offCollidedBoxCollider = false;  //   disable its box trigger area
    bool childCount = false;              // entry kind: child count
    EntityRef countObj;                   // the container whose direct children are counted
    int ifChildCount = 0;
    bool destroyOnCompleteCount = false;  // the same as destroyOnComplete
    bool activeAfterAnim =
        false;  // show objectToActive at the end instead of while the count holds
    std::vector<all> al;
    std::vector<EntityRef> objectToActive;
    std::vector<EntityRef> objectsToActive;    // shown at the end
    std::vector<EntityRef> objectsToDeactive;  // hidden at the end, after objectsToActive
    bool Play = false;                         // run-time: started by a contact or the count
    bool isEnd = false;                        // set at the end; nothing reads it

    // Kind selectors, authoring operations of the scene editor.
    void Trigger();
    void ChildCount();

    static void describe(TypeBuilder<someAnimation>& t);
};

}  // namespace pimpo
