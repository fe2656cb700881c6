// ChildCount: the reaction at an exact child count, latched once.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>

#include "tests/sequencing/SequencingFixture.h"

namespace pimpo::test {
namespace {

// One row: the child counts to walk through and what must follow. With activeAfterAnim the lists
// wait for the end of the steps and `events` do not fire; without it both act as soon as the count
// holds.
struct CountCase {
    const char* name;
    std::vector<int> counts;  // children of the container at each update, the last one then held;
                              // none: no container
    bool activeAfterAnim, withSteps;
    int reactions;  // `events` fired
    int completed;  // steps completed
    bool listsAtCount,
        listsAtEnd;  // shown/hidden one update after the count first held, and at the end
};
void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.name;
}

class CountReaction : public SequencingTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CountReaction, HappensOnceAtTheExactCount) {
    const CountCase& c = GetParam();
    Entity* container = scene.createEntity("Container");
    Entity* spare = scene.createEntity("Spare");
    // Children are moved between the two parents, so five here must cover the largest count a row
    // asks for, which is 4.
    for (int i = 0; i < 5; ++i) scene.createEntity("Child", spare);
    Entity* shown = scene.createEntity("Shown");
    Entity* hidden = scene.createEntity("Hidden");
    shown->setActive(false);
    auto* player = scene.addComponent<ChildCount>(*element("Player"));
    if (!c.counts.empty()) player->countObj = EntityRef(container);
    player->ifChildCount = 3;
    player->activeAfterAnim = c.activeAfterAnim;
    if (c.withSteps) player->al = {tweenStep(0.25f, 1), tweenStep(0.25f, 1)};
    player->objectsToActive = {EntityRef(shown)};
    // The empty reference comes first, so a list that stopped at it would leave Hidden active and
    // fail the row.
    player->objectsToDeactive = {EntityRef(), EntityRef(hidden)};
    player->events = mark(9);

    auto setCount = [&](int n) {
        while (container->childCount() > n) container->child(0)->setParent(spare);
        while (container->childCount() < n) spare->child(0)->setParent(container);
    };
    auto listsApplied = [&] { return shown->activeSelf() && !hidden->activeSelf(); };
    std::optional<bool> atCount;
    // Twelve updates beyond the listed counts, with the last one held: {2, 3, 1} gives 15 updates,
    // at 2, then 3, then 1 thirteen times.
    for (size_t i = 0; i < std::max<size_t>(c.counts.size(), 1) + 12; ++i) {
        if (!c.counts.empty()) setCount(c.counts[std::min(i, c.counts.size() - 1)]);
        step();
        // Taken once, right after the first update that saw 3; a row that never reaches 3 leaves
        // it unset, which the check below reads as false.
        if (!atCount && container->childCount() == 3) atCount = listsApplied();
    }
    EXPECT_EQ(marksOf(9).size(), size_t(c.reactions));
    EXPECT_EQ(marksOf(1).size(), size_t(c.completed));
    EXPECT_EQ(atCount.value_or(false), c.listsAtCount);
    EXPECT_EQ(listsApplied(), c.listsAtEnd);
    EXPECT_EQ(player->Play, c.completed > 0);  // never cleared
}

// AfterTheList drops the count to 0 after one update and still expects both steps to complete and
// the lists to change at the end, but no event. With no steps, the same flag leaves nothing
// changed.
INSTANTIATE_TEST_SUITE_P(
    Counts, CountReaction,
    ::testing::Values(CountCase{"SkippedOver", {2, 4}, false, true, 0, 0, false, false},
                      CountCase{"ReachedThenLeft", {2, 3, 1}, false, true, 1, 2, true, true},
                      CountCase{"HeldForManyUpdates", {3}, false, true, 1, 2, true, true},
                      CountCase{"NoStepsOnlyReacts", {3}, false, false, 1, 0, true, true},
                      CountCase{"NoStepsAfterTheListNothing", {3}, true, false, 0, 0, false, false},
                      CountCase{"AfterTheList", {3, 0}, true, true, 0, 2, false, true},
                      CountCase{"NoContainer", {}, false, true, 0, 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pimpo::test
