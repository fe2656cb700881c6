#include "platform/core/Reflection.h"

#include <cassert>

#include "platform/core/EventList.h"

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
    c->type_ = this;
    return c;
}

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

void TypeInfo::visitRefs(Component& c, const RefVisitor& v) const {
    void* o = self(&c);
    for (const FieldInfo& f : fields) {
        if (f.visitRefs) f.visitRefs(o, v);
    }
}

void EventList::invoke() const {
    // The bindings as they were when the call started: a call may change this list.
    const std::vector<EventBinding> snapshot = bindings_;
    for (const EventBinding& b : snapshot) {
        Component* c = b.target.get();
        if (c == nullptr || b.operation == nullptr) continue;
        b.operation->invoke(c->type().self(c), b.argument);
    }
}

}  // namespace pimpo
