/*
 * Owns a tree of entities and their components in generation-checked slots and advances it one
 * frame at a time. Building, copying and staging create the objects first, then rewire references,
 * call onAttach and finish with goLive, which triggers awake and onEnable. frame() runs systems,
 * starts, updates, delayed calls, Routines and removals in a fixed order, and holds back loads and
 * commits requested during those phases. Hooks may change the tree, so removals are queued by id
 * and ids stand in for pointers that must last.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>

#include "platform/core/Log.h"

namespace pimpo {

namespace {
// Due times are sums of float frame steps; without a margin, a call due at 0.3 s would wait one
// frame too many at a 0.1 s step.
constexpr double kTimeEpsilon = 1e-6;
constexpr size_t kUpdatePrefetchAhead = 8;  // Scripts

// A generation tells a reused slot from the object that lived there before. 0 does not resolve and
// RefBase::kLocal is reserved, so both are skipped: 0xFFFFFFFF wraps to 0 and becomes 1.
uint32_t nextGeneration(uint32_t g) {
    ++g;
    if (g == 0 || g == RefBase::kLocal) g = 1;
    return g;
}
}  // namespace

// A replacement scene under construction. The cursors created, bound and attached each run up to
// the entity count, and a later one moves only once the earlier has reached the end, so work can
// stop after any entity and continue in another call.
struct Scene::Staging {
    StageId id = 0;
    Prototype content;
    std::vector<EntityId> made;  // by position in content.entities; ids, as hooks may remove them
    // Entities without a parent. They stay out of roots_ until the commit, so find() and
    // removeOldContent do not reach them.
    std::vector<EntityId> roots;
    size_t created = 0;
    size_t bound = 0;
    size_t attached = 0;
};

Scene::Scene(Context context) : context_(context) {}

Scene::~Scene() {
    // Hooks still run on shutdown so systems can let go of their data; nothing new is scheduled.
    while (!stagings_.empty()) dropStaged(stagings_.back()->id);
    while (!roots_.empty()) removeNow(roots_.back());
    routines_.clear();
    systems_.clear();
}

// ---------------------------------------------------------------------------------------------
// Handles

Entity* RefBase::resolveEntity() const {
    if (scene_ == nullptr || component_ >= 0 || isLocal() || generation_ == 0) return nullptr;
    return scene_->get(EntityId{index_, generation_});
}

Component* RefBase::resolveComponent() const {
    if (scene_ == nullptr || component_ < 0 || isLocal() || generation_ == 0) return nullptr;
    return scene_->get(ComponentId{index_, generation_});
}

Entity* RefBase::targetEntity() const {
    if (component_ < 0) return resolveEntity();
    Component* c = resolveComponent();
    return c ? &c->entity() : nullptr;
}

// Resolves an id without a search. The generation must match the slot's, so an id kept after a
// removal gives null even when the slot is in use again: a slot 5 at generation 2 rejects the id
// {5, 1}.
Entity* Scene::get(EntityId id) const {
    if (id.index >= entities_.size()) return nullptr;
    const Slot<Entity>& s = entities_[id.index];
    if (s.generation != id.generation || !s.object) return nullptr;
    return s.object.get();
}

Component* Scene::get(ComponentId id) const {
    if (id.index >= components_.size()) return nullptr;
    const Slot<Component>& s = components_[id.index];
    if (s.generation != id.generation || !s.object) return nullptr;
    return s.object.get();
}

// ---------------------------------------------------------------------------------------------
// Building

Entity* Scene::newEntity(std::string name) {
    uint32_t index;
    if (!freeEntities_.empty()) {
        index = freeEntities_.back();
        freeEntities_.pop_back();
    } else {
        index = uint32_t(entities_.size());
        entities_.emplace_back();
    }
    Slot<Entity>& s = entities_[index];
    s.object.reset(new Entity());
    Entity* e = s.object.get();
    e->scene_ = this;
    e->id_ = EntityId{index, s.generation};
    e->name_ = std::move(name);
    ++liveEntities_;
    return e;
}

void Scene::attachChild(Entity* parent, Entity* child, int index) {
    std::vector<Entity*>& list = parent ? parent->children_ : roots_;
    if (index < 0 || index > int(list.size())) index = int(list.size());
    list.insert(list.begin() + index, child);
    child->parent_ = parent;
}

void Scene::detachFromParent(Entity* e) {
    std::vector<Entity*>& list = e->parent_ ? e->parent_->children_ : roots_;
    auto it = std::find(list.begin(), list.end(), e);
    if (it != list.end()) list.erase(it);
    e->parent_ = nullptr;
}

Entity* Scene::createEntity(std::string name, Entity* parent) {
    Entity* e = newEntity(std::move(name));
    attachChild(parent, e);
    goLive({e});
    return e;
}

// Takes ownership: the slot holds the component and the entity keeps a plain pointer. onAttach is
// left to the callers, so that a batch can bind its references first.
void Scene::attachComponent(Entity& e, std::unique_ptr<Component> c) {
    assert(c && c->type_ && "components are created through their TypeInfo");
    uint32_t index;
    if (!freeComponents_.empty()) {
        index = freeComponents_.back();
        freeComponents_.pop_back();
    } else {
        index = uint32_t(components_.size());
        components_.emplace_back();
    }
    Slot<Component>& s = components_[index];
    s.object = std::move(c);
    Component* comp = s.object.get();
    comp->scene_ = this;
    comp->entity_ = &e;
    comp->id_ = ComponentId{index, s.generation};
    e.components_.push_back(comp);
    // Staged Scripts are scheduled at the commit.
    if (!stagedEntity(e)) scheduleScript(*comp);
}

// Puts a Script on the update and start lists and remembers its positions, so freeComponent can
// clear the entries without a search. A negative slot means not listed, so a second call adds
// nothing.
void Scene::scheduleScript(Component& c) {
    if (c.type_->kind != TypeKind::Script) return;
    auto* script = static_cast<Script*>(&c);
    if (c.type_->wantsUpdate && c.updateSlot_ < 0) {
        c.updateSlot_ = int32_t(updateList_.size());
        updateList_.push_back(script);
        // Runs parallel to updateList_, one flag per entry, so runUpdates can skip an inactive
        // Script without touching its memory.
        updateActive_.push_back(c.entity_->activeInHierarchy_);
    }
    if (!c.started_ && c.startSlot_ < 0) {
        c.startSlot_ = int32_t(startList_.size());
        startList_.push_back(script);
    }
}

// Runs the whole sequence at once: attach, onAttach, then awake and onEnable. On an entity that is
// inactive or not yet live, the last two are left to goLive or a later setActive.
Component* Scene::addComponent(Entity& entity, std::unique_ptr<Component> component) {
    Component* c = component.get();
    attachComponent(entity, std::move(component));
    c->onAttach();
    if (entity.live_ && entity.activeInHierarchy_) activateComponent(*c);
    return c;
}

// Works in passes because a reference may point to an entity made later: create everything, bind
// references, call onAttach, place the roots, go live. With moveComponents the prototype is
// emptied; otherwise its components are cloned. Returns the first root, or null for an empty
// prototype.
Entity* Scene::build(Prototype& p, bool moveComponents, Entity* parent, const Vec3* worldPosition) {
    std::vector<Entity*> made(p.entities.size(), nullptr);
    std::vector<Entity*> batchRoots;
    // Parents -1, 0, 0, 2 give counts 2, 0, 1, 0, so each child list can reserve its size up
    // front.
    std::vector<uint32_t> childCounts(p.entities.size(), 0);
    for (const ProtoEntity& pe : p.entities) {
        if (pe.parent >= 0) ++childCounts[size_t(pe.parent)];
    }
    for (size_t i = 0; i < p.entities.size(); ++i) {
        ProtoEntity& pe = p.entities[i];
        Entity* e = newEntity(moveComponents ? std::move(pe.name) : pe.name);
        e->children_.reserve(childCounts[i]);
        e->components_.reserve(pe.components.size());
        e->tag_ = pe.tag;
        e->activeSelf_ = pe.active;
        e->localPosition_ = pe.position;
        e->localEuler_ = pe.euler;
        e->localScale_ = pe.scale;
        made[i] = e;
        if (pe.parent >= 0) {
            assert(size_t(pe.parent) < i && "parents come before their children");
            attachChild(made[size_t(pe.parent)], e);
        } else {
            attachChild(parent, e);
            batchRoots.push_back(e);
        }
        for (auto& c : pe.components) {
            attachComponent(*e, moveComponents ? std::move(c) : c->type_->clone(*c));
        }
    }
    // Turns a position in the prototype into a real id. Index 3 with a negative component position
    // becomes the entity made from entry 3; with component position 1 it becomes that entity's
    // second component. A position out of range empties the reference.
    const RefVisitor bindLocal = [&](RefBase& r) {
        if (!r.isLocal()) return;
        if (r.index() >= made.size()) return r.reset();
        Entity* target = made[r.index()];
        if (r.componentPosition() < 0) return r.bindEntity(this, target->id_);
        if (size_t(r.componentPosition()) < target->components_.size())
            return r.bindComponent(this, target->components_[size_t(r.componentPosition())]->id_);
        r.reset();
    };
    for (Entity* e : made) {
        for (Component* c : e->components_) c->type_->visitRefs(*c, bindLocal);
    }
    for (Entity* e : made) {
        for (Component* c : e->components_) c->onAttach();
    }
    // Placed after onAttach (a UiRect applies its configured position there) and before the batch
    // goes live, so the created hooks see the final placement.
    if (worldPosition) {
        for (Entity* r : batchRoots) r->setWorldPosition(*worldPosition);
    }
    goLive(batchRoots);
    return batchRoots.empty() ? nullptr : batchRoots.front();
}

// Marks a freshly built batch as part of the tree and runs the created/enable hooks, parents
// first, once the whole batch exists (so created hooks can find their siblings).
void Scene::goLive(const std::vector<Entity*>& batchRoots) {
    std::vector<Entity*> changed;
    for (Entity* root : batchRoots) {
        std::vector<Entity*> stack{root};
        while (!stack.empty()) {
            Entity* e = stack.back();
            stack.pop_back();
            // Every subtree of the batch is marked live before the first hook, so a setActive or
            // addComponent call from a hook takes effect at once.
            e->live_ = true;
            for (auto it = e->children_.rbegin(); it != e->children_.rend(); ++it) stack.push_back(*it);
        }
        const bool parentActive = root->parent_ ? root->parent_->activeInHierarchy_ : true;
        collectActivation(root, parentActive, changed);
    }
    std::vector<Component*> comps;
    for (Entity* e : changed) {
        if (get(e->id_) != e || !e->activeInHierarchy_) continue;
        // Components added by an earlier hook of this loop were activated by addComponent.
        comps.assign(e->components_.begin(), e->components_.end());
        for (Component* c : comps) {
            if (!c->destroyed_) activateComponent(*c);
        }
    }
}

// Limits the entities copied per frame, so a Script that keeps copying itself ends in refusals
// instead of endless growth. A batch is admitted whole or not at all. After one refusal the
// counter sits past the limit, so even a single entity is refused until the next frame. Loads and
// stagings are not counted.
bool Scene::admitCopies(size_t entities, const std::string& what) {
    if (copiedFrame_ != time_.frameCount) copiedFrame_ = time_.frameCount, copiedThisFrame_ = 0;
    if (copiedThisFrame_ + entities <= kMaxCopiedPerFrame) {
        copiedThisFrame_ += entities;
        return true;
    }
    if (context_.log && copiedThisFrame_ <= kMaxCopiedPerFrame) {
        context_.log->debug("instantiate: copy of " + what + " refused: more than " +
                            std::to_string(kMaxCopiedPerFrame) +
                            " entities copied in one frame (does something copy itself?)");
    }
    copiedThisFrame_ = kMaxCopiedPerFrame + 1;  // one line per frame
    return false;
}

// Templates are cloned, never consumed, so the shared prototype is only read.
Entity* Scene::instantiate(const TemplateRef& t, Entity* parent) {
    if (!t.prototype) return nullptr;
    if (!admitCopies(t.prototype->entities.size(), "Template \"" + t.path + "\"")) return nullptr;
    return build(const_cast<Prototype&>(*t.prototype), false, parent, nullptr);
}

Entity* Scene::instantiate(const TemplateRef& t, Entity* parent, Vec3 worldPosition) {
    if (!t.prototype) return nullptr;
    if (!admitCopies(t.prototype->entities.size(), "Template \"" + t.path + "\"")) return nullptr;
    return build(const_cast<Prototype&>(*t.prototype), false, parent, &worldPosition);
}

Entity* Scene::instantiate(const Entity& original, Entity* parent) {
    return instantiate(original, parent, CopyFilter{});
}

// Copies an existing subtree, then points references within it at the copies, while references to
// the outside keep their targets. A component rejected by the filter is left out and references to
// it are emptied. Returns null for a stale original, a parent inside the original or a refused
// batch.
Entity* Scene::instantiate(const Entity& original, Entity* parent, const CopyFilter& keep) {
    if (get(original.id_) != &original) return nullptr;
    for (const Entity* p = parent; p != nullptr; p = p->parent_) {
        if (p != &original) continue;
        if (context_.log) {
            context_.log->debug("instantiate: \"" + original.path() + "\" cannot be copied into " +
                                "its own subtree (\"" + parent->path() + "\")");
        }
        return nullptr;
    }
    size_t count = 0;
    // Counted before the first entity is made, so a refusal leaves nothing half built.
    for (std::vector<const Entity*> stack{&original}; !stack.empty();) {
        const Entity* e = stack.back();
        stack.pop_back();
        ++count;
        for (const Entity* c : e->children_) stack.push_back(c);
    }
    if (!admitCopies(count, "\"" + original.path() + "\"")) return nullptr;
    std::unordered_map<uint64_t, Entity*> entityMap;
    std::unordered_map<uint64_t, Component*> componentMap;
    // Packs both numbers into one map key: index 5 at generation 2 gives 0x200000005.
    auto key = [](uint32_t index, uint32_t gen) { return (uint64_t(gen) << 32) | index; };
    std::vector<Entity*> made;

    std::function<Entity*(const Entity&, Entity*)> copy = [&](const Entity& src, Entity* into) {
        Entity* e = newEntity(src.name_);
        e->tag_ = src.tag_;
        e->activeSelf_ = src.activeSelf_;
        e->localPosition_ = src.localPosition_;
        e->localEuler_ = src.localEuler_;
        e->localScale_ = src.localScale_;
        if (into) attachChild(into, e);
        entityMap[key(src.id_.index, src.id_.generation)] = e;
        made.push_back(e);
        for (Component* c : src.components_) {
            if (c->destroyed_) continue;
            if (keep && !keep(*c)) {
                // A null entry is not the same as a missing one: null makes remap empty the
                // references to this component, while a missing entry makes it leave the reference
                // as it is.
                componentMap[key(c->id_.index, c->id_.generation)] = nullptr;  // left out
                continue;
            }
            attachComponent(*e, c->type_->clone(*c));
            componentMap[key(c->id_.index, c->id_.generation)] = e->components_.back();
        }
        for (Entity* child : src.children_) copy(*child, e);
        return e;
    };
    Entity* root = copy(original, nullptr);
    attachChild(parent, root);

    const RefVisitor remap = [&](RefBase& r) {
        if (r.scene() != this || r.isLocal() || r.isEmpty()) return;
        const uint64_t k = key(r.index(), r.generation());
        if (r.refersToComponent()) {
            const auto it = componentMap.find(k);
            if (it == componentMap.end()) return;
            if (it->second) r.bindComponent(this, it->second->id_);
            else r.reset();
        } else if (auto it = entityMap.find(k); it != entityMap.end()) {
            r.bindEntity(this, it->second->id_);
        }
    };
    for (Entity* e : made)
        for (Component* c : e->components_) c->type_->visitRefs(*c, remap);
    for (Entity* e : made)
        for (Component* c : e->components_) c->onAttach();
    goLive({root});
    return root;
}

// Outside a frame the swap happens at once. Inside one, each request overwrites pendingLoad_, so
// only the last load asked for in a frame is carried out.
void Scene::load(Prototype&& content, Info info) {
    if (inFrame_) {
        // Never under the feet of a running loop: the replacement waits for the frame's end.
        pendingLoad_ = std::make_unique<std::pair<Prototype, Info>>(std::move(content), std::move(info));
        return;
    }
    removeOldContent();
    info_ = std::move(info);
    // Observers hear of the change before the new content's created hooks run.
    for (auto& o : loadObservers_) o(*this);
    build(content, true, nullptr, nullptr);
}

// Removes the roots that are not persistent, with their subtrees, then drops queued work whose
// target is gone. It runs only while inFrame_ is false, so compacting cannot shift a list under
// runStarts or runUpdates.
void Scene::removeOldContent() {
    // Old content goes at once, children first, with its hooks.
    std::vector<Entity*> old;
    for (Entity* r : roots_) {
        if (!r->persistent_) old.push_back(r);
    }
    for (Entity* r : old) removeNow(r);
    // Requests of the old content's hooks may concern persistent entities: those still stand.
    std::erase_if(removals_, [&](EntityId id) { return get(id) == nullptr; });
    std::erase_if(componentRemovals_, [&](ComponentId id) { return get(id) == nullptr; });
    delayedRemovals_.erase(std::remove_if(delayedRemovals_.begin(), delayedRemovals_.end(),
                                          [&](const DelayedRemoval& d) { return get(d.entity) == nullptr; }),
                           delayedRemovals_.end());
    {
        // Delayed calls and Routines of the old content are dropped with it.
        std::vector<DelayedCall> keep;
        // The queue shows only its top entry, so filtering it means emptying it and pushing the
        // survivors back.
        while (!delayed_.empty()) {
            if (delayed_.top().script.get()) keep.push_back(delayed_.top());
            delayed_.pop();
        }
        for (auto& d : keep) delayed_.push(d);
        std::erase_if(routines_, [](const RunningRoutine& r) { return r.owner.get() == nullptr; });
    }
    compact(updateList_, &Component::updateSlot_);
    compact(startList_, &Component::startSlot_);
    for (auto& s : systems_) s->contentReplaced(*this);
}

// ---------------------------------------------------------------------------------------------
// Staged replacement

Scene::Staging* Scene::findStaging(StageId id) const {
    for (const auto& s : stagings_) {
        if (s->id == id) return s.get();
    }
    return nullptr;
}

bool Scene::isStaged(StageId id) const { return findStaging(id) != nullptr; }

Scene::StageId Scene::stage(Prototype&& content) {
    auto s = std::make_unique<Staging>();
    s->id = nextStage_++;
    s->content = std::move(content);
    s->made.resize(s->content.entities.size());
    const StageId id = s->id;
    stagings_.push_back(std::move(s));
    return id;
}

// Advances a staging by at most budget units; creating, binding or attaching one entity costs one
// unit each. Returns true when no work is left, also for an unknown id. Ten entities need 30
// units, so a first budget of 12 creates all ten, binds two and returns false.
bool Scene::stageSome(StageId id, size_t budget) {
    Staging* s = findStaging(id);
    if (s == nullptr) return true;
    std::vector<ProtoEntity>& list = s->content.entities;
    const size_t n = list.size();
    while (budget > 0 && s->created < n) {
        ProtoEntity& pe = list[s->created];
        Entity* parent = pe.parent >= 0 ? get(s->made[size_t(pe.parent)]) : nullptr;
        if (pe.parent >= 0 && parent == nullptr) {
            // Its staged parent was removed meanwhile: the subtree goes with it.
            ++s->created;
            --budget;
            continue;
        }
        Entity* e = newEntity(std::move(pe.name));
        if (stagedSlots_.size() <= e->id_.index) stagedSlots_.resize(e->id_.index + 1, 0);
        // Must be set before the components are attached below, or attachComponent would put
        // Scripts of an unfinished scene on the update list.
        stagedSlots_[e->id_.index] = 1;
        ++stagedEntities_;
        e->components_.reserve(pe.components.size());
        e->tag_ = std::move(pe.tag);
        e->activeSelf_ = pe.active;
        e->localPosition_ = pe.position;
        e->localEuler_ = pe.euler;
        e->localScale_ = pe.scale;
        s->made[s->created] = e->id_;
        if (parent != nullptr) {
            parent->children_.push_back(e);
            e->parent_ = parent;
        } else {
            s->roots.push_back(e->id_);
        }
        for (auto& c : pe.components) attachComponent(*e, std::move(c));
        ++s->created;
        --budget;
    }
    const RefVisitor bindLocal = [&](RefBase& r) {
        if (!r.isLocal()) return;
        // Unlike in build, the target may have been removed between two calls; the reference is
        // then emptied.
        Entity* target = r.index() < n ? get(s->made[r.index()]) : nullptr;
        if (target == nullptr) return r.reset();
        if (r.componentPosition() < 0) return r.bindEntity(this, target->id_);
        if (size_t(r.componentPosition()) < target->components_.size())
            return r.bindComponent(this, target->components_[size_t(r.componentPosition())]->id_);
        r.reset();
    };
    while (budget > 0 && s->created == n && s->bound < n) {
        if (Entity* e = get(s->made[s->bound])) {
            for (Component* c : e->components_) c->type_->visitRefs(*c, bindLocal);
        }
        ++s->bound;
        --budget;
    }
    while (budget > 0 && s->bound == n && s->attached < n) {
        // Hooks may add components or remove the entity.
        const EntityId eid = s->made[s->attached++];
        --budget;
        for (size_t k = 0; get(eid) != nullptr && k < get(eid)->components_.size(); ++k) {
            Component* c = get(eid)->components_[k];
            if (!c->destroyed_) c->onAttach();
            // A hook may have dropped this very staging.
            if (findStaging(id) != s) return true;
        }
    }
    if (s->attached < n) return false;
    // The emptied prototype goes now rather than in the commit's frame.
    if (!s->content.entities.empty()) s->content = Prototype{};
    return true;
}

// Inside a frame the commit is queued and frame() repeats the call after its phases. Outside,
// whatever stageSome has left is finished here in one go, so an early commit works but takes
// longer. If a hook drops the staging meanwhile, replaceStaged finds nothing and returns.
void Scene::commitStaged(StageId id, Info info) {
    if (findStaging(id) == nullptr) return;
    if (inFrame_) {
        pendingCommits_.emplace_back(id, std::move(info));
        return;
    }
    while (!stageSome(id, size_t(-1))) {
    }
    replaceStaged(id, std::move(info));
}

// Swaps the finished staging in for the old content. The Staging leaves stagings_ first, so a hook
// or observer that calls dropStaged with this id has no effect on the swap.
void Scene::replaceStaged(StageId id, Info info) {
    auto it = std::find_if(stagings_.begin(), stagings_.end(),
                           [id](const std::unique_ptr<Staging>& s) { return s->id == id; });
    if (it == stagings_.end()) return;
    std::unique_ptr<Staging> s = std::move(*it);
    stagings_.erase(it);

    removeOldContent();
    info_ = std::move(info);
    for (auto& o : loadObservers_) o(*this);
    // Observers may have removed or dropped things; only what still stands goes live.
    for (const EntityId& eid : s->made) {
        Entity* e = get(eid);
        if (e == nullptr || !stagedEntity(*e)) continue;
        stagedSlots_[eid.index] = 0;
        --stagedEntities_;
        for (Component* c : e->components_) {
            if (!c->destroyed_) scheduleScript(*c);
        }
    }
    std::vector<Entity*> batchRoots;
    for (const EntityId& rid : s->roots) {
        if (Entity* r = get(rid)) {
            attachChild(nullptr, r);
            batchRoots.push_back(r);
        }
    }
    goLive(batchRoots);
}

// Discards a staging at any point of its progress. Components past the attached cursor are marked
// destroyed, which makes removeNow skip their onDestroy: with created 8 and attached 5, entries 5
// to 7 are marked and 0 to 4 get the hook.
void Scene::dropStaged(StageId id) {
    auto it = std::find_if(stagings_.begin(), stagings_.end(),
                           [id](const std::unique_ptr<Staging>& s) { return s->id == id; });
    if (it == stagings_.end()) return;
    std::unique_ptr<Staging> s = std::move(*it);
    stagings_.erase(it);
    // Components never attached get no onDestroy.
    for (size_t i = s->attached; i < s->created; ++i) {
        if (Entity* e = get(s->made[i])) {
            for (Component* c : e->components_) c->destroyed_ = true;
        }
    }
    for (auto r = s->roots.rbegin(); r != s->roots.rend(); ++r) {
        if (Entity* e = get(*r)) removeNow(e);
    }
}

// ---------------------------------------------------------------------------------------------
// Activation

void Entity::setActive(bool active) {
    // activeSelf_ is the entity's own switch, while activeInHierarchy_ also needs each ancestor to
    // be on. Before the entity is live only the switch is stored; goLive evaluates it later.
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (live_) scene_->activationChanged(this);
}

// Recomputes the effective state down the subtree and mirrors it into updateActive_ without
// calling hooks, so every state is settled before the first hook can look at it.
void Scene::collectActivation(Entity* e, bool parentActive, std::vector<Entity*>& out) {
    e->activeInHierarchy_ = parentActive && e->activeSelf_;
    for (const Component* c : e->components_) {
        if (c->updateSlot_ >= 0) updateActive_[size_t(c->updateSlot_)] = e->activeInHierarchy_;
    }
    out.push_back(e);
    for (Entity* c : e->children_) collectActivation(c, e->activeInHierarchy_, out);
}

// Records the old states, recomputes them all, then runs hooks only where old and new differ. When
// a parent is switched on, a child whose own switch is off was inactive and stays so, and gets no
// hook.
void Scene::activationChanged(Entity* e) {
    // Pre-order list of the subtree with the state before the change.
    std::vector<Entity*> order;
    std::vector<char> was;
    std::vector<Entity*> stack{e};
    while (!stack.empty()) {
        Entity* x = stack.back();
        stack.pop_back();
        order.push_back(x);
        was.push_back(x->activeInHierarchy_);
        for (auto it = x->children_.rbegin(); it != x->children_.rend(); ++it) stack.push_back(*it);
    }
    std::vector<Entity*> ignored;
    collectActivation(e, e->parent_ ? e->parent_->activeInHierarchy_ : true, ignored);
    // Parents first for activation, children first for deactivation. Hooks may change the tree,
    // so every entity is checked again before its hooks run.
    for (size_t i = 0; i < order.size(); ++i) {
        Entity* x = order[i];
        if (was[i] || get(x->id_) != x || !x->activeInHierarchy_) continue;
        const std::vector<Component*> comps = x->components_;
        for (Component* c : comps) {
            if (!c->destroyed_) activateComponent(*c);
        }
    }
    for (size_t i = order.size(); i-- > 0;) {
        Entity* x = order[i];
        if (!was[i] || get(x->id_) != x || x->activeInHierarchy_) continue;
        const std::vector<Component*> comps = x->components_;
        for (Component* c : comps) deactivateComponent(*c);
        // Its Routines end now, even if the entity is active again before they would resume.
        for (RunningRoutine& r : routines_) {
            // Emptying the owner is enough, as runRoutines later erases such entries. Erasing here
            // could shift routines_ while runRoutines is walking it, since a resumed Routine may
            // deactivate an entity.
            if (Component* c = r.owner.get(); c && c->entity_ == x) r.owner.reset();
        }
    }
}

// The two flags allow repeated calls: awake runs once in a component's life, onEnable once per
// switch to enabled. awake also runs on a disabled component. It may change the entity's state
// itself, hence the second check before onEnable.
void Scene::activateComponent(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        if (c.type_->kind == TypeKind::Script) static_cast<Script&>(c).awake();
        if (c.destroyed_ || !c.entity_->activeInHierarchy_) return;
    }
    if (c.enabled_ && !c.enableNotified_) {
        c.enableNotified_ = true;
        c.onEnable();
    }
}

void Scene::deactivateComponent(Component& c) {
    // Pairs the hooks: a component that was not told it is enabled is not told it is disabled.
    if (c.enableNotified_) {
        c.enableNotified_ = false;
        c.onDisable();
    }
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (scene_) scene_->componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && entity_ && entity_->activeInHierarchy_;
}

void Scene::componentEnabledChanged(Component& c) {
    // Nothing to do while the entity is inactive or not live: enabled_ is already stored and the
    // next activation reads it.
    if (!c.entity_->live_ || !c.entity_->activeInHierarchy_ || c.destroyed_) return;
    if (c.enabled_) activateComponent(c);
    else deactivateComponent(c);
}

// ---------------------------------------------------------------------------------------------
// Removal

void Scene::destroy(Entity* entity, float delay) {
    // Only files a request; runRemovals carries it out in the last phase before inFrame_ is
    // cleared. removalPending_ keeps a second request out of the queue. A delay counts in scaled
    // time: 2 seconds asked for at time 10 fall due at 12.
    if (entity == nullptr || get(entity->id_) != entity) return;
    if (delay > 0) {
        delayedRemovals_.push_back({time_.time + delay, entity->id_});
        return;
    }
    if (entity->removalPending_) return;
    entity->removalPending_ = true;
    removals_.push_back(entity->id_);
}

void Scene::destroy(Component* component) {
    if (component == nullptr || get(component->id_) != component || component->destroyed_) return;
    componentRemovals_.push_back(component->id_);
}

void Scene::keepAcrossLoads(Entity* entity) {
    if (entity == nullptr || get(entity->id_) != entity) return;
    // removeOldContent looks for persistent_ on roots only, so an entity below a parent has to
    // become a root first.
    if (entity->parent_ != nullptr) entity->setParent(nullptr, true);
    entity->persistent_ = true;
}

// List entries are set to null, not erased, so the other Scripts' slots and a running loop's index
// stay right until compact closes the gaps. Raising the generation makes every id still held for
// this component resolve to null.
void Scene::freeComponent(Component* c) {
    if (c->updateSlot_ >= 0) {
        updateList_[size_t(c->updateSlot_)] = nullptr;
        updateListDirty_ = true;
    }
    if (c->startSlot_ >= 0) {
        startList_[size_t(c->startSlot_)] = nullptr;
        startListDirty_ = true;
    }
    Slot<Component>& s = components_[c->id_.index];
    s.generation = nextGeneration(s.generation);
    freeComponents_.push_back(c->id_.index);
    s.object.reset();
}

// Marked destroyed before the hooks run, so a nested call for the same component returns at once.
// The entity's list is searched afterwards, since the hooks may have changed it.
void Scene::removeComponentNow(Component* c) {
    if (c->destroyed_) return;
    c->destroyed_ = true;
    deactivateComponent(*c);
    c->onDestroy();
    auto& list = c->entity_->components_;
    list.erase(std::find(list.begin(), list.end(), c));
    freeComponent(c);
}

// Removes a subtree at once. An entity's components are freed only after the onDisable and
// onDestroy hooks of all of them have run, so a hook can still reach its sibling components.
void Scene::removeNow(Entity* e) {
    // Children first, then the entity's own components.
    while (!e->children_.empty()) removeNow(e->children_.back());
    // Index loops: a hook may add components to this entity, which go with it.
    if (e->activeInHierarchy_) {
        for (size_t i = 0; i < e->components_.size(); ++i) deactivateComponent(*e->components_[i]);
    }
    for (size_t i = 0; i < e->components_.size(); ++i) {
        Component* c = e->components_[i];
        if (!c->destroyed_) {
            c->destroyed_ = true;
            c->onDestroy();
        }
    }
    // onDestroy may have added children or components; they go too.
    while (!e->children_.empty()) removeNow(e->children_.back());
    for (Component* c : e->components_) {
        c->destroyed_ = true;
        freeComponent(c);
    }
    e->components_.clear();
    detachFromParent(e);
    if (stagedEntity(*e)) {
        stagedSlots_[e->id_.index] = 0;
        --stagedEntities_;
    }
    Slot<Entity>& s = entities_[e->id_.index];
    s.generation = nextGeneration(s.generation);
    freeEntities_.push_back(e->id_.index);
    --liveEntities_;
    s.object.reset();
}

// Delayed removals that are due become ordinary requests, and both queues then drain until no hook
// adds more. The index loops allow a hook to append to the vector being walked, and the lookup by
// id skips a child that already went with its parent.
void Scene::runRemovals() {
    if (!delayedRemovals_.empty()) {
        for (auto it = delayedRemovals_.begin(); it != delayedRemovals_.end();) {
            if (it->due <= time_.time + kTimeEpsilon) {
                destroy(get(it->entity));
                it = delayedRemovals_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Hooks may request more removals of either kind, which go in this same phase.
    while (!componentRemovals_.empty() || !removals_.empty()) {
        for (size_t i = 0; i < componentRemovals_.size(); ++i) {
            if (Component* c = get(componentRemovals_[i])) removeComponentNow(c);
        }
        componentRemovals_.clear();
        for (size_t i = 0; i < removals_.size(); ++i) {
            if (Entity* e = get(removals_[i])) removeNow(e);
        }
        removals_.clear();
    }
    if (updateListDirty_) compact(updateList_, &Component::updateSlot_);
    if (startListDirty_) compact(startList_, &Component::startSlot_);
}

// Closes the gaps, keeps the order and rewrites each stored slot: [A, null, C] becomes [A, C] and
// C's slot goes from 2 to 1. The flags of the update list move along. out never passes i, so no
// unread entry is overwritten.
void Scene::compact(std::vector<Script*>& list, int32_t Component::*slot) {
    const bool updates = &list == &updateList_;
    size_t out = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        Script* s = list[i];
        if (s == nullptr) continue;
        static_cast<Component*>(s)->*slot = int32_t(out);
        if (updates) updateActive_[out] = updateActive_[i];
        list[out++] = s;
    }
    list.resize(out);
    if (updates) {
        updateActive_.resize(out);
        updateListDirty_ = false;
    } else {
        startListDirty_ = false;
    }
}

// ---------------------------------------------------------------------------------------------
// Lookup

Entity* Scene::find(std::string_view nameOrPath) const {
    // A plain name is searched through the whole tree, parents before children, and the first
    // match wins. A path starts at the roots: "a/b" needs a root a with a child b. Each step takes
    // the first match and does not go back, so with two roots named a only the first is searched
    // for b.
    if (nameOrPath.empty()) return nullptr;
    const size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        std::string_view rest = nameOrPath;
        Entity* cur = nullptr;
        while (!rest.empty()) {
            const size_t s = rest.find('/');
            const std::string_view part = rest.substr(0, s);
            // A trailing slash leaves nothing to match and ends the loop, so "a/" finds the root
            // a.
            rest = s == std::string_view::npos ? std::string_view{} : rest.substr(s + 1);
            const std::vector<Entity*>& list = cur ? cur->children_ : roots_;
            Entity* next = nullptr;
            for (Entity* c : list) {
                if (c->name_ == part) {
                    next = c;
                    break;
                }
            }
            if (!next) return nullptr;
            cur = next;
        }
        return cur;
    }
    // Pushed in reverse, here and for children below, so that the first one is popped first and
    // entities are visited in tree order.
    std::vector<Entity*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        Entity* e = stack.back();
        stack.pop_back();
        if (e->name_ == nameOrPath) return e;
        for (auto it = e->children_.rbegin(); it != e->children_.rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}

std::vector<Entity*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<Entity*> out;
    std::vector<Entity*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        Entity* e = stack.back();
        stack.pop_back();
        if (e->tag_ == tag) out.push_back(e);
        for (auto it = e->children_.rbegin(); it != e->children_.rend(); ++it) stack.push_back(*it);
    }
    return out;
}

Entity* Scene::findWithTag(std::string_view tag) const {
    auto all = findAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

// ---------------------------------------------------------------------------------------------
// Frame loop

void Scene::addSystem(std::unique_ptr<SceneSystem> system) { systems_.push_back(std::move(system)); }

void Scene::runSystems(FramePhase phase) {
    for (size_t i = 0; i < systems_.size(); ++i) {
        if (systems_[i]->phase() == phase) systems_[i]->step(*this);
    }
}

// A negative dt counts as 0. Scaled and unscaled clocks run side by side: a dt of 0.02 at a
// timeScale of 0.5 moves time by 0.01 and unscaledTime by 0.02.
void Scene::frame(float dt) {
    if (dt < 0) dt = 0;
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += dt;
    ++time_.frameCount;

    inFrame_ = true;
    runSystems(FramePhase::Input);
    runStarts();
    runUpdates();
    runDelayedCalls();
    runRoutines();
    runSystems(FramePhase::Tweens);
    runSystems(FramePhase::Physics);
    runRemovals();
    inFrame_ = false;
    if (pendingLoad_) {
        auto pending = std::move(pendingLoad_);
        load(std::move(pending->first), std::move(pending->second));
    }
    // Commits come after a pending load, so when both were requested in one frame the staged
    // content replaces what was just loaded.
    if (!pendingCommits_.empty()) {
        auto commits = std::move(pendingCommits_);
        pendingCommits_.clear();
        for (auto& [id, info] : commits) commitStaged(id, std::move(info));
    }
    runSystems(FramePhase::SceneSwap);
}

// Calls start once per Script, in the first frame that finds it awoken, active and enabled. A
// Script that is not ready keeps its place in the list and is asked again each frame.
void Scene::runStarts() {
    // Scripts created by a start hook get theirs in this same pass.
    for (size_t i = 0; i < startList_.size(); ++i) {
        Script* s = startList_[i];
        if (s == nullptr) continue;
        Component& c = *s;
        if (!c.awoken_ || c.destroyed_ || !c.isActiveAndEnabled()) continue;
        c.started_ = true;
        startList_[i] = nullptr;
        c.startSlot_ = -1;
        startListDirty_ = true;
        s->start();
    }
    if (startListDirty_) compact(startList_, &Component::startSlot_);
}

// Start comes before a Script's first update, because runStarts goes earlier in the frame and
// started_ is checked here. updateList_[i] is read afresh each round, as an update may add Scripts
// and reallocate the list.
void Scene::runUpdates() {
    // Scripts added during this loop are not started yet, so they wait for the next frame.
    const size_t n = updateList_.size();
    for (size_t i = 0; i < n; ++i) {
        // Scripts are scattered over the heap: fetch one further on while this one runs.
        if (i + kUpdatePrefetchAhead < n) __builtin_prefetch(updateList_[i + kUpdatePrefetchAhead]);
        if (!updateActive_[i]) continue;
        Script* s = updateList_[i];
        if (s == nullptr) continue;
        const Component& c = *s;
        if (!c.started_ || !c.enabled_ || c.destroyed_) continue;
        s->update();
    }
}

// Stores a pointer to the operation, so the OperationInfo must outlive the wait. A negative delay
// counts as 0.
void Scene::invokeLater(Script& script, const OperationInfo& operation, float seconds) {
    delayed_.push({time_.time + (seconds > 0 ? seconds : 0), delayedSequence_++, Ref<Component>(&script), &operation});
}

// Due calls leave the queue before the first one is invoked. A delay of 0 requested in an update
// still runs in the same frame, as this phase comes after the updates; requested from a delayed
// call, it runs in the next one.
void Scene::runDelayedCalls() {
    // Calls scheduled while these run wait at least until the next frame.
    const uint64_t limit = delayedSequence_;
    std::vector<DelayedCall> due;
    std::vector<DelayedCall> later;
    while (!delayed_.empty() && delayed_.top().due <= time_.time + kTimeEpsilon) {
        if (delayed_.top().sequence < limit) due.push_back(delayed_.top());
        else later.push_back(delayed_.top());
        delayed_.pop();
    }
    for (auto& d : later) delayed_.push(d);
    for (const DelayedCall& d : due) {
        // The target is resolved at call time, so a call to a component removed in the meantime is
        // dropped.
        if (Component* c = d.script.get()) d.operation->invoke(c->type_->self(c), OpArg{});
    }
}

// Runs the Routine at once up to its first wait; one that ends there is not stored. The rest is
// kept with a reference to its owner, without which it is not resumed.
void Scene::startRoutine(Script& owner, Routine routine) {
    if (!routine.valid()) return;
    Routine::Handle h = routine.handle();
    h.resume();
    if (h.done()) return;
    RunningRoutine r{std::move(routine), Ref<Component>(&owner), 0, 0};
    const auto& p = h.promise();
    // Every wait lasts at least until the next frame.
    r.resumeFrame = time_.frameCount + 1;
    // seconds(0.5) at time 2 gives 2.5. A wait for a frame stores 0, a time already reached, so
    // resumeFrame alone decides.
    r.resumeTime = p.wait == Routine::promise_type::Wait::Seconds ? time_.time + p.waitSeconds : 0;
    routines_.push_back(std::move(r));
}

// Resumes each Routine whose frame and time have both come, then reads its next wait from the
// promise. Only the first n entries are visited, so Routines started meanwhile wait for a later
// frame. Finished ones are erased after the loop, which keeps the indices steady.
void Scene::runRoutines() {
    const size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        RunningRoutine& r = routines_[i];
        Component* owner = r.owner.get();
        // An inactive entity ends the Routines of its components; disabling just the component
        // does not.
        if (owner == nullptr || owner->destroyed_ || !owner->entity_->activeInHierarchy_) {
            r.owner.reset();
            continue;
        }
        Routine::Handle h = r.routine.handle();
        if (h.done()) continue;
        const auto& p = h.promise();
        (void)p;
        const bool ready = time_.frameCount >= r.resumeFrame && time_.time + kTimeEpsilon >= r.resumeTime;
        if (!ready) continue;
        h.resume();  // may start more Routines (appended) or load content
        if (i >= routines_.size()) break;
        // Fetched again, because resume() may have started Routines and reallocated the vector,
        // which would leave r dangling.
        RunningRoutine& again = routines_[i];
        if (!again.routine.done()) {
            const auto& q = again.routine.handle().promise();
            again.resumeFrame = time_.frameCount + 1;
            again.resumeTime = q.wait == Routine::promise_type::Wait::Seconds ? time_.time + q.waitSeconds : 0;
        } else {
            again.owner.reset();
        }
    }
    std::erase_if(routines_, [](const RunningRoutine& r) { return r.owner.isEmpty() || r.routine.done(); });
}

// In storage order, which is creation order until slots are reused.
void Scene::forEachActiveScript(const std::function<void(Script&)>& fn) {
    // References are collected first because fn may change components_; each is resolved again
    // before its call and skipped if its component is gone.
    std::vector<Ref<Component>> scripts;
    for (const auto& slot : components_) {
        Component* c = slot.object.get();
        if (c && c->type_->kind == TypeKind::Script && c->isActiveAndEnabled() && c->awoken_)
            scripts.emplace_back(c);
    }
    for (auto& r : scripts) {
        if (Component* c = r.get()) fn(static_cast<Script&>(*c));
    }
}

void Scene::applicationPause(bool paused) {
    for (auto& s : systems_) s->applicationPause(*this, paused);
    forEachActiveScript([&](Script& s) { s.onApplicationPause(paused); });
}

void Scene::applicationFocus(bool focused) {
    forEachActiveScript([&](Script& s) { s.onApplicationFocus(focused); });
}

// ---------------------------------------------------------------------------------------------
// Script helpers

void Script::invoke(std::string_view operation, float seconds) {
    // The name is looked up now rather than when the call falls due, so an unknown operation or
    // one that takes an argument is logged at once and nothing is queued.
    const OperationInfo* op = type().operation(operation);
    if (op == nullptr || op->argument != ArgType::None) {
        debugLog(type().name + " has no operation \"" + std::string(operation) + "\" without argument to call later");
        return;
    }
    scene().invokeLater(*this, *op, seconds);
}

void Script::startRoutine(Routine routine) { scene().startRoutine(*this, std::move(routine)); }
const Time& Script::time() const { return scene().time(); }
Context& Script::context() const { return scene().context(); }
void Script::debugLog(std::string_view line) const {
    if (scene().context().log) scene().context().log->debug(line);
}

}  // namespace pimpo
