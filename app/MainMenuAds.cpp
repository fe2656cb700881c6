/*
 * Searches the scene's entity tree for a component by its registered type name and runs one of its
 * operations through the type's own registration.
 */
#include "app/MainMenuAds.h"

#include <functional>

#include "platform/core/Entity.h"

namespace pimpo {

namespace {

constexpr const char* kManagerType = "AdsManager";
constexpr const char* kInterstitial = "Interstitial";

// Depth first: an entity's own components, then its children, and only then its next sibling.
Component* findByTypeName(const std::vector<Entity*>& entities, std::string_view type) {
    for (Entity* e : entities) {
        for (Component* c : e->components()) {
            if (c->type().name == type) return c;
        }
        if (Component* c = findByTypeName(e->children(), type)) return c;
    }
    return nullptr;
}

}  // namespace

bool askForInterstitial(Scene& scene, float delay) {
    Component* manager = findByTypeName(scene.roots(), kManagerType);
    if (manager == nullptr) return false;
    const OperationInfo* op = manager->type().operation(kInterstitial);
    if (op == nullptr) return false;
    void* self = manager->type().self(manager);
    if (op->argument == ArgType::Float) {
        op->invoke(self, OpArg{delay});
    } else if (op->argument == ArgType::None) {
        op->invoke(self, OpArg{});  // a manager that shows at once
    } else {
        // Other argument types are refused before invoking, so false means nothing was asked.
        return false;
    }
    return true;
}

}  // namespace pimpo
