#pragma once
// ClipPlayer: plays a frame-animation clip file (docs/media.md) on its entity and the entities
// below it, in scaled game time. Each frame the clip's curves are sampled at the play time and
// written to their targets: entity activation and transform, UiRect, Image, Text, CanvasGroup and
// SpriteRenderer values.
//
// A target missing when first looked for (no such child, or no such component on it) is reported
// once; one removed later is skipped quietly. Missing targets are looked for again every frame,
// so one created afterwards is picked up. A clip
// file that cannot be read is reported once by the library and the player plays nothing.
#include <memory>
#include <string>
#include <vector>

#include "platform/media/AnimationClip.h"
#include "platform/media/MediaSystem.h"

namespace pimpo {

class ClipPlayer final : public MediaComponent {
public:
    std::string clip;               // content-relative clip file ("clips/wave.json")
    bool playAutomatically = true;  // play whenever the player becomes enabled on an active entity

    // Plays the clip from its start and writes its first values at once. Nothing happens for a
    // player that is not enabled on an active entity, or whose clip cannot be read.
    void play();
    // Stops where it is; the targets keep the values last written.
    void stop();
    bool isPlaying() const { return isPlaying_; }
    // Seconds into the clip.
    float time() const { return time_; }
    // The clip being played, or nullptr before the first play() or when it cannot be read.
    const AnimationClip* loadedClip() const { return data_.get(); }

    static void describe(TypeBuilder<ClipPlayer>& t);

private:
    struct Target {
        EntityRef entity;
        Ref<Component> component;  // empty for entity properties
        bool quiet = false;        // reported missing, or found once: never reported (again)
    };

    void advance(const Time& time) override;
    void mediaEnabled() override;
    void mediaDisabled() override;
    void apply();
    Component* resolve(size_t curve, Entity*& entity);

    std::shared_ptr<const AnimationClip> data_;
    std::string dataPath_;         // `clip` as it was when data_ was looked up
    std::vector<Target> targets_;  // one per curve of data_
    long startFrame_ = -1;

    bool isPlaying_ = false;
    float time_ = 0;
};

}  // namespace pimpo
