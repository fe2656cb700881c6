#pragma once
// SkeletalAnimation: the skeletal-animation component of an interface element. It plays one
// animation of its skeleton file (docs/media.md) on track 0 — the current animation, its loop
// flag, the time cursor in scaled game time — dresses the slots from an assembled skin, and poses
// the skeleton for the renderer (platform/render/DrawSkeleton.cpp), which draws it inside its
// canvas like an image, tinted by `color`.
//
// Only track 0 matters; other tracks are ignored. A new animation replaces the old one at once
// (no mixing). The configured animation is set when the component is first enabled on an active
// entity; while disabled the cursor stands still.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/media/MediaSystem.h"
#include "platform/media/SkeletonData.h"

namespace pimpo {

// A posed skeleton: what the renderer draws, in the skeleton's units (the entity's local plane).
struct SkeletonPose {
    // p' = (a * p.x + b * p.y + x, c * p.x + d * p.y + y)
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, x = 0, y = 0;
        Vec2 apply(Vec2 p) const { return {a * p.x + b * p.y + x, c * p.x + d * p.y + y}; }
        Affine then(const Affine& local) const;  // this * local
    };
    struct Part {
        const SkeletonData::Attachment* attachment = nullptr;
        Affine bone;  // the slot's bone in skeleton space
        Color color;  // slot colour (animated) times the component's colour
    };
    std::vector<Affine> bones;
    std::vector<Part> parts;  // slots showing a picture, in draw order
};

class SkeletalAnimation final : public MediaComponent {
public:
    std::string skeleton;       // content-relative skeleton file ("skeletons/kitten.json")
    std::string animationName;  // set on first enable; empty: none
    bool loop = true;           // of animationName
    Color color;                // tint; its alpha fades the whole skeleton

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

    // Replaces the skin by one assembled from the named skins of the data, in order: for one slot
    // and attachment name a later skin wins over an earlier one, and the "default" skin dresses
    // what none of them does. Names the skeleton lacks add nothing; they are logged once each and
    // kept in skin(). The slots show the new pictures in the very next pose.
    void setSkin(const std::vector<std::string>& names) { setSkin("", names); }
    void setSkin(std::string skinName, const std::vector<std::string>& names);
    void setSkinByName(std::string name) { setSkin({std::move(name)}); }
    const std::vector<std::string>& skin() const { return skin_; }
    const std::string& skinName() const { return skinName_; }

    // The setup pose with the current animation applied at animationTime(); nothing (no bones,
    // no parts) while the skeleton file is not read.
    void pose(SkeletonPose& out) const;
    // The picture slot `slot` shows now (skin and animation applied), or nullptr.
    const SkeletonData::Attachment* attachmentFor(int slot, std::string_view name) const;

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
    std::string skinName_;
    // The skins of skin_ that the data has, resolved when the skin or the data changes.
    std::vector<const SkeletonData::Skin*> skinParts_;
    const SkeletonData* resolvedFor_ = nullptr;
    struct BoneLocal {
        Vec2 position;
        float rotation;
        Vec2 scale;
    };
    mutable std::vector<BoneLocal> scratch_;  // pose(): bone locals, kept to avoid allocations
    void resolveSkin();
};

}  // namespace pimpo
