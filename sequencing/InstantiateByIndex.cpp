/*
 * Makes copies of configured originals for a given index and places them under one or more
 * parents. CreateEntity goes through the records and passes each match to create, which builds a
 * component filter from the record's flags and then makes one copy per parent that still exists.
 * Records without an original or without parents are logged and skipped.
 */
#include "sequencing/InstantiateByIndex.h"

#include <functional>
#include <string>

#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/UiRect.h"
#include "sequencing/AnimationPro.h"

namespace pimpo {

namespace {

// Compares type identities, so a component of a class derived from one of these three does not
// count.
bool visualPart(const Component& c) {
    const TypeInfo& t = c.type();
    return &t == &typeInfoOf<UiRect>() || &t == &typeInfoOf<Image>() || &t == &typeInfoOf<Mask>();
}

void forEachInTree(Entity& e, const std::function<void(Entity&)>& fn) {
    fn(e);
    for (Entity* c : e.children()) forEachInTree(*c, fn);
}

}  // namespace

void Instantiate::describe(TypeBuilder<Instantiate>& t) {
    t.name("Instantiate")
        .field("index", &Instantiate::index)
        .field("obj", &Instantiate::obj)
        .field("scale", &Instantiate::scale)
        .field("position", &Instantiate::position)
        .field("parents", &Instantiate::parents)
        .field("offRaycastTarget", &Instantiate::offRaycastTarget)
        .field("removeAnimationPro", &Instantiate::removeAnimationPro)
        .field("removeAllComponent", &Instantiate::removeAllComponent);
}

void InstantiateByIndex::describe(TypeBuilder<InstantiateByIndex>& t) {
    t.name("InstantiateByIndex")
        .field("instantiate", &InstantiateByIndex::instantiate)
        .operation("CreateEntity", &InstantiateByIndex::CreateEntity);
}

void InstantiateByIndex::CreateEntity(int index) {
    // A copy of the list: bindings run by the copies' hooks may change it.
    const std::vector<Instantiate> records = instantiate;
    // There is no stop at the first match: records that share an index are all carried out.
    for (const Instantiate& r : records) {
        if (r.index == index) create(r);
    }
}

void InstantiateByIndex::create(const Instantiate& r) {
    const Entity* original = r.obj.get();
    const std::string where = "InstantiateByIndex on \"" + entity().path() + "\", index " +
                              std::to_string(r.index) + ": ";
    if (original == nullptr) return debugLog(where + "no original to copy");
    if (r.parents.empty()) return debugLog(where + "no parent to copy under");
    Scene::CopyFilter keep;
    if (r.removeAllComponent || r.removeAnimationPro) {
        const bool onlyVisual = r.removeAllComponent, noPro = r.removeAnimationPro;
        // The flags are captured by value, so the filter holds no reference to the record. The
        // second test matters when only removeAnimationPro is set, as the first already drops
        // AnimationPro.
        keep = [onlyVisual, noPro](const Component& c) {
            if (onlyVisual && !visualPart(c)) return false;
            return !(noPro && &c.type() == &typeInfoOf<AnimationPro>());
        };
    }
    for (const EntityRef& parentRef : r.parents) {
        Entity* parent = parentRef.get();
        if (parent == nullptr) continue;
        // Made beside the original, so it starts at the original's world placement, then moved.
        Entity* copy = scene().instantiate(*original, original->parent(), keep);
        if (copy == nullptr) continue;
        // Parent first: the anchored position and local scale set below are relative to it.
        copy->setParent(parent, true);
        if (UiRect* rect = copy->get<UiRect>())
            rect->setAnchoredPosition({r.position.x, r.position.y});
        copy->setLocalScale(r.scale);
        if (r.offRaycastTarget) {
            forEachInTree(*copy, [](Entity& e) {
                for (Component* c : e.components()) {
                    // The exact type test is what makes the static_cast valid.
                    if (&c->type() == &typeInfoOf<Image>())
                        static_cast<Image*>(c)->raycastTarget = false;
                }
            });
        }
    }
}

}  // namespace pimpo
