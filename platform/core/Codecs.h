#pragma once
// Scene-file conversions of field values (FieldCodec specialisations) and the context the scene
// reader gives them. Strings become typed values here, once, at the file boundary.
#include <string>
#include <vector>

#include "platform/core/EventList.h"
#include "platform/core/Math.h"
#include "platform/core/Prototype.h"
#include "platform/core/Reflection.h"

namespace pimpo {

// Implemented by the scene-file reader. The current place is a JSON pointer that fields extend
// with push/pop; fail() reports "what is wrong" at that place.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    virtual bool fail(std::string message) = 0;  // always returns false
    virtual void push(std::string segment) = 0;
    virtual void pop() = 0;
    // A path to an entity of the same file ("Canvas/Bar") or null. With `componentType`, the
    // reference is to that entity's first component of the type. Resolved when the file is read.
    virtual bool reference(RefBase& slot, const nlohmann::json& value,
                           const TypeInfo* componentType) = 0;
    virtual bool binding(EventBinding& slot, const nlohmann::json& value) = 0;
    virtual bool templateRef(TemplateRef& slot, const nlohmann::json& value) = 0;
};

struct PlaceGuard {
    PlaceGuard(LoadContext& c, std::string segment) : ctx(c) { ctx.push(std::move(segment)); }
    ~PlaceGuard() { ctx.pop(); }
    LoadContext& ctx;
};

nlohmann::json refToJson(const RefBase& r);         // the target's path, or null
std::string jsonKindName(const nlohmann::json& j);  // "a string", "an array", ... for messages

template <class T>
struct NoRefs {
    static constexpr bool hasRefs = false;
    static void visitRefs(T&, const RefVisitor&) {}
};

template <>
struct FieldCodec<bool> : NoRefs<bool> {
    static std::string typeName() { return "bool"; }
    static bool read(bool& v, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_boolean()) return ctx.fail("expected true or false, found " + jsonKindName(j));
        v = j.get<bool>();
        return true;
    }
    static nlohmann::json write(bool v) { return v; }
};

template <>
struct FieldCodec<int> : NoRefs<int> {
    static std::string typeName() { return "int"; }
    static bool read(int& v, const nlohmann::json& j, LoadContext& ctx);
    static nlohmann::json write(int v) { return v; }
};

template <>
struct FieldCodec<float> : NoRefs<float> {
    static std::string typeName() { return "float"; }
    static bool read(float& v, const nlohmann::json& j, LoadContext& ctx);
    static nlohmann::json write(float v) { return v; }
};

template <>
struct FieldCodec<std::string> : NoRefs<std::string> {
    static std::string typeName() { return "string"; }
    static bool read(std::string& v, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_string()) return ctx.fail("expected a string, found " + jsonKindName(j));
        v = j.get<std::string>();
        return true;
    }
    static nlohmann::json write(const std::string& v) { return v; }
};

template <>
struct FieldCodec<Vec2> : NoRefs<Vec2> {
    static std::string typeName() { return "Vec2"; }
    static bool read(Vec2& v, const nlohmann::json& j, LoadContext& ctx);
    static nlohmann::json write(Vec2 v) { return {v.x, v.y}; }
};

template <>
struct FieldCodec<Vec3> : NoRefs<Vec3> {
    static std::string typeName() { return "Vec3"; }
    static bool read(Vec3& v, const nlohmann::json& j, LoadContext& ctx);
    static nlohmann::json write(Vec3 v) { return {v.x, v.y, v.z}; }
};

template <>
struct FieldCodec<Color> : NoRefs<Color> {
    static std::string typeName() { return "Color"; }
    // [r, g, b] or [r, g, b, a] with components 0..1, or "#RRGGBB" / "#RRGGBBAA".
    static bool read(Color& v, const nlohmann::json& j, LoadContext& ctx);
    static nlohmann::json write(Color v) { return {v.r, v.g, v.b, v.a}; }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static std::string typeName() {
        if constexpr (std::is_same_v<T, Entity>)
            return "Entity";
        else
            return "Ref<" + typeInfoOf<T>().name + ">";
    }
    static bool read(Ref<T>& v, const nlohmann::json& j, LoadContext& ctx) {
        if constexpr (std::is_same_v<T, Entity>)
            return ctx.reference(v, j, nullptr);
        else
            return ctx.reference(v, j, &typeInfoOf<T>());
    }
    static nlohmann::json write(const Ref<T>& v) { return refToJson(v); }
    static constexpr bool hasRefs = true;
    static void visitRefs(Ref<T>& v, const RefVisitor& f) { f(v); }
};

template <>
struct FieldCodec<EventList> {
    static std::string typeName() { return "EventList"; }
    static bool read(EventList& v, const nlohmann::json& j, LoadContext& ctx);
    static nlohmann::json write(const EventList& v);
    static constexpr bool hasRefs = true;
    static void visitRefs(EventList& v, const RefVisitor& f);
};

template <>
struct FieldCodec<TemplateRef> : NoRefs<TemplateRef> {
    static std::string typeName() { return "Template"; }
    static bool read(TemplateRef& v, const nlohmann::json& j, LoadContext& ctx) {
        return ctx.templateRef(v, j);
    }
    static nlohmann::json write(const TemplateRef& v) {
        return v ? nlohmann::json(v.path) : nlohmann::json(nullptr);
    }
};

template <class E>
struct FieldCodec<std::vector<E>> {
    using C = FieldCodec<E>;
    static std::string typeName() { return "list<" + C::typeName() + ">"; }
    static bool read(std::vector<E>& v, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_array()) return ctx.fail("expected an array, found " + jsonKindName(j));
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            PlaceGuard g(ctx, std::to_string(i));
            if (!C::read(v[i], j[i], ctx)) return false;
        }
        return true;
    }
    static nlohmann::json write(const std::vector<E>& v) {
        nlohmann::json a = nlohmann::json::array();
        for (const E& e : v) a.push_back(C::write(e));
        return a;
    }
    static constexpr bool hasRefs = C::hasRefs;
    static void visitRefs(std::vector<E>& v, const RefVisitor& f) {
        for (E& e : v) C::visitRefs(e, f);
    }
};

// One field of an object from a scene file: the field's own conversion, then its range.
bool readField(const FieldInfo& f, void* object, const nlohmann::json& j, LoadContext& ctx);

// Records: a JSON object whose members are the record's configured fields; missing members keep
// their defaults.
bool readRecord(const TypeInfo& info, void* object, const nlohmann::json& j, LoadContext& ctx);
nlohmann::json writeRecord(const TypeInfo& info, const void* object);
void visitRecordRefs(const TypeInfo& info, void* object, const RefVisitor& f);

template <class T, class Enable>
bool FieldCodec<T, Enable>::read(T& v, const nlohmann::json& j, LoadContext& ctx) {
    return readRecord(typeInfoOf<T>(), &v, j, ctx);
}
template <class T, class Enable>
nlohmann::json FieldCodec<T, Enable>::write(const T& v) {
    return writeRecord(typeInfoOf<T>(), &v);
}
template <class T, class Enable>
void FieldCodec<T, Enable>::visitRefs(T& v, const RefVisitor& f) {
    visitRecordRefs(typeInfoOf<T>(), &v, f);
}

}  // namespace pimpo
