#pragma once
// Registry: the index of every described type, by name and by C++ type. Filled by an explicit
// registerAll (game/Registration.cpp); no type registers itself.
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Reflection.h"

namespace pimpo {

class Registry {
public:
    template <class T>
    void add() {
        addInfo(typeInfoOf<T>());
    }
    void addInfo(const TypeInfo& info);

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    const std::vector<const TypeInfo*>& types() const { return ordered_; }

    // {"types": [{"name", "kind", "fields": [...], "operations": [...]}]} in registration order.
    nlohmann::ordered_json schema() const;

private:
    std::vector<const TypeInfo*> ordered_;
    std::unordered_map<std::string, const TypeInfo*> byName_;
    std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

}  // namespace pimpo
