/*
 * Launches a germ and handles its end. start sets the shared gravity, may pick a new place and
 * then chooses a force that depends on where the germ now is, so placement has to come first. A
 * contact with destroyTag removes the germ at once, while one with mouseTag hides it, shows an
 * effect and removes it after a delay.
 */
#include "minigames/toothbrushing/Microbe.h"

#include "platform/core/Context.h"
#include "platform/core/Scene.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/physics/CircleTrigger.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Image.h"
#include "sequencing/TransformMove.h"

namespace pimpo {

void Microbe::describe(TypeBuilder<Microbe>& t) {
    t.name("Microbe")
        .field("destroyTag", &Microbe::destroyTag)
        .field("mouseTag", &Microbe::mouseTag)
        .field("part", &Microbe::part)
        .field("randomForce", &Microbe::randomForce)
        .field("randomPosition", &Microbe::randomPosition)
        .field("randPos", &Microbe::randPos)
        .internal("rb", &Microbe::rb);
}

void Microbe::start() {
    rb = Ref<RigidBody>(entity().get<RigidBody>());
    if (auto* world = scene().system<PhysicsWorld>()) world->setGravity({0, -5});
    Random& random = *context().random;
    // An empty candidate list leaves the germ where it is, without a launch.
    if (randomPosition && !placeAtRandomPos(entity(), randPos, random)) return;
    RigidBody* body = rb.get();
    if (!randomForce) {
        if (body) body->addForce({0, 600});
        return;
    }
    // The upper bounds are left out: d is -200 to -101 and pushes left, e is 100 to 199 and pushes
    // right.
    const int d = random.range(-200, -100);
    const int e = random.range(100, 200);
    const Vec3 p = entity().localPosition();
    Vec2 force;
    // Sideways force points back towards x = 0. A germ at (300, -200) gets d to the left and 300
    // to 499 upwards; one above y = 0 gets the sideways part only.
    if (p.y < 0 && p.x > 0) {
        force = {float(d), float(random.range(300, 500))};
    } else if (p.y < 0 && p.x < 0) {
        force = {float(e), float(random.range(300, 500))};
    } else if (p.y < 0) {
        force = {0, float(random.range(300, 550))};
    } else if (p.y > 0 && p.x < 0) {
        force = {float(e), 0};
    } else if (p.y > 0 && p.x > 0) {
        force = {float(d), 0};
    } else {
        // Reached when y is 0, or when y is above 0 with x exactly 0; the germ then gets no launch
        // force.
        return;
    }
    if (body) body->addForce(force);
}

void Microbe::onTriggerEnter(const ContactEvent& contact) {
    if (contact.otherTag == destroyTag) scene().destroy(&entity());
    if (contact.otherTag != mouseTag) return;
    // The area goes off first so that the hidden germ takes no second touch while it waits to be
    // removed.
    if (auto* area = entity().get<CircleTrigger>()) area->setEnabled(false);
    if (auto* image = entity().get<Image>()) image->setEnabled(false);
    if (auto* sprite = entity().get<SpriteRenderer>()) sprite->setEnabled(false);
    if (auto* move = entity().get<TransformMove>()) move->setEnabled(false);
    // The effect is placed under the germ itself, so the germ's entity has to outlive the touch;
    // the delay of 1 gives the effect time to show.
    if (const Entity* effect = part.get()) scene().instantiate(*effect, &entity());
    scene().destroy(&entity(), 1);
}

}  // namespace pimpo
