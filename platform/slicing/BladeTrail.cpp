/*
 * Turns pointer movement into cuts. Each update ages the trail, moves the entity under the pointer
 * and, when the pointer moved fast enough while held, tests the segment since the previous frame
 * against the sliceable objects. A path may need several frames to cross an object, so the point
 * where it came in is remembered per object until it leaves; only then is the object cut. Enabling
 * the component resets all of this state.
 */
#include "platform/slicing/BladeTrail.h"

#include <algorithm>

#include "platform/core/Context.h"
#include "platform/core/InputState.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/slicing/Sliceable.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"

namespace pimpo {

namespace {

// Picks the camera in order of preference: the world camera of the nearest ancestor canvas that
// has one, then an active camera on the entity tagged MainCamera, then the first active camera
// found. Null when there is none.
const Camera* bladeCamera(const Entity& e) {
    for (const Entity* a = e.parent(); a; a = a->parent()) {
        if (const Canvas* c = a->get<Canvas>(); c && c->worldCamera()) return c->worldCamera();
    }
    if (Entity* tagged = e.scene().findWithTag("MainCamera")) {
        if (const Camera* c = tagged->get<Camera>(); c && c->isActiveAndEnabled()) return c;
    }
    for (const Camera* c : e.scene().findAll<Camera>()) {
        if (c->isActiveAndEnabled()) return c;
    }
    return nullptr;
}

}  // namespace

void BladeTrail::describe(TypeBuilder<BladeTrail>& t) {
    t.name("BladeTrail")
        .field("minSpeed", &BladeTrail::minSpeed)
        .field("trailTime", &BladeTrail::trailTime)
        .field("width", &BladeTrail::width)
        .field("color", &BladeTrail::color);
}

void BladeTrail::onEnable() {
    trail_.clear();
    entries_.clear();
    cutObjects_.clear();
    hasLast_ = false;
    cuts_ = 0;
}

void BladeTrail::update() {
    const float dt = time().deltaTime;
    for (TrailPoint& p : trail_) p.age += dt;
    // Runs before the early returns below, so the trail keeps fading while the pointer is up or no
    // camera is found.
    trail_.erase(std::remove_if(trail_.begin(), trail_.end(),
                                [this](const TrailPoint& p) { return p.age > trailTime; }),
                 trail_.end());
    const InputState* input = context().input;
    const Camera* camera = bladeCamera(entity());
    if (input == nullptr || camera == nullptr) return;
    const Vec2 screen = input->pointerPosition;
    Vec3 world = camera->screenToWorld(screen);
    world.z = 0;
    entity().setWorldPosition(world);
    if (!input->pointerHeld) {
        // Forgetting the last point keeps the next press from being joined to this one by a long
        // segment that would cut whatever lies between.
        hasLast_ = false;
        return;
    }
    // Speed is measured in screen pixels, independent of camera zoom: at 60 frames per second the
    // default 300 needs at least 5 pixels in a frame. The dt check avoids dividing by zero while
    // game time stands still.
    if (hasLast_ && dt > 0 && (screen - lastScreen_).length() / dt >= minSpeed) {
        trail_.push_back({world, 0});
        cutAlong(lastWorld_, world);
    } else if (!hasLast_) {
        trail_.push_back({world, 0});
    }
    // Updated on slow frames too, so a later fast frame cuts along its own segment only and not
    // along the slow stretch before it.
    hasLast_ = true;
    lastScreen_ = screen;
    lastWorld_ = world;
}

void BladeTrail::cutAlong(Vec3 from, Vec3 to) {
    for (Sliceable* s : scene().findAll<Sliceable>()) {
        if (!s->isActiveAndEnabled() || s->entity().removalPending()) continue;
        const ComponentId id = s->id();
        if (std::find(cutObjects_.begin(), cutObjects_.end(), id) != cutObjects_.end()) continue;
        const Entity& e = s->entity();
        const SlicePolygon outline = s->localOutline();
        // Both ends go through the object's current transform, so the test is made in the units of
        // its outline whatever its rotation or scale.
        const Vec2 a = e.inverseTransformPoint(from).xy(), b = e.inverseTransformPoint(to).xy();
        const SegmentCrossing c = crossOutline(outline, a, b);
        auto entry = std::find_if(entries_.begin(), entries_.end(),
                                  [id](const Entry& x) { return x.object == id; });
        // The segment ended inside: remember where it came in, replacing an older entry, and wait
        // for the exit.
        if (c.entry && !c.exit) {
            const Vec2 in = a + (b - a) * *c.entry;
            if (entry == entries_.end())
                entries_.push_back({id, in});
            else
                entry->local = in;
            continue;
        }
        // Either a miss or a segment wholly inside; a recorded entry is kept for a later frame.
        if (!c.exit) continue;
        // Left the outline: cut from where the path came in (this segment's entry, the recorded
        // one, or the segment's start inside the outline).
        const Vec2 out = a + (b - a) * *c.exit;
        Vec2 in = a;
        if (c.entry)
            in = a + (b - a) * *c.entry;
        else if (entry != entries_.end())
            in = entry->local;
        if (entry != entries_.end()) entries_.erase(entry);
        const Vec3 wIn = e.transformPoint({in.x, in.y, 0}),
                   wOut = e.transformPoint({out.x, out.y, 0});
        // Only a successful cut marks the object as done; after a refused one, a later segment of
        // the stroke may try again.
        if (s->cut(wIn, wOut)) {
            cutObjects_.push_back(id);
            ++cuts_;
        }
    }
}

}  // namespace pimpo
