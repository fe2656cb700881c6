/*
 * Launches a thrown object and reacts when it is cut. On start it caches the rigid body, registers
 * SliceEvent with the Sliceable on the same entity and applies the launch force; a later cut
 * brings its pieces to SliceEvent. The replay operation feeds the last result through the same
 * path, so it pushes the pieces again and, for a bomb, makes another explosion copy.
 */
#include "minigames/slicing/FruitForce.h"

#include "platform/core/Context.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/slicing/Sliceable.h"

namespace pimpo {

void FruitForce::describe(TypeBuilder<FruitForce>& t) {
    t.name("FruitForce")
        .field("destroyTag", &FruitForce::destroyTag)
        .field("newTag", &FruitForce::newTag)
        .field("isAClock", &FruitForce::isAClock)
        .field("isABomb", &FruitForce::isABomb)
        .field("part", &FruitForce::part)
        .field("randomForce", &FruitForce::randomForce)
        .field("randomPosition", &FruitForce::randomPosition)
        .field("randPos", &FruitForce::randPos)
        .internal("rb", &FruitForce::rb)
        .operation("SliceEvent", &FruitForce::sliceEventFromLast);
}

void FruitForce::start() {
    rb = Ref<RigidBody>(entity().get<RigidBody>());
    if (auto* slicing = entity().get<Sliceable>()) {
        // The handler holds a Ref instead of a bare this and checks it on each call, so a result
        // that arrives after this script is gone is ignored.
        slicing->addResultHandler([self = Ref<FruitForce>(this)](const SliceResult& r) {
            if (FruitForce* f = self.get()) f->SliceEvent(r);
        });
    }
    if (auto* world = scene().system<PhysicsWorld>()) world->setGravity({0, -5});
    Random& random = *context().random;
    // The result of the placement is not looked at, so the launch below follows either way;
    // Microbe stops when no place is found.
    if (randomPosition) placeAtRandomPos(entity(), randPos, random);
    RigidBody* body = rb.get();
    if (body == nullptr) return;
    if (randomForce) {
        // Integer draws leave out the upper bound: -400 to 399 sideways and -600 to 599
        // vertically, so a random launch may also start downwards.
        const float a = float(random.range(-400, 400));
        body->addForce({a, float(random.range(-600, 600))});
    } else {
        body->addForce({0, 600});
    }
}

void FruitForce::sliceEventFromLast() {
    if (auto* slicing = entity().get<Sliceable>()) SliceEvent(slicing->lastResult());
}

void FruitForce::SliceEvent(const SliceResult& slice) {
    if (RigidBody* body = rb.get()) body->setVelocity({0, 0});
    if (isABomb) {
        if (Entity* boom = part.get()) {
            // The template is moved before it is copied, and the copy goes under this object's own
            // parent, so the same local position puts the explosion where the bomb is.
            boom->setLocalPosition(entity().localPosition());
            scene().instantiate(*boom, entity().parent());
        }
    }
    Random& random = *context().random;
    for (const EntityRef& ref : slice.pieces) {
        Entity* piece = ref.get();
        if (piece == nullptr) continue;
        Vec3 p = piece->localPosition();
        p.z = random.range(p.z, 50.0f);
        piece->setLocalPosition(p);
        if (!isABomb && !isAClock) {
            piece->setTag(newTag);
            debugLog("new tag");
        }
        if (auto* body = piece->get<RigidBody>()) {
            const float a = float(random.range(-150, 150));
            const float b = float(-300 - random.range(0, 100));  // -300 down to -399
            body->addForce({a, b});
            body->addTorque(float(random.range(-100, 100)));
            body->setVelocity({0, 0});
        }
    }
}

void FruitForce::onTriggerEnter(const ContactEvent& contact) {
    if (contact.otherTag == destroyTag) scene().destroy(&entity());
}

}  // namespace pimpo
