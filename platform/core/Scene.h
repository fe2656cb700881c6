#pragma once
// Scene: owns the entities and components of the running game and runs the frame loop. It lives
// as long as the game; loading a scene replaces its content, keeping the persistent entities.
//
// One frame, in order (docs/frame.md):
//   input systems -> pending start hooks -> per-frame hooks -> due delayed calls -> Routines ->
//   tween systems -> physics systems -> removals of the frame -> scene swap systems (a finished
//   asynchronous load replaces the content).
#include <functional>
#include <memory>
#include <optional>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Context.h"
#include "platform/core/Entity.h"
#include "platform/core/Prototype.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"
#include "platform/core/Script.h"
#include "platform/core/Time.h"

namespace pimpo {

enum class FramePhase { Input, Tweens, Physics, SceneSwap };

// A per-scene system (tweens, physics, input, the scene loader) stepped in its phase.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual FramePhase phase() const = 0;
    virtual void step(Scene& scene) = 0;
    // The scene content was replaced: drop what belonged to the old content.
    virtual void contentReplaced(Scene&) {}
    // Scene::applicationPause, heard before the Scripts' hooks.
    virtual void applicationPause(Scene&, bool /*paused*/) {}
};

class Scene {
public:
    explicit Scene(Context context);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Context& context() { return context_; }
    const Context& context() const { return context_; }
    const Time& time() const { return time_; }
    void setTimeScale(float s) { time_.timeScale = s < 0 ? 0 : s; }

    // --- Building. A new entity is active and last among its siblings (or the roots).
    Entity* createEntity(std::string name, Entity* parent = nullptr);
    Component* addComponent(Entity& entity, std::unique_ptr<Component> component);
    template <class T>
    T* addComponent(Entity& entity) {
        return static_cast<T*>(addComponent(entity, typeInfoOf<T>().create()));
    }
    // Copies made by instantiate() in one frame, in entities: past this a copy is refused with a
    // log line (a Script that copies its own ancestor, or a Template that spawns itself, would
    // otherwise grow without limit).
    static constexpr size_t kMaxCopiedPerFrame = 10000;
    // A copy of a Template under `parent` (nullptr: a root) with the Template's local placement.
    // Null when the Template is empty or the frame's copy budget is spent.
    Entity* instantiate(const TemplateRef& t, Entity* parent = nullptr);
    // The same, placed at a world position.
    Entity* instantiate(const TemplateRef& t, Entity* parent, Vec3 worldPosition);
    // A copy of a live subtree with its components and configured field values; references
    // inside the subtree point to the copies, others stay as they are. Null (with a log line)
    // when `parent` lies inside the original's subtree or the frame's copy budget is spent.
    Entity* instantiate(const Entity& original, Entity* parent = nullptr);
    // Decides, for each component of the original subtree, whether the copy gets it.
    using CopyFilter = std::function<bool(const Component& original)>;
    // The same, leaving out the components `keep` refuses: they are never created, so they run no
    // hook on the copy. References to a left-out component of the subtree become empty.
    Entity* instantiate(const Entity& original, Entity* parent, const CopyFilter& keep);

    // Replaces the content (every root that is not persistent) with `content`.
    struct Info {
        std::string name;
        std::string path;
        int buildIndex = -1;
    };
    void load(Prototype&& content, Info info);
    const Info& info() const { return info_; }
    // Called at every content replacement, after the old content is gone and before the new
    // content's created hooks run (the simulator traces scene changes).
    void addLoadObserver(std::function<void(const Scene&)> observer) { loadObservers_.push_back(std::move(observer)); }

    // --- Staged replacement: a content built over several calls (entities and components
    // created, references bound, onAttach run) before it replaces the current one. Until the
    // commit the staged entities are outside the scene: not among the roots, not counted, not
    // found, their Scripts neither started nor updated, no created or enable hooks. Handles into
    // them resolve. The Scene owns what it stages; it frees it when dropped or on destruction.
    using StageId = uint64_t;
    StageId stage(Prototype&& content);
    // Builds up to `maxEntities` entity steps more (each entity is created, bound and attached:
    // three steps). True once fully built, and for an unknown id.
    bool stageSome(StageId id, size_t maxEntities);
    bool isStaged(StageId id) const;
    // Replaces the content with the staged one, building what is left first; inside a frame the
    // replacement waits for the frame's end, like load(). Unknown ids do nothing.
    void commitStaged(StageId id, Info info);
    // Frees a staged content without it going live: onDestroy runs for the attached components.
    void dropStaged(StageId id);

    // --- Removal happens in the removal phase of the frame (after `delay` seconds of scaled time
    // when given). Removing what is already gone or going does nothing.
    void destroy(Entity* entity, float delay = 0);
    void destroy(Component* component);
    // Moves the entity to the roots (keeping its world placement) and keeps it across loads.
    void keepAcrossLoads(Entity* entity);

    // --- Lookup; inactive entities are included.
    Entity* get(EntityId id) const;
    Component* get(ComponentId id) const;
    // "A/B/C" walks from the root named A; a bare name matches anywhere, depth first.
    Entity* find(std::string_view nameOrPath) const;
    Entity* findWithTag(std::string_view tag) const;
    std::vector<Entity*> findAllWithTag(std::string_view tag) const;
    const std::vector<Entity*>& roots() const { return roots_; }
    size_t entityCount() const { return liveEntities_ - stagedEntities_; }
    template <class T>
    std::vector<T*> findAll() const;  // every component of type T, inactive entities included

    // --- Frame loop.
    void frame(float unscaledDeltaSeconds);
    bool inFrame() const { return inFrame_; }
    void addSystem(std::unique_ptr<SceneSystem> system);
    template <class T>
    T* system() const {
        for (auto& s : systems_) {
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        }
        return nullptr;
    }

    // --- Delayed calls and Routines (normally reached through Script).
    void invokeLater(Script& script, const OperationInfo& operation, float seconds);
    void startRoutine(Script& owner, Routine routine);
    size_t pendingDelayedCalls() const { return delayed_.size(); }
    size_t runningRoutines() const { return routines_.size(); }

    // Application events, delivered to every Script on an active entity (a pause reaches the
    // systems first).
    void applicationPause(bool paused);
    void applicationFocus(bool focused);
    // Calls fn for every enabled Script on an active entity.
    void forEachActiveScript(const std::function<void(Script&)>& fn);

private:
    friend class Entity;
    friend class Component;
    friend class RefBase;

    template <class T>
    struct Slot {
        std::unique_ptr<T> object;
        uint32_t generation = 1;
    };

    Entity* newEntity(std::string name);
    void attachChild(Entity* parent, Entity* child, int index = -1);
    void detachFromParent(Entity* e);
    void attachComponent(Entity& e, std::unique_ptr<Component> c);
    Entity* build(Prototype& p, bool moveComponents, Entity* parent, const Vec3* worldPosition);
    struct Staging;
    Staging* findStaging(StageId id) const;
    void replaceStaged(StageId id, Info info);
    void removeOldContent();
    void scheduleScript(Component& c);
    bool stagedEntity(const Entity& e) const {
        return e.id_.index < stagedSlots_.size() && stagedSlots_[e.id_.index] != 0;
    }
    void goLive(const std::vector<Entity*>& batchRoots);
    void activationChanged(Entity* e);
    void collectActivation(Entity* e, bool parentActive, std::vector<Entity*>& changed);
    void activateComponent(Component& c);
    void deactivateComponent(Component& c);
    void componentEnabledChanged(Component& c);
    void removeNow(Entity* e);
    void removeComponentNow(Component* c);
    void freeComponent(Component* c);
    void runStarts();
    void runUpdates();
    void runDelayedCalls();
    void runRoutines();
    void runRemovals();
    void runSystems(FramePhase phase);
    bool admitCopies(size_t entities, const std::string& what);
    void compact(std::vector<Script*>& list, int32_t Component::*slot);

    Context context_;
    Time time_;
    Info info_;
    bool inFrame_ = false;
    size_t copiedThisFrame_ = 0;
    long copiedFrame_ = 0;  // the frame copiedThisFrame_ counts

    std::vector<Slot<Entity>> entities_;
    std::vector<uint32_t> freeEntities_;
    std::vector<Slot<Component>> components_;
    std::vector<uint32_t> freeComponents_;
    std::vector<Entity*> roots_;
    size_t liveEntities_ = 0;

    std::vector<Script*> updateList_;  // creation order; nullptr where a Script was removed
    // Beside updateList_: whether that Script's entity is active in the hierarchy, kept current
    // by collectActivation, so the per-frame loop reads no entity.
    std::vector<char> updateActive_;
    std::vector<Script*> startList_;   // Scripts whose start hook is still to run
    bool updateListDirty_ = false;
    bool startListDirty_ = false;

    struct DelayedCall {
        double due;
        uint64_t sequence;
        Ref<Component> script;
        const OperationInfo* operation;
        bool operator>(const DelayedCall& o) const {
            return due != o.due ? due > o.due : sequence > o.sequence;
        }
    };
    std::priority_queue<DelayedCall, std::vector<DelayedCall>, std::greater<>> delayed_;
    uint64_t delayedSequence_ = 0;

    struct RunningRoutine {
        Routine routine;
        Ref<Component> owner;
        long resumeFrame = 0;  // for waits of one frame
        double resumeTime = 0;  // for waits of seconds
    };
    std::vector<RunningRoutine> routines_;

    struct DelayedRemoval {
        double due;
        EntityId entity;
    };
    std::vector<DelayedRemoval> delayedRemovals_;
    std::vector<EntityId> removals_;
    std::vector<ComponentId> componentRemovals_;

    std::vector<std::unique_ptr<SceneSystem>> systems_;
    std::unique_ptr<std::pair<Prototype, Info>> pendingLoad_;
    std::vector<std::unique_ptr<Staging>> stagings_;
    std::vector<std::pair<StageId, Info>> pendingCommits_;  // commits asked for inside a frame
    std::vector<char> stagedSlots_;  // by entity slot: 1 while the entity is staged
    size_t stagedEntities_ = 0;
    StageId nextStage_ = 1;
    std::vector<std::function<void(const Scene&)>> loadObservers_;
};

template <class T>
Ref<T>::Ref(T* target) {
    if (target == nullptr) return;
    if constexpr (std::is_same_v<T, Entity>) {
        bindEntity(&target->scene(), target->id());
    } else {
        bindComponent(&target->scene(), target->id());
    }
}

template <class T>
std::vector<T*> Scene::findAll() const {
    std::vector<T*> out;
    for (const auto& slot : components_) {
        if (auto* t = dynamic_cast<T*>(slot.object.get())) {
            if (t->attached() && !t->destroyed_ && !stagedEntity(t->entity()))
                out.push_back(t);
        }
    }
    return out;
}

}  // namespace pimpo
