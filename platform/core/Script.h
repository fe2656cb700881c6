#pragma once
// Script: a component with hooks, called by the frame loop (see docs/frame.md for the order).
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Events.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"

namespace pimpo {

struct Time;
struct Context;

class Script : public Component {
public:
    // Created: once, when the entity is first active in the hierarchy (at once for an active
    // entity, after its whole scene or Template has been built).
    virtual void awake() {}
    // Before the first frame: once, in the start phase of the first frame in which the Script is
    // enabled on an active entity.
    virtual void start() {}
    // Every frame while enabled on an active entity. Scripts that do not override it cost nothing.
    virtual void update() {}

    virtual void onTriggerEnter(const ContactEvent&) {}
    virtual void onTriggerStay(const ContactEvent&) {}
    virtual void onTriggerExit(const ContactEvent&) {}
    virtual void onCollisionEnter(const ContactEvent&) {}

    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerClick(const PointerEvent&) {}
    virtual void onBeginDrag(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onEndDrag(const PointerEvent&) {}

    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationFocus(bool /*focused*/) {}

protected:
    // Runs this Script's own operation `operation` (no argument) once after `seconds` of scaled
    // game time. Nothing cancels it but the end of the scene or the removal of the Script.
    void invoke(std::string_view operation, float seconds);
    // Starts a Routine owned by this Script: it runs at once up to its first wait, and ends when
    // the Script is removed or its entity is deactivated.
    void startRoutine(Routine routine);

    const Time& time() const;
    Context& context() const;
    void debugLog(std::string_view line) const;
};

}  // namespace pimpo
