#pragma once
// Reflection: each component, Script and record type describes itself once, in a static
// `describe(TypeBuilder<T>&)`, listing its fields (configured in scene files, or internal) and its
// public operations. The Registry indexes these descriptions by name; scene loading, EventLists,
// delayed calls by name, probes and `pimpo schema` all read them.
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Value.h"

namespace pimpo {

class Script;
struct PointerEvent;
struct Prototype;
class LoadContext;

enum class TypeKind { Script, Component, Record };
const char* typeKindName(TypeKind k);

using RefVisitor = std::function<void(RefBase&)>;

// What a string field or argument names, so `pimpo check` can tell whether it exists: a scene of
// the build (by name, or by build index for an int), or a content file of a kind.
enum class ContentKind { None, Scene, Sprite, Sound, Clip, Skeleton };
const char* contentKindName(ContentKind k);  // "scene", "sprite", ...; None -> "none"

// The values a number field accepts (every element, for a vector or a list). Checked by the scene
// reader, so `pimpo check` and a load at run time refuse the same values with the same message.
struct FieldRange {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool minExclusive = false;  // "above min" rather than "min or more"
    bool limited() const { return std::isfinite(min) || std::isfinite(max); }
    bool contains(double v) const {
        return (minExclusive ? v > min : v >= min) && v <= max;
    }
    std::string text() const;  // "from 0 to 3600", "above 0", "above 0 and at most 9", "0 or more"
};

struct FieldInfo {
    std::string name;
    std::string
        typeName;  // as shown by `pimpo schema`: "int", "float", "Entity", "Ref<Slider>", ...
    bool configured = true;
    // `object` points at the described type itself (not at a base class).
    std::function<bool(void* object, const nlohmann::json&, LoadContext&)> read;
    std::function<nlohmann::json(const void* object)> write;
    std::function<void(void* dst, const void* src)> copy;
    std::function<void(void* object, const RefVisitor&)> visitRefs;  // empty: holds no references
    // The member itself (empty for a property), e.g. to tell which field holds an EventList.
    std::function<const void*(const void* object)> address;
    FieldRange range;
    ContentKind content = ContentKind::None;  // of the string, or of each string of a list
    // The record type of a record field, or of a list's elements; null for values.
    const TypeInfo* (*recordType)() = nullptr;
    // Lists of records only: the element at an index (nullptr past the end) and its type.
    std::function<void*(void* object, size_t index)> element;
    const TypeInfo* elementType = nullptr;
};

// What a type's own content check finds wrong with one configured object: the field and why.
struct ContentProblem {
    std::string field;
    std::string message;
};

struct OperationInfo {
    std::string name;
    ArgType argument = ArgType::None;
    std::function<void(void* object, const OpArg&)> invoke;  // the argument is already checked
    // A scene editor's action: run by `pimpo author`, never by the game.
    bool authoring = false;
    ContentKind content = ContentKind::None;  // what a string (or int: build index) argument names
};

struct TypeInfo {
    std::string name;
    TypeKind kind = TypeKind::Record;
    std::type_index cppType = typeid(void);
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    bool wantsUpdate = false;  // Scripts that override update()
    // Scripts only: the pointer hooks the type overrides, so a pointer event goes to the first
    // entity that handles it instead of stopping at any Script.
    struct PointerHooks {
        bool down = false, up = false, click = false;
        bool beginDrag = false, drag = false, endDrag = false;
    };
    PointerHooks pointerHooks;

    // Optional: finds what the configured fields of an object (as read from a scene file) lack
    // although the file loads, for `pimpo check`; `object` points at the described type.
    std::function<std::vector<ContentProblem>(const void* object)> checkContent;

    // Components and Scripts only.
    std::function<std::unique_ptr<Component>()> createObject;
    std::function<void*(Component*)> self;  // Component* -> pointer to the described type

    const FieldInfo* field(std::string_view n) const;
    const OperationInfo* operation(std::string_view n) const;
    bool isComponent() const { return kind != TypeKind::Record; }

    std::unique_ptr<Component> create() const;
    // A new object with the configured fields and the enabled flag of `src` (internal state starts
    // fresh, as in a newly loaded scene).
    std::unique_ptr<Component> clone(const Component& src) const;
    void visitRefs(Component& c, const RefVisitor& v) const;
};

template <class T>
const TypeInfo& typeInfoOf();

namespace detail {
template <class M>
struct isVector : std::false_type {};
template <class E, class A>
struct isVector<std::vector<E, A>> : std::true_type {};
}  // namespace detail

// Reads and writes of one C++ type in scene files. Specialised below for the value types; the
// primary template serves record types (plain structs with a describe()).
template <class T, class Enable = void>
struct FieldCodec {
    static std::string typeName() { return typeInfoOf<T>().name; }
    static bool read(T& v, const nlohmann::json& j, LoadContext& ctx);
    static nlohmann::json write(const T& v);
    static constexpr bool hasRefs = true;  // decided per record at visit time
    static void visitRefs(T& v, const RefVisitor& f);
};

template <class T>
class TypeBuilder;

namespace detail {
// A list of record types (plain structs with a describe()), such as a player's step list.
template <class M>
constexpr bool isRecordList = false;
template <class E>
constexpr bool isRecordList<std::vector<E>> =
    !std::is_base_of_v<Component, E> && requires(TypeBuilder<E>& b) { E::describe(b); };
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    TypeBuilder& name(std::string n) {
        info_.name = std::move(n);
        return *this;
    }
    // A field set by scene files.
    template <class M>
    TypeBuilder& field(std::string n, M T::*member) {
        return addField(std::move(n), member, true);
    }
    // Internal state: listed by the schema and probes, never set by a scene file.
    template <class M>
    TypeBuilder& internal(std::string n, M T::*member) {
        return addField(std::move(n), member, false);
    }
    // A field read and written through accessors; the setter must accept an unattached object
    // (scene files are read before their entities exist).
    template <class M>
    TypeBuilder& property(std::string n, M (T::*getter)() const, void (T::*setter)(M)) {
        using C = FieldCodec<M>;
        static_assert(!C::hasRefs, "properties cannot hold references");
        FieldInfo f;
        f.name = std::move(n);
        f.typeName = C::typeName();
        f.read = [setter](void* o, const nlohmann::json& j, LoadContext& ctx) {
            M v{};
            if (!C::read(v, j, ctx)) return false;
            (static_cast<T*>(o)->*setter)(v);
            return true;
        };
        f.write = [getter](const void* o) {
            return C::write((static_cast<const T*>(o)->*getter)());
        };
        f.copy = [getter, setter](void* d, const void* s) {
            (static_cast<T*>(d)->*setter)((static_cast<const T*>(s)->*getter)());
        };
        f.recordType = recordTypeOf<M>();
        info_.fields.push_back(std::move(f));
        return *this;
    }
    // The type's content check (TypeInfo::checkContent).
    TypeBuilder& contentCheck(std::vector<ContentProblem> (*fn)(const T&)) {
        info_.checkContent = [fn](const void* o) { return fn(*static_cast<const T*>(o)); };
        return *this;
    }
    // Marks the last field: the values it accepts.
    TypeBuilder& range(double min, double max) {
        info_.fields.back().range = {min, max, false};
        return *this;
    }
    TypeBuilder& atLeast(double min) { return range(min, std::numeric_limits<double>::infinity()); }
    TypeBuilder& above(double min, double max = std::numeric_limits<double>::infinity()) {
        info_.fields.back().range = {min, max, true};
        return *this;
    }
    // Marks the last field: the scene or content file its strings name.
    TypeBuilder& names(ContentKind kind) {
        info_.fields.back().content = kind;
        return *this;
    }
    // Marks the last operation: the scene or content file its argument names.
    TypeBuilder& argNames(ContentKind kind) {
        info_.operations.back().content = kind;
        return *this;
    }
    TypeBuilder& operation(std::string n, void (T::*fn)()) {
        info_.operations.push_back({std::move(n), ArgType::None,
                                    [fn](void* o, const OpArg&) { (static_cast<T*>(o)->*fn)(); }});
        return *this;
    }
    // Marks the operation added last as an authoring action.
    TypeBuilder& authoring() {
        if (!info_.operations.empty()) info_.operations.back().authoring = true;
        return *this;
    }
    template <class A>
    TypeBuilder& operation(std::string n, void (T::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        info_.operations.push_back({std::move(n), argTypeOf<Arg>(), [fn](void* o, const OpArg& a) {
                                        (static_cast<T*>(o)->*fn)(std::get<Arg>(a));
                                    }});
        return *this;
    }

private:
    // Records are the types that describe themselves without being components; found lazily, as
    // a record may name the type being described.
    template <class M>
    static constexpr auto recordTypeOf() -> const TypeInfo* (*)() {
        if constexpr (detail::isVector<M>::value) {
            return recordTypeOf<typename M::value_type>();
        } else if constexpr (requires(TypeBuilder<M>& b) { M::describe(b); } &&
                             !std::is_base_of_v<Component, M>) {
            return [] { return &typeInfoOf<M>(); };
        } else {
            return nullptr;
        }
    }

    template <class A>
    static constexpr ArgType argTypeOf() {
        if constexpr (std::is_same_v<A, bool>)
            return ArgType::Bool;
        else if constexpr (std::is_same_v<A, int>)
            return ArgType::Int;
        else if constexpr (std::is_same_v<A, float>)
            return ArgType::Float;
        else if constexpr (std::is_same_v<A, std::string>)
            return ArgType::String;
        else {
            static_assert(std::is_same_v<A, EntityRef>,
                          "operation argument must be bool, int, float, std::string or EntityRef");
            return ArgType::Entity;
        }
    }

    template <class M>
    TypeBuilder& addField(std::string n, M T::*member, bool configured) {
        using C = FieldCodec<M>;
        FieldInfo f;
        f.name = std::move(n);
        f.typeName = C::typeName();
        f.configured = configured;
        f.read = [member](void* o, const nlohmann::json& j, LoadContext& ctx) {
            return C::read(static_cast<T*>(o)->*member, j, ctx);
        };
        f.write = [member](const void* o) { return C::write(static_cast<const T*>(o)->*member); };
        f.copy = [member](void* d, const void* s) {
            static_cast<T*>(d)->*member = static_cast<const T*>(s)->*member;
        };
        f.address = [member](const void* o) -> const void* {
            return &(static_cast<const T*>(o)->*member);
        };
        if constexpr (C::hasRefs) {
            f.visitRefs = [member](void* o, const RefVisitor& v) {
                C::visitRefs(static_cast<T*>(o)->*member, v);
            };
        }
        if constexpr (detail::isRecordList<M>) {
            f.element = [member](void* o, size_t i) -> void* {
                auto& list = static_cast<T*>(o)->*member;
                return i < list.size() ? &list[i] : nullptr;
            };
            f.elementType = &typeInfoOf<typename M::value_type>();
        }
        f.recordType = recordTypeOf<M>();
        info_.fields.push_back(std::move(f));
        return *this;
    }

    TypeInfo& info_;
};

// The description of T while T::describe runs, so a field that names T (a Ref<T> in T itself, or
// in a type T refers to) reads the name given so far instead of re-entering the initialisation.
namespace detail {
template <class T>
inline thread_local const TypeInfo* describing = nullptr;

// Member pointers to Script's own per-frame and pointer hooks.
template <class M>
constexpr bool scriptHook = std::is_same_v<M, void (Script::*)()> ||
                            std::is_same_v<M, void (Script::*)(const PointerEvent&)>;
}  // namespace detail

// The description of T, built once from T::describe on first use.
template <class T>
const TypeInfo& typeInfoOf() {
    if (detail::describing<T> != nullptr) return *detail::describing<T>;
    static const TypeInfo info = [] {
        TypeInfo i;
        detail::describing<T> = &i;
        i.cppType = typeid(T);
        if constexpr (std::is_base_of_v<Component, T>) {
            i.kind = std::is_base_of_v<Script, T> ? TypeKind::Script : TypeKind::Component;
            i.createObject = [] { return std::unique_ptr<Component>(new T()); };
            i.self = [](Component* c) -> void* { return static_cast<T*>(c); };
            if constexpr (std::is_base_of_v<Script, T>) {
                // A hook is T's own when its member pointer is not Script's, or when it cannot be
                // named from here at all: Script's hooks are public, so a private one overrides.
                i.wantsUpdate = !requires {
                    requires detail::scriptHook<decltype(&T::update)>;
                };
                auto& h = i.pointerHooks;
                h.down = !requires {
                    requires detail::scriptHook<decltype(&T::onPointerDown)>;
                };
                h.up = !requires {
                    requires detail::scriptHook<decltype(&T::onPointerUp)>;
                };
                h.click = !requires {
                    requires detail::scriptHook<decltype(&T::onPointerClick)>;
                };
                h.beginDrag = !requires {
                    requires detail::scriptHook<decltype(&T::onBeginDrag)>;
                };
                h.drag = !requires {
                    requires detail::scriptHook<decltype(&T::onDrag)>;
                };
                h.endDrag = !requires {
                    requires detail::scriptHook<decltype(&T::onEndDrag)>;
                };
            }
        }
        TypeBuilder<T> b(i);
        T::describe(b);
        detail::describing<T> = nullptr;
        return i;
    }();
    return info;
}

}  // namespace pimpo

#include "platform/core/Codecs.h"  // the FieldCodec specialisations every describe() needs
