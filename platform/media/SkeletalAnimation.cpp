/*
 * Plays one animation of a skeleton and turns it into bone transforms and drawable parts.
 * setAnimation() picks the animation and restarts the cursor, advance() moves that cursor, and
 * refresh() derives the animation time and completion flag from it. setSkin() and data() both
 * rebuild the resolved skin list, which attachmentFor() searches when pose() needs a picture.
 * pose() is const and reads only the already loaded data, so data() must have run before it yields
 * anything.
 */
#include "platform/media/SkeletalAnimation.h"

#include <algorithm>
#include <cmath>

namespace pimpo {

namespace {
// Tolerance in seconds for the completion test in refresh(), so that summed frame times landing a
// rounding error short of the length still count as finished.
constexpr float kEndMargin = 1e-6f;
}  // namespace

void SkeletalAnimation::describe(TypeBuilder<SkeletalAnimation>& t) {
    t.name("SkeletalAnimation")
        .field("skeleton", &SkeletalAnimation::skeleton)
        .names(ContentKind::Skeleton)
        .field("animationName", &SkeletalAnimation::animationName)
        .field("loop", &SkeletalAnimation::loop)
        .field("color", &SkeletalAnimation::color)
        .internal("currentAnimation", &SkeletalAnimation::current_)
        .internal("currentLoops", &SkeletalAnimation::currentLoop_)
        .internal("trackTime", &SkeletalAnimation::trackTime_)
        .internal("animationTime", &SkeletalAnimation::animationTime_)
        .internal("animationLength", &SkeletalAnimation::animationLength_)
        .internal("isComplete", &SkeletalAnimation::isComplete_)
        .internal("skin", &SkeletalAnimation::skin_)
        .internal("skinName", &SkeletalAnimation::skinName_)
        .operation("SetAnimation", &SkeletalAnimation::setAnimationByName)
        .operation("SetSkin", &SkeletalAnimation::setSkinByName);
}

// Caches the lookup by path. A failed read is cached too and is tried again only when the path
// changes, whereas a missing library leaves dataLooked_ false, so the next call tries again.
const SkeletonData* SkeletalAnimation::data() {
    if (!attached()) return nullptr;
    if (!dataLooked_ || dataPath_ != skeleton) {
        MediaLibrary* lib = library();
        data_ = lib ? lib->skeleton(skeleton) : nullptr;
        dataPath_ = skeleton;
        dataLooked_ = lib != nullptr;
        // skinParts_ holds raw pointers into the previous data, so it has to be rebuilt as soon as
        // data_ is replaced.
        resolveSkin();
    }
    return data_.get();
}

// The message names dataPath_, so callers obtain the skeleton through data() first, which brings
// that path up to date.
void SkeletalAnimation::reportOnce(const std::string& what, const std::string& name,
                                   const std::vector<std::string>& known) {
    const std::string key = what + " " + name;
    if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) return;
    reported_.push_back(key);
    const std::string near = closestName(name, known);
    debugLog("SkeletalAnimation on " + entity().path() + ": " + dataPath_ + " has no " + what +
             " \"" + name + "\"" + (near.empty() ? "" : " (did you mean \"" + near + "\"?)"));
}

void SkeletalAnimation::setAnimation(int track, const std::string& name, bool loops) {
    if (track != 0 || name == current_) return;
    current_ = name;
    currentLoop_ = loops;
    trackTime_ = 0;
    // Remembered for advance(), which passes it to elapsed() when adding the frame's time.
    startFrame_ = startFrame();
    // Length 0 covers an empty name, an unknown name and an unread skeleton; refresh() then
    // reports completion immediately with the time at 0.
    animationLength_ = 0;
    // An unreadable skeleton was reported by the library; its animations are not reported again.
    if (const SkeletonData* d = data()) {
        if (const SkeletonData::Animation* a = d->findAnimation(name)) {
            animationLength_ = a->duration;
        } else if (!name.empty()) {
            std::vector<std::string> known;
            for (const auto& a : d->animations) known.push_back(a.name);
            reportOnce("animation", name, known);
        }
    }
    // Brings the animation time and completion flag into line with the new animation now, without
    // waiting for the next advance().
    refresh();
}

void SkeletalAnimation::setSkin(std::string name, const std::vector<std::string>& names) {
    skin_ = names;
    skinName_ = std::move(name);
    if (const SkeletonData* d = data()) {
        for (const std::string& n : names) {
            if (!d->hasSkin(n)) reportOnce("skin", n, d->skinNames());
        }
    }
    // data() resolves the skin only when it performs a lookup; with cached data this call is what
    // applies the new names.
    resolveSkin();
}

void SkeletalAnimation::resolveSkin() {
    skinParts_.clear();
    resolvedFor_ = data_.get();
    if (resolvedFor_ == nullptr) return;
    for (const std::string& n : skin_) {
        if (const SkeletonData::Skin* s = resolvedFor_->findSkin(n)) skinParts_.push_back(s);
    }
    // The default skin goes to the front because attachmentFor() searches from the back. With
    // skin_ = {"base", "hat"} the list is default, base, hat, and hat is asked first.
    if (const SkeletonData::Skin* d = resolvedFor_->findSkin("default"))
        skinParts_.insert(skinParts_.begin(), d);
}

const SkeletonData::Attachment* SkeletalAnimation::attachmentFor(int slot,
                                                                 std::string_view name) const {
    if (name.empty()) return nullptr;
    for (auto it = skinParts_.rbegin(); it != skinParts_.rend(); ++it) {
        if (const SkeletonData::Attachment* a = (*it)->find(slot, name)) return a;
    }
    return nullptr;
}

// Composes two transforms so that the local one applies first. With a parent of scale 2 at x = 10
// and a local x of 3, the resulting x is 2 * 3 + 10 = 16.
SkeletonPose::Affine SkeletonPose::Affine::then(const Affine& l) const {
    return {a * l.a + b * l.c, a * l.b + b * l.d,     c * l.a + d * l.c,
            c * l.b + d * l.d, a * l.x + b * l.y + x, c * l.x + d * l.y + y};
}

// The parts point into the skeleton data without owning it, so a pose must not be used after that
// data is released. The shared scratch buffer also means one component must not be posed from two
// threads at once.
void SkeletalAnimation::pose(SkeletonPose& out) const {
    out.bones.clear();
    out.parts.clear();
    const SkeletonData* d = data_.get();
    // Skin pointers resolved for other data must not be mixed with this skeleton, so a mismatch
    // gives an empty pose.
    if (d == nullptr || resolvedFor_ != d) return;
    const SkeletonData::Animation* anim = current_.empty() ? nullptr : d->findAnimation(current_);
    const float t = animationTime_;

    std::vector<BoneLocal>& local = scratch_;
    local.clear();
    for (const SkeletonData::Bone& b : d->bones) local.push_back({b.position, b.rotation, b.scale});
    if (anim) {
        for (const SkeletonData::BoneTimeline& tl : anim->bones) {
            float v[4] = {};
            SkeletonData::sample(tl.keys, t, v);
            BoneLocal& l = local[size_t(tl.bone)];
            // Rotation and translation add to the setup pose, scale multiplies it.
            switch (tl.property) {
                case SkeletonData::BoneProperty::Rotate:
                    l.rotation += v[0];
                    break;
                case SkeletonData::BoneProperty::Translate:
                    l.position = l.position + Vec2{v[0], v[1]};
                    break;
                case SkeletonData::BoneProperty::Scale:
                    l.scale = l.scale * Vec2{v[0], v[1]};
                    break;
            }
        }
    }
    for (size_t i = 0; i < d->bones.size(); ++i) {
        const BoneLocal& l = local[i];
        const float r = l.rotation * kDegToRad, cs = std::cos(r), sn = std::sin(r);
        // Scale is applied before rotation. Rotation 90 with scale (2, 1) gives a = 0, b = -1, c =
        // 2, d = 0, which takes the point (1, 0) to (0, 2).
        const SkeletonPose::Affine m{cs * l.scale.x, -sn * l.scale.y, sn * l.scale.x,
                                     cs * l.scale.y, l.position.x,    l.position.y};
        const int parent = d->bones[i].parent;
        // The parent's finished transform is already in out.bones because parsing accepts only
        // earlier bones as parents.
        out.bones.push_back(parent < 0 ? m : out.bones[size_t(parent)].then(m));
    }

    for (size_t s = 0; s < d->slots.size(); ++s) {
        const SkeletonData::Slot& slot = d->slots[s];
        const std::string* name = &slot.attachment;
        Color c = slot.color;
        if (anim) {
            for (const SkeletonData::AttachmentTimeline& tl : anim->attachments) {
                // Before its first key a timeline leaves the setup attachment in place. This check
                // also guarantees that upper_bound lands past the first key, so after - 1 is
                // valid: with keys at 0.5 and 1.0, t = 0.7 picks the key at 0.5.
                if (size_t(tl.slot) != s || tl.keys.front().time > t) continue;
                auto after = std::upper_bound(
                    tl.keys.begin(), tl.keys.end(), t,
                    [](float x, const SkeletonData::AttachmentKey& k) { return x < k.time; });
                name = &(after - 1)->name;
            }
            for (const SkeletonData::ColorTimeline& tl : anim->colors) {
                if (size_t(tl.slot) != s) continue;
                float v[4] = {};
                SkeletonData::sample(tl.keys, t, v);
                // An animated colour replaces the slot's setup colour, even before the first key,
                // since sample() returns the first key's values there.
                c = {v[0], v[1], v[2], v[3]};
            }
        }
        const SkeletonData::Attachment* a = attachmentFor(int(s), *name);
        // Slots without a picture add no part, so an index into out.parts is not a slot index.
        if (a == nullptr) continue;
        out.parts.push_back({a,
                             out.bones[size_t(slot.bone)],
                             {c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a}});
    }
}

void SkeletalAnimation::advance(const Time& time) {
    if (current_.empty()) return;
    trackTime_ += elapsed(startFrame_, time, time.deltaTime);
    refresh();
}

// With length 2 and a track time of 5, looping gives 1 and not looping gives 2, both complete. The
// zero-length branch comes first because fmod by 0 would give NaN.
void SkeletalAnimation::refresh() {
    const float length = animationLength_;
    isComplete_ = trackTime_ + kEndMargin >= length;
    if (length <= 0)
        animationTime_ = 0;
    else if (currentLoop_)
        animationTime_ = std::fmod(trackTime_, length);
    else
        animationTime_ = std::min(trackTime_, length);
}

// The skeleton is looked up on each enable, but the configured animation is applied only on the
// first, so enabling again keeps the current animation and its cursor.
void SkeletalAnimation::mediaEnabled() {
    data();
    if (initialised_) return;
    initialised_ = true;
    if (!animationName.empty()) setAnimation(0, animationName, loop);
}

}  // namespace pimpo
