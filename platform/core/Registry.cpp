/*
 * Indexes type descriptions by name and by C++ type, and writes them out as the JSON schema.
 * addInfo fills the list and both indexes together, and the find overloads and schema only read
 * them. The registry keeps pointers rather than copies, so a description must outlive it and stay
 * at its address; the static ones from typeInfoOf do.
 */
#include "platform/core/Registry.h"

#include <cassert>
#include <stdexcept>

namespace pimpo {

void Registry::addInfo(const TypeInfo& info) {
    if (info.name.empty()) throw std::logic_error("a described type has no name");
    if (auto it = byName_.find(info.name); it != byName_.end()) {
        // Adding the same description again changes nothing; only a different one under a taken
        // name is an error. Both checks come before the first insertion, so a throw leaves the
        // registry as it was.
        if (it->second == &info) return;
        throw std::logic_error("two types are registered as \"" + info.name + "\"");
    }
    ordered_.push_back(&info);
    byName_.emplace(info.name, &info);
    byType_.emplace(info.cppType, &info);
}

const TypeInfo* Registry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

// Types appear in the order they were added, and ordered_json keeps the keys as written, so the
// output is stable for the same registrations. The keys "range", "names" and "authoring" are
// present only when they apply.
nlohmann::ordered_json Registry::schema() const {
    using nlohmann::ordered_json;
    ordered_json types = ordered_json::array();
    for (const TypeInfo* t : ordered_) {
        ordered_json fields = ordered_json::array();
        for (const FieldInfo& f : t->fields) {
            ordered_json field{{"name", f.name}, {"type", f.typeName}, {"configured", f.configured}};
            if (f.range.limited()) field["range"] = f.range.text();
            if (f.content != ContentKind::None) field["names"] = contentKindName(f.content);
            fields.push_back(std::move(field));
        }
        ordered_json ops = ordered_json::array();
        for (const OperationInfo& o : t->operations) {
            ordered_json op{{"name", o.name},
                            {"argument", o.argument == ArgType::None
                                             ? ordered_json(nullptr)
                                             : ordered_json(argTypeName(o.argument))}};
            if (o.content != ContentKind::None) op["names"] = contentKindName(o.content);
            if (o.authoring) op["authoring"] = true;
            ops.push_back(std::move(op));
        }
        types.push_back({{"name", t->name},
                         {"kind", typeKindName(t->kind)},
                         {"fields", std::move(fields)},
                         {"operations", std::move(ops)}});
    }
    return {{"types", std::move(types)}};
}

}  // namespace pimpo
