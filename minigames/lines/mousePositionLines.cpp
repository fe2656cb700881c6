/*
 * Moves a trigger area with the pointer and turns its contacts with dots into progress through a
 * list of figures. While the pointer is held, update stretches the current segment or plays the
 * trail; onTriggerEnter fixes the segment, passes the live state to the next dot and calls
 * finished at the closing dot. The index count selects the figure, while anotherLine and
 * anotherParticle hold what is being drawn for it, so they must change together with count.
 */
#include "minigames/lines/mousePositionLines.h"

#include "platform/core/InputState.h"
#include "platform/core/Scene.h"
#include "platform/media/AudioSource.h"
#include "platform/media/LineRenderer.h"
#include "platform/media/ParticleSystem.h"
#include "platform/physics/CircleTrigger.h"
#include "platform/ui/Camera.h"
#include "sequencing/DotsAnimation.h"

namespace pimpo {

namespace {

constexpr float kSoundVolume = 0.7f;

// Only the area is switched, not the dot entity, so a quiet dot stays in the scene; a dot without
// an area is left alone.
void setTrigger(Entity& dot, bool on) {
    if (CircleTrigger* area = dot.get<CircleTrigger>()) area->setEnabled(on);
}

// The dot becomes live (pulsing, touchable) or goes quiet.
void setLive(Entity& dot, bool live) {
    setTrigger(dot, live);
    if (DotsAnimation* pulse = dot.get<DotsAnimation>()) {
        pulse->end = !live;
        pulse->play = live;
    }
}

}  // namespace

void mousePositionLines::describe(TypeBuilder<mousePositionLines>& t) {
    t.name("mousePositionLines")
        .field("dotTag", &mousePositionLines::dotTag)
        .field("list", &mousePositionLines::list)
        .internal("anotherLine", &mousePositionLines::anotherLine)
        .field("audio", &mousePositionLines::audio)
        .internal("anotherParticle", &mousePositionLines::anotherParticle)
        .internal("follow", &mousePositionLines::follow)
        .internal("count", &mousePositionLines::count)
        .internal("once", &mousePositionLines::once);
}

// Gives null for an empty list or an index outside it, which callers check before using the
// figure.
Lines* mousePositionLines::current() {
    return count >= 0 && size_t(count) < list.size() ? &list[size_t(count)] : nullptr;
}

// Takes the segment and trail from the first figure; later figures get theirs in finished.
void mousePositionLines::start() {
    const Lines* f = current();
    if (f == nullptr) return;
    if (f->useLine) anotherLine = f->line;
    if (f->useParticle) anotherParticle = f->particle;
}

void mousePositionLines::update() {
    const InputState* in = context().input;
    const Camera* camera = mainCamera(scene());
    if (in == nullptr || camera == nullptr) return;
    const Vec3 pointer = camera->screenToWorld(in->pointerPosition);  // z 0
    entity().setWorldPosition(pointer);
    Lines* f = current();
    if (f == nullptr) return;
    CircleTrigger* area = entity().get<CircleTrigger>();
    if (in->pointerHeld) {
        // The area is on only during a touch, so moving the pointer without pressing reaches no
        // dot.
        if (area) area->setEnabled(true);
        if (LineRenderer* l = anotherLine.get(); f->useLine && l)
            l->setPosition(1, {pointer.x, pointer.y, 0});
        if (ParticleSystem* p = anotherParticle.get(); f->useParticle && p) {
            p->entity().setActive(true);
            // The flag makes play run once per touch instead of on every held frame; the release
            // in trail mode sets it again.
            if (once) {
                once = false;
                p->play();
            }
        }
    }
    if (!in->pointerReleased) return;
    if (area) area->setEnabled(false);
    if (LineRenderer* l = anotherLine.get(); f->useLine && l && l->positionCount() > 0)
        l->setPosition(1, l->points[0]);
    // A figure with line mode alone stops here and keeps its live dot, so the next touch goes on
    // from the last dot reached.
    if (!f->useParticle) return;
    if (ParticleSystem* p = anotherParticle.get()) p->entity().setActive(false);
    once = true;
    // The figure starts again from its first dot: only dot 1 is live.
    const Entity* root = f->parent.get();
    const Entity* dots = root ? root->child(0) : nullptr;
    if (dots == nullptr) return;
    // Dot 0 is where the drawing begins, so the first dot to reach is the one with index 1.
    for (Entity* dot : dots->children()) setLive(*dot, dot->siblingIndex() == 1);
}

void mousePositionLines::onTriggerEnter(const ContactEvent& e) {
    Entity* dot = e.other;
    if (dot == nullptr || e.otherTag != dotTag) return;
    Lines* f = current();
    if (f == nullptr) return;
    if (LineRenderer* l = anotherLine.get(); f->useLine && l) {
        const Vec3 at = dot->worldPosition();
        l->setPosition(1, at);
        // The copy is made after the free end is fixed, so the old segment stays as drawn. The
        // copy becomes the current segment and its point 0 moves to the reached dot, while update
        // moves its point 1.
        if (Entity* copy = scene().instantiate(l->entity(), f->parent.get())) {
            copy->setName(kNewLineName);
            anotherLine = Ref<LineRenderer>(copy->get<LineRenderer>());
            if (LineRenderer* fresh = anotherLine.get()) fresh->setPosition(0, at);
        }
        if (AudioSource* a = audio.get()) a->playOneShot(kSoundVolume);
    }
    const Entity* row = dot->parent();
    if (row == nullptr) return;
    const int i = dot->siblingIndex();
    const int n = row->childCount();
    // Wakes the target before quieting the reached dot. Turning off the reached dot's area keeps
    // it from being counted again.
    auto handOver = [&](int to) {
        if (Entity* next = row->child(to)) {
            setTrigger(*next, true);
            if (DotsAnimation* pulse = next->get<DotsAnimation>()) pulse->play = true;
        }
        setTrigger(*dot, false);
        if (DotsAnimation* pulse = dot->get<DotsAnimation>()) pulse->end = true;
    };
    // With 4 dots the touches run 1, 2, 3. Reaching 3 wakes dot 0; an open figure finishes right
    // there, while a closed one returns and finishes when dot 0 is touched.
    if (i == n - 1) {
        handOver(0);
        if (!f->notFull) return;
    } else if (i != 0) {
        handOver(i + 1);
        return;
    } else if (f->notFull) {
        // Dot 0 of an open figure is only its beginning, so touching it changes nothing.
        return;
    }
    finished(*f);
}

// The events run while count still points at the finished figure. After the last figure count
// stays put, so current keeps returning that figure.
void mousePositionLines::finished(Lines& figure) {
    figure.events.invoke();
    if (ParticleSystem* p = figure.particle.get()) p->entity().setActive(false);
    if (count >= int(list.size()) - 1) return;
    ++count;
    const Lines& next = list[size_t(count)];
    // A figure without line mode leaves the old segment in anotherLine; the useLine checks
    // elsewhere keep it from being moved.
    if (next.useLine) anotherLine = next.line;
    if (next.useParticle) {
        anotherParticle = next.particle;
        if (ParticleSystem* p = anotherParticle.get()) p->entity().setActive(true);
    }
}

}  // namespace pimpo
