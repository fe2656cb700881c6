#pragma once
// EventList: an ordered list of bindings (target component, operation, optional argument) set in a
// scene file and invoked as a whole without arguments.
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Value.h"

namespace pimpo {

struct OperationInfo;

struct EventBinding {
    Ref<Component> target;
    const OperationInfo* operation = nullptr;
    OpArg argument;
};

class EventList;

// Told of each EventList invocation that makes a call, before the calls run (the simulator
// traces them). Reached through the Context of the scene the first live target belongs to.
class InvokeTracer {
public:
    virtual ~InvokeTracer() = default;
    virtual void invoked(const EventList& list, const std::vector<const EventBinding*>& calls) = 0;
};

class EventList {
public:
    // Runs each binding whose target still exists, in order, as the list was when the call
    // started (bindings may change the list).
    void invoke() const;
    void add(EventBinding b) { bindings_.push_back(std::move(b)); }
    void clear() { bindings_.clear(); }
    bool empty() const { return bindings_.empty(); }
    const std::vector<EventBinding>& bindings() const { return bindings_; }
    std::vector<EventBinding>& bindings() { return bindings_; }

private:
    std::vector<EventBinding> bindings_;
};

}  // namespace pimpo
