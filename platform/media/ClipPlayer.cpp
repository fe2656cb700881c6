/*
 * Playback is a clock and a writer. play() looks the clip up, rewinds and writes the first values;
 * advance() moves the clock and wraps or ends it; both then call apply(), which samples the curves
 * at the current time. apply() asks resolve() for each curve's entity and component, and write()
 * puts the value there. The lookups are cached in targets_, which runs parallel to the curves of
 * data_, so the two must be replaced together.
 */
#include "platform/media/ClipPlayer.h"

#include <cmath>

#include "platform/media/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

namespace {

// Slack in seconds for rounding in the summed frame times. With a duration of 1, a time of
// 0.9999995 already counts as the end, since adding the margin passes 1.
constexpr float kEndMargin = 1e-6f;

Color colorOf(const ClipSample& s) {
    return {s.v[0], s.v[1], s.v[2], s.v[3]};
}
Vec3 vec3Of(const ClipSample& s) {
    return {s.v[0], s.v[1], s.v[2]};
}
Vec2 vec2Of(const ClipSample& s) {
    return {s.v[0], s.v[1]};
}

// The component a property writes to, nullptr for entity properties.
Component* componentFor(Entity& e, ClipProperty p) {
    switch (p) {
        case ClipProperty::Active:
        case ClipProperty::LocalPosition:
        case ClipProperty::LocalEuler:
        case ClipProperty::LocalScale:
            return nullptr;
        case ClipProperty::AnchoredPosition:
        case ClipProperty::SizeDelta:
            return e.get<UiRect>();
        case ClipProperty::ImageColor:
        case ClipProperty::ImageSprite:
        case ClipProperty::ImageFillAmount:
            return e.get<Image>();
        case ClipProperty::TextColor:
            return e.get<Text>();
        case ClipProperty::CanvasGroupAlpha:
            return e.get<CanvasGroup>();
        case ClipProperty::SpriteRendererColor:
        case ClipProperty::SpriteRendererSprite:
            return e.get<SpriteRenderer>();
    }
    return nullptr;
}

bool isEntityProperty(ClipProperty p) {
    return p == ClipProperty::Active || p == ClipProperty::LocalPosition ||
           p == ClipProperty::LocalEuler || p == ClipProperty::LocalScale;
}

// `c` must be what componentFor() returned for the same property: the casts are unchecked, and
// only the entity properties allow null. A sprite property also needs a sample whose `sprite` is
// set.
void write(Entity& e, Component* c, ClipProperty p, const ClipSample& s) {
    switch (p) {
        case ClipProperty::Active:
            e.setActive(s.v[0] >= 0.5f);
            break;
        case ClipProperty::LocalPosition:
            e.setLocalPosition(vec3Of(s));
            break;
        case ClipProperty::LocalEuler:
            e.setLocalEuler(vec3Of(s));
            break;
        case ClipProperty::LocalScale:
            e.setLocalScale(vec3Of(s));
            break;
        case ClipProperty::AnchoredPosition:
            static_cast<UiRect*>(c)->setAnchoredPosition(vec2Of(s));
            break;
        case ClipProperty::SizeDelta:
            static_cast<UiRect*>(c)->sizeDelta = vec2Of(s);
            break;
        case ClipProperty::ImageColor:
            static_cast<Image*>(c)->color = colorOf(s);
            break;
        case ClipProperty::ImageSprite:
            static_cast<Image*>(c)->sprite = *s.sprite;
            break;
        case ClipProperty::ImageFillAmount:
            static_cast<Image*>(c)->fillAmount = s.v[0];
            break;
        case ClipProperty::TextColor:
            static_cast<Text*>(c)->color = colorOf(s);
            break;
        case ClipProperty::CanvasGroupAlpha:
            static_cast<CanvasGroup*>(c)->alpha = s.v[0];
            break;
        case ClipProperty::SpriteRendererColor:
            static_cast<SpriteRenderer*>(c)->color = colorOf(s);
            break;
        case ClipProperty::SpriteRendererSprite:
            static_cast<SpriteRenderer*>(c)->sprite = *s.sprite;
            break;
    }
}

// Walks one name per pass and gives nullptr as soon as a name has no child. An empty path is
// `from` itself. For "arm/hand" the first pass looks up "arm" and moves start to 4, the second
// looks up "hand" and moves it to 9, past the size of 8.
Entity* findBelow(Entity& from, const std::string& path) {
    Entity* cur = &from;
    size_t start = 0;
    while (cur && start < path.size()) {
        const size_t slash = path.find('/', start);
        const size_t end = slash == std::string::npos ? path.size() : slash;
        cur = cur->findChild(std::string_view(path).substr(start, end - start));
        start = end + 1;
    }
    return cur;
}

}  // namespace

void ClipPlayer::describe(TypeBuilder<ClipPlayer>& t) {
    t.name("ClipPlayer")
        .field("clip", &ClipPlayer::clip)
        .names(ContentKind::Clip)
        .field("playAutomatically", &ClipPlayer::playAutomatically)
        .internal("isPlaying", &ClipPlayer::isPlaying_)
        .internal("time", &ClipPlayer::time_)
        .operation("Play", &ClipPlayer::play)
        .operation("Stop", &ClipPlayer::stop);
}

void ClipPlayer::play() {
    if (!isActiveAndEnabled()) return;
    // A clip already loaded keeps its data and resolved targets across replays. A failed lookup
    // leaves data_ null, so the next play() asks the library again.
    if (!data_ || dataPath_ != clip) {
        MediaLibrary* lib = library();
        data_ = lib ? lib->clip(clip) : nullptr;
        dataPath_ = clip;
        targets_.assign(data_ ? data_->curves.size() : 0, Target{});
    }
    time_ = 0;
    startFrame_ = startFrame();
    // Set before apply(), because a hook run by a write may call stop(), and that must not be
    // overwritten afterwards.
    isPlaying_ = data_ != nullptr;
    if (!isPlaying_) return;
    // A clip with no length is a pose: written once, then done.
    if (data_->duration <= 0) isPlaying_ = false;
    apply();
}

void ClipPlayer::stop() {
    isPlaying_ = false;
}

void ClipPlayer::advance(const Time& time) {
    if (!isPlaying_ || !data_) return;
    time_ += elapsed(startFrame_, time, time.deltaTime);
    const float duration = data_->duration;
    if (time_ + kEndMargin >= duration) {
        if (data_->loop) {
            // Keeps the overshoot: at time 2.3 in a clip of 2 seconds the next round begins at
            // 0.3. play() clears isPlaying_ for durations of 0 or less, so the divisor here is
            // above zero.
            time_ = std::fmod(time_, duration);
            // A remainder just short of the end, such as 1.9999995 of 2, shows the first values
            // rather than the last.
            if (duration - time_ <= kEndMargin) time_ = 0;
        } else {
            // The last values are written exactly, whatever the frame step.
            time_ = duration;
            isPlaying_ = false;
        }
    }
    apply();
}

// Gives the component to write to and sets `entity`; a null `entity` tells the caller to skip the
// curve. For an entity property the result is null even on success, so test `entity`, not the
// result.
Component* ClipPlayer::resolve(size_t curve, Entity*& entity) {
    Target& t = targets_[curve];
    const ClipCurve& c = data_->curves[curve];
    entity = t.entity.get();
    Component* comp = t.component.get();
    if (entity && (comp || isEntityProperty(c.property))) return comp;
    entity = findBelow(this->entity(), c.path);
    comp = entity ? componentFor(*entity, c.property) : nullptr;
    if (entity == nullptr || (comp == nullptr && !isEntityProperty(c.property))) {
        if (!t.quiet) {
            t.quiet = true;
            const std::string property = clipPropertyName(c.property);
            const std::string target = c.path.empty() ? "its own entity" : "\"" + c.path + "\"";
            const std::string why = entity
                                        ? ", which has no " + property.substr(0, property.find('.'))
                                        : ", which does not exist";
            debugLog("ClipPlayer on " + this->entity().path() + ": " + dataPath_ + " animates " +
                     property + " of " + target + why);
        }
        entity = nullptr;
        return nullptr;
    }
    t.entity = EntityRef(entity);
    t.component = Ref<Component>(comp);
    t.quiet = true;  // a target that existed and was removed is skipped without a word
    return comp;
}

void ClipPlayer::apply() {
    // Writing a value may run hooks (activation) that stop, replay or re-target this player; the
    // clip stays alive through `data` and the loop ends if the curves changed under it.
    const std::shared_ptr<const AnimationClip> data = data_;
    // One time for the whole pass, so a hook that changes time_ cannot split the curves between
    // two moments.
    const float at = time_;
    for (size_t i = 0; i < data->curves.size(); ++i) {
        if (data_ != data || i >= targets_.size()) return;
        Entity* e = nullptr;
        Component* c = resolve(i, e);
        if (e == nullptr) continue;
        const ClipCurve& curve = data->curves[i];
        write(*e, c, curve.property, curve.sample(at));
    }
}

void ClipPlayer::mediaEnabled() {
    if (playAutomatically) play();
}

void ClipPlayer::mediaDisabled() {
    stop();
}

}  // namespace pimpo
