#include "app/MainMenuAds.h"

#include <functional>

#include "platform/core/Entity.h"

namespace pimpo {

namespace {

constexpr const char* kManagerType = "AdsManager";
constexpr const char* kInterstitial = "Interstitial";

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
    if (op == nullptr || op->argument != ArgType::Float) return false;
    op->invoke(manager->type().self(manager), OpArg{delay});
    return true;
}

}  // namespace pimpo
