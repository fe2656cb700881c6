#pragma once
// SkeletalAnimation: the skeletal-animation component of an interface element. It knows the
// skeleton file (animation names and lengths, skin names) and keeps the animation state the
// renderer will pose later: the current animation of track 0, its loop flag, the time cursor
// (scaled game time) and the assembled skin.
//
// Only track 0 matters; other tracks are ignored. The configured animation is set when the
// component is first enabled on an active entity; while disabled the cursor stands still.
#include <memory>
#include <string>
#include <vector>

#include "platform/media/MediaSystem.h"
#include "platform/media/SkeletonData.h"

namespace pimpo {

class SkeletalAnimation final : public MediaComponent {
public:
    std::string skeleton;       // content-relative skeleton file ("skeletons/kitten.json")
    std::string animationName;  // set on first enable; empty: none
    bool loop = true;           // of animationName

    // Plays `name` from its start. Setting the current animation again changes nothing (its
    // time keeps running, its loop flag stays). A name the skeleton lacks is logged once and
    // still becomes current, with length 0.
    void setAnimation(int track, const std::string& name, bool loop);
    // The same on track 0 with the configured loop flag (for bindings).
    void setAnimationByName(std::string name) { setAnimation(0, name, loop); }
    const std::string& currentAnimation() const { return current_; }
    bool currentLoops() const { return currentLoop_; }
    // The cursor has reached the animation's end: at its length when not looping, after the
    // first cycle when looping. An animation of length 0 is complete at once.
    bool isComplete() const { return isComplete_; }
    // Seconds since the current animation was set (keeps growing while looping).
    float trackTime() const { return trackTime_; }
    // Seconds into the animation: trackTime wrapped when looping, held at the end otherwise.
    float animationTime() const { return animationTime_; }
    float animationLength() const { return animationLength_; }

    // Replaces the skin by one assembled from the named skins, in order. Names the skeleton
    // lacks are logged once each and kept.
    void setSkin(const std::vector<std::string>& names);
    void setSkinByName(std::string name) { setSkin({std::move(name)}); }
    const std::vector<std::string>& skin() const { return skin_; }

    // The skeleton file, or nullptr while not attached or when it cannot be read.
    const SkeletonData* data();

    static void describe(TypeBuilder<SkeletalAnimation>& t);

private:
    void advance(const Time& time) override;
    void mediaEnabled() override;
    void reportOnce(const std::string& what, const std::string& name,
                    const std::vector<std::string>& known);
    void refresh();

    std::shared_ptr<const SkeletonData> data_;
    std::string dataPath_;
    bool dataLooked_ = false;
    bool initialised_ = false;
    long startFrame_ = -1;
    std::vector<std::string> reported_;  // "animation name" / "skin name" already logged

    std::string current_;
    bool currentLoop_ = false;
    float trackTime_ = 0;
    float animationTime_ = 0;
    float animationLength_ = 0;
    bool isComplete_ = false;
    std::vector<std::string> skin_;
};

}  // namespace pimpo
