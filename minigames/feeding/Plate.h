#pragma once
// Plate: a plate shown in successive pictures, fuller to emptier. Each contact of a trigger area
// tagged `triggerName` with the plate's own steps it once, `timeAfterLoad` seconds later: the
// picture shown is hidden and the next one shown; after the last, one more step hides it and
// further steps change nothing. The scene shows states[0] at start.
#include <string>
#include <vector>

#include "platform/core/Script.h"

namespace pimpo {

class Plate : public Script {
public:
    std::string triggerName;
    std::vector<EntityRef> states;
    float timeAfterLoad = 0;
    int x = 0;  // internal: index of the picture shown

    void Do();

    static void describe(TypeBuilder<Plate>& t);

    void onTriggerEnter(const ContactEvent& contact) override;
};

}  // namespace pimpo
