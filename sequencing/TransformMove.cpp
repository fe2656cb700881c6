#include "sequencing/TransformMove.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

namespace {

float draw(Random* random, float first, float second) {
    const float lo = std::min(first, second), hi = std::max(first, second);
    if (random == nullptr || lo == hi) return lo;
    return random->range(lo, hi);
}

void translateSelf(Entity& e, Vec3 delta) {
    e.setLocalPosition(e.localPosition() + e.localRotation().rotate(delta));
}

void rotateSelf(Entity& e, Vec3 degrees) {
    if (degrees.x == 0 && degrees.y == 0) {
        // About z alone (every 2D case) the Euler angles just add: z is applied first, so this is
        // exact and keeps whole turns (720 stays 720) like the rest of the engine.
        Vec3 euler = e.localEuler();
        euler.z += degrees.z;
        e.setLocalEuler(euler);
        return;
    }
    e.setLocalEuler((e.localRotation() * Quat::fromEuler(degrees)).toEuler());
}

}  // namespace

void TransformMove::describe(TypeBuilder<TransformMove>& t) {
    t.name("TransformMove")
        .field("uiRect", &TransformMove::uiRect)
        .field("transform", &TransformMove::transform)
        .field("translate", &TransformMove::translate)
        .field("randomTranslate", &TransformMove::randomTranslate)
        .field("rotate", &TransformMove::rotate)
        .field("randomRotate", &TransformMove::randomRotate)
        .field("randomFirst", &TransformMove::randomFirst)
        .field("randomSecond", &TransformMove::randomSecond)
        .field("vector", &TransformMove::vector)
        .internal("rand", &TransformMove::rand);
}

void TransformMove::start() {
    Random* random = context().random;
    rand = {draw(random, randomFirst.x, randomSecond.x),
            draw(random, randomFirst.y, randomSecond.y),
            draw(random, randomFirst.z, randomSecond.z)};
}

void TransformMove::update() {
    const float dt = time().deltaTime;
    Entity& e = entity();
    const Vec3 spin = (randomRotate ? rand : vector) * dt;
    if (uiRect && e.get<UiRect>() != nullptr) {
        // The anchored position follows the local position, so moving the entity moves the
        // element. `randomTranslate` is not consulted in this mode.
        if (translate) translateSelf(e, vector * dt);
        if (rotate) rotateSelf(e, spin);
    }
    if (transform) {
        if (translate) translateSelf(e, (randomTranslate ? rand : vector) * dt);
        if (rotate) rotateSelf(e, spin);
    }
}

}  // namespace pimpo
