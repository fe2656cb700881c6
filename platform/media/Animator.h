#pragma once
// Animator: the integer parameters an animation state machine switches on ("state", "mood"),
// and the states they select. A state names a parameter, a value and a clip: when setInteger
// gives the parameter that value (from a different one), the ClipPlayer on the Animator's entity
// plays the state's clip from its start. A panel's "open" and "closed" clips are two states of
// one parameter. Values set without a matching state only change the parameter.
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

struct AnimatorClipState {
    std::string parameter;
    int value = 0;
    std::string clip;  // content-relative clip file, played by the entity's ClipPlayer

    static void describe(TypeBuilder<AnimatorClipState>& t);
};

class Animator final : public Component {
public:
    std::vector<AnimatorParameter>
        parameters;  // configured: the parameters and their initial values
    std::vector<AnimatorClipState> states;  // configured; the first match of a change is played

    // A name not among the configured parameters is added (and logged once: likely a typo).
    // A change of value enters the first state of that parameter and value, if any.
    void setInteger(const std::string& name, int value);
    // 0 for a parameter never set nor configured.
    int getInteger(std::string_view name) const;
    // The current values: the configured ones in order, then those added by setInteger.
    const std::vector<AnimatorParameter>& values() const;

    static void describe(TypeBuilder<Animator>& t);

private:
    void onAttach() override;
    void ensureValues() const;
    void enterState(const std::string& parameter, int value);

    mutable std::vector<AnimatorParameter> values_;
    mutable bool initialised_ = false;
};

}  // namespace pimpo
