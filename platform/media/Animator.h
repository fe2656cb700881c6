#pragma once
// Animator: the integer parameters an animation state machine switches on ("state", "mood").
// The machine itself is the runner's business; the game sets parameters and tests read them.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Reflection.h"

namespace pimpo {

struct AnimatorParameter {
    std::string name;
    int value = 0;

    static void describe(TypeBuilder<AnimatorParameter>& t);
};

class Animator final : public Component {
public:
    std::vector<AnimatorParameter>
        parameters;  // configured: the parameters and their initial values

    // A name not among the configured parameters is added (and logged once: likely a typo).
    void setInteger(const std::string& name, int value);
    // 0 for a parameter never set nor configured.
    int getInteger(std::string_view name) const;
    // The current values: the configured ones in order, then those added by setInteger.
    const std::vector<AnimatorParameter>& values() const;

    static void describe(TypeBuilder<Animator>& t);

private:
    void onAttach() override;
    void ensureValues() const;

    mutable std::vector<AnimatorParameter> values_;
    mutable bool initialised_ = false;
};

}  // namespace pimpo
