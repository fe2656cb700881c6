#pragma once
// RunnerManager: lays out one stretch of road before its first frame. In each row of barriers one
// random barrier is removed and one random barrier becomes a swamp (picture `swamp`, tag
// `swampTag`; it may be the removed one and then is not seen); `howMuch` draws show rewards at
// random places with random pictures (a place drawn twice shows once); then the stretch takes
// sibling place `siblingIndex`. An empty list makes its own step do nothing (logged once).
#include <string>
#include <vector>

#include "platform/core/Script.h"

namespace pimpo {

class RunnerManager : public Script {
public:
    std::vector<EntityRef> barriers;   // first row
    std::vector<EntityRef> barriers1;  // second row
    std::string swamp;                 // sprite path
    std::string swampTag;
    std::vector<EntityRef> reward;  // inactive until chosen
    std::vector<std::string> rewardSprites;
    int howMuch = 0;
    int siblingIndex = 0;

    static void describe(TypeBuilder<RunnerManager>& t);

    void start() override;
};

}  // namespace pimpo
