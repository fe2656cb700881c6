/*
 * Does the run-time work on type descriptions: finds fields and operations by name, creates and
 * clones components, visits their references and words enum values and ranges as text. Object
 * access goes through TypeInfo::self, which turns a Component pointer into the pointer to the
 * described type that the field and operation functions expect. EventList::invoke uses the same
 * path to run its bound operations.
 */
#include "platform/core/Reflection.h"

#include <cassert>

#include "platform/core/EventList.h"
#include "platform/core/Scene.h"

namespace pimpo {

const char* typeKindName(TypeKind k) {
    switch (k) {
        case TypeKind::Script:
            return "script";
        case TypeKind::Component:
            return "component";
        case TypeKind::Record:
            return "record";
    }
    return "record";
}

const char* contentKindName(ContentKind k) {
    switch (k) {
        case ContentKind::None:
            return "none";
        case ContentKind::Scene:
            return "scene";
        case ContentKind::Sprite:
            return "sprite";
        case ContentKind::Sound:
            return "sound";
        case ContentKind::Clip:
            return "clip";
        case ContentKind::Skeleton:
            return "skeleton";
    }
    return "none";
}

// The wording follows which limits are finite: {0, 9, exclusive} gives "above 0 and at most 9",
// {0, infinity} gives "0 or more". An exclusive minimum counts only when min is finite.
std::string FieldRange::text() const {
    auto number = [](double v) {
        std::string s = std::to_string(v);
        // to_string writes six decimals, so trailing zeros go first and then a bare point:
        // "2.500000" becomes "2.5", and "10.000000" becomes "10." and then "10".
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    };
    if (std::isfinite(min) && std::isfinite(max)) {
        return minExclusive ? "above " + number(min) + " and at most " + number(max)
                            : "from " + number(min) + " to " + number(max);
    }
    if (std::isfinite(min)) return minExclusive ? "above " + number(min) : number(min) + " or more";
    if (std::isfinite(max)) return number(max) + " or less";
    return "any number";
}

const char* argTypeName(ArgType t) {
    switch (t) {
        case ArgType::None:
            return "none";
        case ArgType::Bool:
            return "bool";
        case ArgType::Int:
            return "int";
        case ArgType::Float:
            return "float";
        case ArgType::String:
            return "string";
        case ArgType::Entity:
            return "Entity";
    }
    return "none";
}

const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (const FieldInfo& f : fields) {
        if (f.name == n) return &f;
    }
    return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view n) const {
    for (const OperationInfo& o : operations) {
        if (o.name == n) return &o;
    }
    return nullptr;
}

std::unique_ptr<Component> TypeInfo::create() const {
    assert(createObject && "only components and Scripts can be created");
    std::unique_ptr<Component> c = createObject();
    // The object learns its description only here; type() is what invoke later uses to reach the
    // operations' target.
    c->type_ = this;
    return c;
}

// src must be of this described type, because self casts without checking.
std::unique_ptr<Component> TypeInfo::clone(const Component& src) const {
    std::unique_ptr<Component> c = create();
    void* dst = self(c.get());
    const void* from = self(const_cast<Component*>(&src));
    for (const FieldInfo& f : fields) {
        if (f.configured) f.copy(dst, from);
    }
    c->enabled_ = src.enabled_;
    return c;
}

// Internal fields are visited too, unlike in clone, so references held in run-time state are also
// reached.
void TypeInfo::visitRefs(Component& c, const RefVisitor& v) const {
    void* o = self(&c);
    for (const FieldInfo& f : fields) {
        if (f.visitRefs) f.visitRefs(o, v);
    }
}

void EventList::invoke() const {
    // The bindings as they were when the call started: a call may change this list.
    const std::vector<EventBinding> snapshot = bindings_;
    // This loop only looks for the first live binding, whose scene leads to the tracer. The tracer
    // hears once of all live calls, before any of them runs, and not at all when no binding is
    // live. The pointers it gets lead into the snapshot and end with this call.
    for (const EventBinding& b : snapshot) {
        const Component* c = b.target.get();
        if (c == nullptr || b.operation == nullptr) continue;
        if (InvokeTracer* tracer = c->scene().context().tracer) {
            std::vector<const EventBinding*> calls;
            for (const EventBinding& live : snapshot) {
                if (live.target.get() != nullptr && live.operation != nullptr) calls.push_back(&live);
            }
            tracer->invoked(*this, calls);
        }
        break;
    }
    for (const EventBinding& b : snapshot) {
        // Resolved afresh for each binding, so a target destroyed by an earlier operation in this
        // loop is skipped.
        Component* c = b.target.get();
        if (c == nullptr || b.operation == nullptr) continue;
        b.operation->invoke(c->type().self(c), b.argument);
    }
}

}  // namespace pimpo
