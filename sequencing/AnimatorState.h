#pragma once
// AnimatorState: before its first frame, sets the integer parameter `setInteger` of the Animator on
// its own entity to `index` (which pose or loop a character starts in).
#include <string>

#include "platform/core/Script.h"

namespace pimpo {

class AnimatorState : public Script {
public:
    std::string setInteger;  // the parameter's name
    int index = 0;           // its value

    static void describe(TypeBuilder<AnimatorState>& t);

private:
    void start() override;
};

}  // namespace pimpo
