#include "platform/media/SkeletalAnimation.h"

#include <algorithm>
#include <cmath>

namespace pimpo {

namespace {
constexpr float kEndMargin = 1e-6f;
}  // namespace

void SkeletalAnimation::describe(TypeBuilder<SkeletalAnimation>& t) {
    t.name("SkeletalAnimation")
        .field("skeleton", &SkeletalAnimation::skeleton)
        .names(ContentKind::Skeleton)
        .field("animationName", &SkeletalAnimation::animationName)
        .field("loop", &SkeletalAnimation::loop)
        .internal("currentAnimation", &SkeletalAnimation::current_)
        .internal("currentLoops", &SkeletalAnimation::currentLoop_)
        .internal("trackTime", &SkeletalAnimation::trackTime_)
        .internal("animationTime", &SkeletalAnimation::animationTime_)
        .internal("animationLength", &SkeletalAnimation::animationLength_)
        .internal("isComplete", &SkeletalAnimation::isComplete_)
        .internal("skin", &SkeletalAnimation::skin_)
        .operation("SetAnimation", &SkeletalAnimation::setAnimationByName)
        .operation("SetSkin", &SkeletalAnimation::setSkinByName);
}

const SkeletonData* SkeletalAnimation::data() {
    if (!attached()) return nullptr;
    if (!dataLooked_ || dataPath_ != skeleton) {
        MediaLibrary* lib = library();
        data_ = lib ? lib->skeleton(skeleton) : nullptr;
        dataPath_ = skeleton;
        dataLooked_ = lib != nullptr;
    }
    return data_.get();
}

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
    startFrame_ = startFrame();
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
    refresh();
}

void SkeletalAnimation::setSkin(const std::vector<std::string>& names) {
    skin_ = names;
    if (const SkeletonData* d = data()) {
        for (const std::string& n : names) {
            if (!d->hasSkin(n)) reportOnce("skin", n, d->skins);
        }
    }
}

void SkeletalAnimation::advance(const Time& time) {
    if (current_.empty()) return;
    trackTime_ += elapsed(startFrame_, time, time.deltaTime);
    refresh();
}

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

void SkeletalAnimation::mediaEnabled() {
    if (initialised_) return;
    initialised_ = true;
    if (!animationName.empty()) setAnimation(0, animationName, loop);
}

}  // namespace pimpo
