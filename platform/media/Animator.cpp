/*
 * Keeps the current integer parameters and starts a clip when one of them changes to a value that
 * a state names. The configured parameters are copied into values_ once, on attach or on first
 * use, and from then on reads and writes go to that copy. setInteger stores the new value first
 * and then lets enterState find the state and drive the entity's ClipPlayer.
 */
#include "platform/media/Animator.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/media/ClipPlayer.h"

namespace pimpo {

void AnimatorParameter::describe(TypeBuilder<AnimatorParameter>& t) {
    t.name("AnimatorParameter")
        .field("name", &AnimatorParameter::name)
        .field("value", &AnimatorParameter::value);
}

void AnimatorClipState::describe(TypeBuilder<AnimatorClipState>& t) {
    t.name("AnimatorClipState")
        .field("parameter", &AnimatorClipState::parameter)
        .field("value", &AnimatorClipState::value)
        .field("clip", &AnimatorClipState::clip);
}

void Animator::describe(TypeBuilder<Animator>& t) {
    t.name("Animator")
        .field("parameters", &Animator::parameters)
        .field("states", &Animator::states)
        .internal("values", &Animator::values_);
}

// Values start from the configuration as loaded; a copy of a running Animator starts afresh too.
void Animator::onAttach() {
    ensureValues();
}

// Const with mutable fields so that the getters work before onAttach. Later edits to parameters
// are not picked up, as the copy is made once.
void Animator::ensureValues() const {
    if (initialised_) return;
    initialised_ = true;
    values_ = parameters;
}

void Animator::setInteger(const std::string& name, int value) {
    ensureValues();
    for (AnimatorParameter& p : values_) {
        if (p.name == name) {
            const int before = p.value;
            p.value = value;
            // Setting the same value again does not restart the clip.
            if (before != value) enterState(name, value);
            return;
        }
    }
    // Once added, the name is found by the loop above, so the message is logged only the first
    // time.
    values_.push_back({name, value});
    if (attached() && scene().context().log)
        scene().context().log->debug("Animator on " + entity().path() + ": no parameter \"" + name +
                                     "\" configured; added");
    if (value != 0) enterState(name, value);  // an unset parameter reads 0
}

void Animator::enterState(const std::string& parameter, int value) {
    if (!attached()) return;
    for (const AnimatorClipState& s : states) {
        // The first match ends the search, even when there is no ClipPlayer to play it.
        if (s.parameter != parameter || s.value != value) continue;
        ClipPlayer* player = entity().get<ClipPlayer>();
        if (player == nullptr) {
            if (scene().context().log)
                scene().context().log->debug("Animator on " + entity().path() +
                                             ": no ClipPlayer to play " + s.clip);
            return;
        }
        player->clip = s.clip;
        player->play();
        return;
    }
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
