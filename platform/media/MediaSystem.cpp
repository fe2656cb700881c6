/*
 * Keeps a list of the enabled media components and advances them once per step. Enabling a
 * component appends it to the list and disabling it only empties its slot, so the indices of the
 * others stay valid while a step walks the list. The gaps are closed at the start of the next
 * step. Application pauses are remembered here and passed on to the audio output when there is
 * one.
 */
#include "platform/media/MediaSystem.h"

#include "platform/core/Log.h"

namespace pimpo {

// ---------------------------------------------------------------------------------------------
// MediaComponent

MediaSystem* MediaComponent::mediaSystem() const {
    return attached() ? scene().system<MediaSystem>() : nullptr;
}

MediaLibrary* MediaComponent::library() const {
    MediaSystem* s = mediaSystem();
    return s ? &s->library() : nullptr;
}

void MediaComponent::debugLog(std::string_view line) const {
    if (attached() && scene().context().log) scene().context().log->debug(line);
}

long MediaComponent::startFrame() const {
    // -1 equals no frame count from 0 up, so something started outside a frame gets its full dt at
    // the first advance.
    return attached() && scene().inFrame() ? scene().time().frameCount : -1;
}

void MediaComponent::onEnable() {
    if (MediaSystem* s = mediaSystem()) s->track(*this);
    mediaEnabled();
}

void MediaComponent::onDisable() {
    mediaDisabled();
    // Goes through the stored tracker_ and not through the scene, so leaving the list does not
    // depend on the scene still being reachable.
    if (tracker_) tracker_->untrack(*this);
}

// ---------------------------------------------------------------------------------------------
// MediaSystem

MediaSystem::MediaSystem(std::filesystem::path contentRoot, const Log* log)
    : library_(std::move(contentRoot), log) {}

void MediaSystem::track(MediaComponent& c) {
    // A second slot would advance the component twice per step.
    if (c.tracker_ == this) return;
    c.tracker_ = this;
    c.slot_ = int32_t(tracked_.size());
    tracked_.push_back(&c);
}

void MediaSystem::untrack(MediaComponent& c) {
    if (c.tracker_ != this) return;
    tracked_[size_t(c.slot_)] = nullptr;
    c.tracker_ = nullptr;
    c.slot_ = -1;
    dirty_ = true;  // compacted at the next step, so a whole scene leaving costs one pass
}

void MediaSystem::compact() {
    size_t out = 0;
    for (MediaComponent* c : tracked_) {
        if (c == nullptr) continue;
        // [A, null, B] becomes [A, B] and B's slot_ goes from 2 to 1; it has to follow the move
        // because untrack() clears the entry at that index. Writing in place works since out never
        // passes the read position.
        c->slot_ = int32_t(out);
        tracked_[out++] = c;
    }
    tracked_.resize(out);
    dirty_ = false;
}

void MediaSystem::step(Scene& scene) {
    const Time& time = scene.time();
    if (dirty_) compact();
    // Index loop over the count at the start: advancing one may enable (append) or disable
    // (null out) others.
    const size_t n = tracked_.size();
    for (size_t i = 0; i < n; ++i) {
        if (MediaComponent* c = tracked_[i]; c && c->isActiveAndEnabled()) c->advance(time);
    }
}

void MediaSystem::applicationPause(Scene&, bool paused) {
    applicationPaused_ = paused;
    if (output_) output_->setApplicationPaused(paused);
}

void MediaSystem::setAudioOutput(std::unique_ptr<AudioOutput> output) {
    output_ = std::move(output);
    // applicationPause() reaches only the output present at that moment, so one set during a pause
    // learns of it here.
    if (output_) output_->setApplicationPaused(applicationPaused_);
}

size_t MediaSystem::tracked() const {
    size_t n = 0;
    for (const MediaComponent* c : tracked_) n += c != nullptr;
    return n;
}

}  // namespace pimpo
