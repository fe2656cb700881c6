#pragma once
// AnimationClip: a frame-animation clip file (docs/media.md): a duration, a loop flag and curves
// of keyed values, each driving one property of an entity below the player.
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/SceneFile.h"

namespace pimpo {

enum class ClipProperty {
    Active,
    LocalPosition,
    LocalEuler,
    LocalScale,
    AnchoredPosition,  // UiRect
    SizeDelta,         // UiRect
    ImageColor,
    ImageSprite,
    ImageFillAmount,
    TextColor,
    CanvasGroupAlpha,
    SpriteRendererColor,
    SpriteRendererSprite,
};

enum class ClipValueKind { Bool, Float, Vec2, Vec3, Color, Sprite };

// The name used in clip files ("localPosition", "Image.color", ...).
const char* clipPropertyName(ClipProperty p);
ClipValueKind clipValueKind(ClipProperty p);

// One keyed value: numbers in v (a bool as 0 or 1, a colour as r, g, b, a), or a sprite path.
struct ClipValue {
    float v[4] = {0, 0, 0, 0};
    std::string sprite;
};

struct ClipKey {
    float time = 0;  // seconds from the clip's start
    ClipValue value;
};

// A value at some time; `sprite` points into the curve's keys.
struct ClipSample {
    float v[4] = {0, 0, 0, 0};
    const std::string* sprite = nullptr;
};

struct ClipCurve {
    std::string path;  // the target entity below the player's entity, "A/B"; "" the entity itself
    ClipProperty property = ClipProperty::Active;
    std::vector<ClipKey> keys;  // at least one, times ascending (equal times: a jump)

    // Before the first key its value, after the last the last one's; in between numbers
    // interpolate linearly and booleans and sprites keep the value of the key before.
    ClipSample sample(float time) const;
};

struct AnimationClip {
    float duration = 0;  // seconds of scaled game time; defaults to the last key's time
    bool loop = false;
    std::vector<ClipCurve> curves;

    // The clip, or the first error with its place; `fileName` is used in messages.
    static LoadResult<AnimationClip> parse(std::string_view text, const std::string& fileName);
};

}  // namespace pimpo
