#pragma once
// Steps the feeding Scripts share. Each takes the Script's own entity; a missing component makes
// the step do nothing.
#include <string>

namespace pimpo {

class Entity;

namespace feedingSteps {

// The skeletal animation on `eater` plays `name` on track 0 with its configured loop flag; the
// name already current changes nothing.
void setAnimation(Entity& eater, const std::string& name);
// The BoxTrigger of `eater` is removed `seconds` of game time from now (contacts reach it until
// then). Kept by handle: an eater gone by then is skipped.
void destroyTriggerLater(Entity& eater, float seconds);

}  // namespace feedingSteps
}  // namespace pimpo
