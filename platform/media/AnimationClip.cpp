/*
 * Parses clip files into curves of timed keys and samples a curve at a given time.
 * AnimationClip::parse checks the top level and passes each entry of "properties" to readCurve,
 * which finds the property by name and lets its value kind choose how readValue decodes each key.
 * The first failure ends the parse and comes back with its place in the file. sample relies on
 * what readCurve enforces: key times that never go down, and values stored as the property's kind
 * demands.
 */
#include "platform/media/AnimationClip.h"

#include <algorithm>

#include "platform/media/DataFileReader.h"

namespace pimpo {

namespace {

struct PropertyInfo {
    ClipProperty property;
    const char* name;
    ClipValueKind kind;
};

// The one table tying a property to its name in files and its value kind: readCurve searches it by
// name, infoOf by enum value. A new ClipProperty needs a row here, or infoOf falls back to the
// first row and treats it as the Bool "active".
constexpr PropertyInfo kProperties[] = {
    {ClipProperty::Active, "active", ClipValueKind::Bool},
    {ClipProperty::LocalPosition, "localPosition", ClipValueKind::Vec3},
    {ClipProperty::LocalEuler, "localEuler", ClipValueKind::Vec3},
    {ClipProperty::LocalScale, "localScale", ClipValueKind::Vec3},
    {ClipProperty::AnchoredPosition, "UiRect.anchoredPosition", ClipValueKind::Vec2},
    {ClipProperty::SizeDelta, "UiRect.sizeDelta", ClipValueKind::Vec2},
    {ClipProperty::ImageColor, "Image.color", ClipValueKind::Color},
    {ClipProperty::ImageSprite, "Image.sprite", ClipValueKind::Sprite},
    {ClipProperty::ImageFillAmount, "Image.fillAmount", ClipValueKind::Float},
    {ClipProperty::TextColor, "Text.color", ClipValueKind::Color},
    {ClipProperty::CanvasGroupAlpha, "CanvasGroup.alpha", ClipValueKind::Float},
    {ClipProperty::SpriteRendererColor, "SpriteRenderer.color", ClipValueKind::Color},
    {ClipProperty::SpriteRendererSprite, "SpriteRenderer.sprite", ClipValueKind::Sprite},
};

const PropertyInfo& infoOf(ClipProperty p) {
    for (const PropertyInfo& i : kProperties) {
        if (i.property == p) return i;
    }
    return kProperties[0];
}

// Writes only the slots its kind uses; the others keep ClipValue's zeros, so sample can blend all
// four whatever the kind. False means the read failed and the key must be dropped.
bool readValue(DataFileReader& r, const nlohmann::json& j, ClipValueKind kind, ClipValue& out) {
    switch (kind) {
        case ClipValueKind::Bool: {
            bool b = false;
            if (!FieldCodec<bool>::read(b, j, r)) return false;
            out.v[0] = b ? 1.0f : 0.0f;
            return true;
        }
        case ClipValueKind::Float:
            return FieldCodec<float>::read(out.v[0], j, r);
        case ClipValueKind::Vec2: {
            Vec2 v;
            if (!FieldCodec<Vec2>::read(v, j, r)) return false;
            out.v[0] = v.x, out.v[1] = v.y;
            return true;
        }
        case ClipValueKind::Vec3: {
            Vec3 v;
            if (!FieldCodec<Vec3>::read(v, j, r)) return false;
            out.v[0] = v.x, out.v[1] = v.y, out.v[2] = v.z;
            return true;
        }
        case ClipValueKind::Color: {
            Color c;
            if (!FieldCodec<Color>::read(c, j, r)) return false;
            out.v[0] = c.r, out.v[1] = c.g, out.v[2] = c.b, out.v[3] = c.a;
            return true;
        }
        case ClipValueKind::Sprite:
            return FieldCodec<std::string>::read(out.sprite, j, r);
    }
    return false;
}

// Appends keys to the curve as they pass their checks, so on failure the curve is half filled and
// the caller discards it.
bool readCurve(DataFileReader& r, const nlohmann::json& j, ClipCurve& curve) {
    if (!r.expectObject(j, {"path", "property", "keys"})) return false;
    if (!r.member(j, "path", curve.path, false)) return false;
    std::string name;
    if (!r.member(j, "property", name, true)) return false;
    const PropertyInfo* info = nullptr;
    for (const PropertyInfo& i : kProperties) {
        if (name == i.name) info = &i;
    }
    if (info == nullptr) {
        std::vector<std::string> names;
        for (const PropertyInfo& i : kProperties) names.emplace_back(i.name);
        // The guard below is set before fail so that the error points at "property"; the hint is
        // added only when closestName finds a name.
        const std::string near = closestName(name, names);
        PlaceGuard g(r, "property");
        return r.fail("unknown property \"" + name + "\"" +
                      (near.empty() ? "" : " (did you mean \"" + near + "\"?)"));
    }
    curve.property = info->property;

    auto keys = j.find("keys");
    if (keys == j.end()) return r.fail("\"keys\" is missing");
    PlaceGuard g(r, "keys");
    // An empty array is refused because parse later takes back() of each curve's keys to work out
    // the duration.
    if (!keys->is_array() || keys->empty()) return r.fail("expected an array of at least one key");
    for (size_t i = 0; i < keys->size(); ++i) {
        PlaceGuard k(r, std::to_string(i));
        const nlohmann::json& kj = (*keys)[i];
        if (!r.expectObject(kj, {"time", "value"})) return false;
        ClipKey key;
        if (!r.member(kj, "time", key.time, true)) return false;
        if (key.time < 0) {
            PlaceGuard t(r, "time");
            return r.fail("a key time cannot be negative");
        }
        // sample's binary search needs ascending times. Equal times pass, so 0, 1, 1, 2 is
        // accepted and 0, 2, 1 fails at key 2.
        if (!curve.keys.empty() && key.time < curve.keys.back().time) {
            PlaceGuard t(r, "time");
            return r.fail("keys must be in time order (this one comes before the previous key)");
        }
        auto value = kj.find("value");
        if (value == kj.end()) return r.fail("\"value\" is missing");
        PlaceGuard v(r, "value");
        // The kind comes from the property, not from the JSON, so a value of another shape is an
        // error at this key.
        if (!readValue(r, *value, info->kind, key.value)) return false;
        curve.keys.push_back(std::move(key));
    }
    return true;
}

}  // namespace

const char* clipPropertyName(ClipProperty p) {
    return infoOf(p).name;
}
ClipValueKind clipValueKind(ClipProperty p) {
    return infoOf(p).kind;
}

// Finds the two keys around the time by binary search and blends them when the kind allows it. The
// sprite pointer refers into keys, so it is valid only until they change; a curve without keys
// gives zeros and a null sprite.
ClipSample ClipCurve::sample(float time) const {
    ClipSample s;
    if (keys.empty()) return s;
    // The last key at or before `time`.
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const ClipKey& k) { return t < k.time; });
    // With keys at 0, 1, 1 and 2, time 1 gives the second key at 1, so a jump shows its new value
    // at once. Before the first key there is nothing to step back to, so the first key itself is
    // used.
    const ClipKey& a = after == keys.begin() ? keys.front() : *(after - 1);
    s.sprite = &a.value.sprite;
    std::copy(std::begin(a.value.v), std::end(a.value.v), s.v);
    const ClipValueKind kind = clipValueKind(property);
    // Outside the keys there is no second key to blend with, and dereferencing end() would be
    // invalid; a Bool must not become a fraction.
    if (after == keys.begin() || after == keys.end() || kind == ClipValueKind::Bool ||
        kind == ClipValueKind::Sprite)
        return s;
    const ClipKey& b = *after;
    const float f = (time - a.time) / (b.time - a.time);  // b.time > a.time: upper_bound
    // Keys of 10 at 1 s and 20 at 3 s, sampled at 1.5 s, give f = 0.25 and a value of 12.5.
    for (int i = 0; i < 4; ++i) s.v[i] = lerp(a.value.v[i], b.value.v[i], f);
    return s;
}

// The lambda lets each check leave with false while the reader holds the error, which is converted
// to the result in one place.
LoadResult<AnimationClip> AnimationClip::parse(std::string_view text, const std::string& fileName) {
    LoadResult<nlohmann::json> parsed = parseJson(text, fileName);
    if (!parsed.ok()) return parsed.error();
    const nlohmann::json& j = parsed.value();
    DataFileReader r(fileName);
    AnimationClip clip;
    bool haveDuration = false;
    auto read = [&]() {
        if (!r.expectObject(j, {"duration", "loop", "properties"})) return false;
        // Remembered apart from the value, since a written duration of 0 must stay 0 and not be
        // replaced by the last key's time.
        haveDuration = j.contains("duration");
        if (!r.member(j, "duration", clip.duration, false)) return false;
        if (clip.duration < 0) {
            PlaceGuard g(r, "duration");
            return r.fail("the duration cannot be negative");
        }
        if (!r.member(j, "loop", clip.loop, false)) return false;
        auto props = j.find("properties");
        if (props == j.end()) return r.fail("\"properties\" is missing");
        PlaceGuard g(r, "properties");
        if (!props->is_array()) return r.fail("expected an array, found " + jsonKindName(*props));
        for (size_t i = 0; i < props->size(); ++i) {
            PlaceGuard c(r, std::to_string(i));
            ClipCurve curve;
            if (!readCurve(r, (*props)[i], curve)) return false;
            clip.curves.push_back(std::move(curve));
        }
        return true;
    };
    if (!read()) return r.error();
    // Takes the latest last key of all curves: curves ending at 0.5 and 2 give 2. Without curves
    // the duration stays 0.
    if (!haveDuration) {
        for (const ClipCurve& c : clip.curves)
            clip.duration = std::max(clip.duration, c.keys.back().time);
    }
    return clip;
}

}  // namespace pimpo
