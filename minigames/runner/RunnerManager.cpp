/*
 * Randomizes one stretch of road in a single pass at start. A shared pick helper draws an index
 * from a list, and the steps run in a fixed order: hide one barrier per row, turn one per row into
 * a swamp, show the rewards, then set the sibling place.
 */
#include "minigames/runner/RunnerManager.h"

#include "platform/core/Context.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"

namespace pimpo {

void RunnerManager::describe(TypeBuilder<RunnerManager>& t) {
    t.name("RunnerManager")
        .field("barriers", &RunnerManager::barriers)
        .field("barriers1", &RunnerManager::barriers1)
        .field("swamp", &RunnerManager::swamp)
        .field("swampTag", &RunnerManager::swampTag)
        .field("reward", &RunnerManager::reward)
        .field("rewardSprites", &RunnerManager::rewardSprites)
        .field("howMuch", &RunnerManager::howMuch)
        .field("siblingIndex", &RunnerManager::siblingIndex);
}

void RunnerManager::start() {
    Random& random = *context().random;
    bool reported = false;
    // Returns an index from 0 to size - 1 (0 to 3 for four entries), or -1 for an empty list. The
    // reported flag is shared by the calls, so several empty lists still log one line, naming the
    // first.
    auto pick = [&](const auto& list, const char* name) -> int {
        if (list.empty()) {
            if (!reported)
                debugLog("RunnerManager on " + entity().path() + ": " + name + " is empty");
            reported = true;
            return -1;
        }
        return random.range(0, int(list.size()));
    };
    if (int a = pick(barriers, "barriers"); a >= 0) {
        if (Entity* e = barriers[size_t(a)].get()) e->setActive(false);
    }
    if (int a1 = pick(barriers1, "barriers1"); a1 >= 0) {
        if (Entity* e = barriers1[size_t(a1)].get()) e->setActive(false);
    }
    auto toSwamp = [&](const std::vector<EntityRef>& row, int i) {
        if (i < 0) return;
        Entity* e = row[size_t(i)].get();
        if (e == nullptr) return;
        if (Image* img = e->get<Image>()) img->sprite = swamp;
        e->setTag(swampTag);
    };
    // This draw is independent of the one that hid a barrier, so both can land on the same entry.
    toSwamp(barriers, pick(barriers, "barriers"));
    toSwamp(barriers1, pick(barriers1, "barriers1"));
    for (int i = 0; i < howMuch; ++i) {
        const int d = pick(reward, "reward");
        const int e = pick(rewardSprites, "rewardSprites");
        // An empty list stays empty, so the loop ends; a missing entity below only loses that one
        // draw.
        if (d < 0 || e < 0) break;
        Entity* place = reward[size_t(d)].get();
        if (place == nullptr) continue;
        if (Image* img = place->get<Image>()) img->sprite = rewardSprites[size_t(e)];
        place->setActive(true);
    }
    entity().setSiblingIndex(siblingIndex);
}

}  // namespace pimpo
