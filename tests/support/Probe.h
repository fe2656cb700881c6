#pragma once
// Probe: a Script that writes each hook it receives as "label:hook" to the scene's Log, then runs
// the behaviour a test gave it for that hook. Behaviours are not described fields, so copies and
// loaded Probes start without them.
#include <functional>
#include <string>

#include "platform/core/EventList.h"
#include "platform/core/Scene.h"

namespace pimpo::test {

class Probe : public Script {
public:
    using Action = std::function<void(Probe&)>;

    std::string label = "probe";
    int value = 0;
    EntityRef target;
    Ref<Probe> peer;
    EventList onOp;    // invoked by "Op"
    int calls = 0;     // internal: times "Op" ran
    int lastMark = 0;  // internal: argument of the last "Mark"

    Action whenAwake, whenEnable, whenDisable, whenStart, whenUpdate, whenDestroy, whenOp;

    using Script::invoke;
    using Script::startRoutine;
    using Script::time;

    void awake() override { hook("awake", whenAwake); }
    void onEnable() override { hook("enable", whenEnable); }
    void onDisable() override { hook("disable", whenDisable); }
    void start() override { hook("start", whenStart); }
    void update() override { hook("update", whenUpdate); }
    void onDestroy() override { hook("destroy", whenDestroy); }

    void op() {
        ++calls;
        hook("Op", whenOp);
        onOp.invoke();
    }
    void mark(int n) {
        lastMark = n;
        record("Mark " + std::to_string(n));
    }

    void record(const std::string& what) const { debugLog(label + ":" + what); }

    static void describe(TypeBuilder<Probe>& t) {
        t.name("Probe")
            .field("label", &Probe::label)
            .field("value", &Probe::value)
            .field("target", &Probe::target)
            .field("peer", &Probe::peer)
            .field("onOp", &Probe::onOp)
            .internal("calls", &Probe::calls)
            .internal("lastMark", &Probe::lastMark)
            .operation("Op", &Probe::op)
            .operation("Mark", &Probe::mark);
    }

private:
    void hook(const char* name, const Action& action) {
        record(name);
        // A copy, so a behaviour may replace itself.
        if (Action a = action) a(*this);
    }
};

// Binds `list` to call `operation` on `target`, with an optional argument.
inline void bind(EventList& list, Component& target, const char* operation, OpArg argument = {}) {
    list.add({Ref<Component>(&target), target.type().operation(operation), std::move(argument)});
}

}  // namespace pimpo::test
