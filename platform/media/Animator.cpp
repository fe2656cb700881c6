#include "platform/media/Animator.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace pimpo {

void AnimatorParameter::describe(TypeBuilder<AnimatorParameter>& t) {
    t.name("AnimatorParameter")
        .field("name", &AnimatorParameter::name)
        .field("value", &AnimatorParameter::value);
}

void Animator::describe(TypeBuilder<Animator>& t) {
    t.name("Animator")
        .field("parameters", &Animator::parameters)
        .internal("values", &Animator::values_);
}

// Values start from the configuration as loaded; a copy of a running Animator starts afresh too.
void Animator::onAttach() {
    ensureValues();
}

void Animator::ensureValues() const {
    if (initialised_) return;
    initialised_ = true;
    values_ = parameters;
}

void Animator::setInteger(const std::string& name, int value) {
    ensureValues();
    for (AnimatorParameter& p : values_) {
        if (p.name == name) {
            p.value = value;
            return;
        }
    }
    values_.push_back({name, value});
    if (attached() && scene().context().log)
        scene().context().log->debug("Animator on " + entity().path() + ": no parameter \"" + name +
                                     "\" configured; added");
}

int Animator::getInteger(std::string_view name) const {
    ensureValues();
    for (const AnimatorParameter& p : values_) {
        if (p.name == name) return p.value;
    }
    return 0;
}

const std::vector<AnimatorParameter>& Animator::values() const {
    ensureValues();
    return values_;
}

}  // namespace pimpo
