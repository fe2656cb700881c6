/*
 * Turns the JSON text of a skeleton file into bones, slots, skins and animations, and answers
 * lookups and key sampling on the result. parse() drives the section readers in dependency order,
 * and they replace bone and slot names by indices into the vectors filled so far. Each reader
 * returns false at the first problem, leaving the message in the shared DataFileReader, from which
 * parse() takes the error. PlaceGuard scopes track which part of the file is being read. After
 * parsing, playback uses the find functions and sample().
 */
#include "platform/media/SkeletonData.h"

#include <algorithm>

#include "platform/media/DataFileReader.h"

namespace pimpo {

namespace {

// Linear search returning the first match, or -1. While a file is being read it sees only the
// items already appended, and the readers rely on that for their order and duplicate checks.
template <class T>
int indexByName(const std::vector<T>& items, std::string_view name) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == name) return int(i);
    }
    return -1;
}

// Collects the names in item order, as the candidates for the closest-name hint in error messages.
template <class T>
std::vector<std::string> namesOf(const std::vector<T>& items) {
    std::vector<std::string> out;
    for (const T& i : items) out.push_back(i.name);
    return out;
}

// Fails with the names known, for a reference by name that matches nothing.
bool unknown(DataFileReader& r, const std::string& what, const std::string& name,
             const std::vector<std::string>& known) {
    const std::string near = closestName(name, known);
    return r.fail("no " + what + " \"" + name + "\"" +
                  (near.empty() ? "" : " (did you mean \"" + near + "\"?)"));
}

// Returns true for an array; otherwise records the error and passes on the result of fail(), so
// callers can simply stop.
bool expectArray(DataFileReader& r, const nlohmann::json& j) {
    return j.is_array() || r.fail("expected an array, found " + jsonKindName(j));
}

bool expectMap(DataFileReader& r, const nlohmann::json& j) {
    return j.is_object() || r.fail("expected an object, found " + jsonKindName(j));
}

// `found` is the result of looking the name up before the new item is appended, negative when it
// is free. Calling this after the append would make each item collide with itself. For a second
// bone named "arm" the lookup gives the first one's index, and reading fails.
bool uniqueName(DataFileReader& r, const std::string& what, const std::string& name, int found) {
    if (!name.empty() && found < 0) return true;
    PlaceGuard n(r, "name");
    return r.fail(name.empty() ? "a " + what + " needs a name"
                               : "a second " + what + " named \"" + name + "\"");
}

// Selects the JSON shape of a key's value and so how many of the four numbers in Key::v are
// filled: one, two or four.
enum class KeyKind { Float, Vec2, Color };

// Appends to `keys`, which callers pass in empty. At least one key is required, so a stored
// timeline has a value to give at any time.
bool readKeys(DataFileReader& r, const nlohmann::json& j, KeyKind kind,
              std::vector<SkeletonData::Key>& keys) {
    if (!j.is_array() || j.empty()) return r.fail("expected an array of at least one key");
    for (size_t i = 0; i < j.size(); ++i) {
        PlaceGuard g(r, std::to_string(i));
        const nlohmann::json& kj = j[i];
        if (!r.expectObject(kj, {"time", "value", "stepped"})) return false;
        SkeletonData::Key key;
        if (!r.member(kj, "time", key.time, true) || !r.member(kj, "stepped", key.stepped, false))
            return false;
        // Sampling does a binary search, so times must not decrease. Equal times are allowed and
        // make a jump: with values 0 and then 5 both at time 1, the curve approaches 0 and gives 5
        // from time 1 on.
        if (key.time < 0 || (!keys.empty() && key.time < keys.back().time)) {
            PlaceGuard t(r, "time");
            return r.fail(key.time < 0 ? "a key time cannot be negative"
                                       : "keys must be in time order (this one comes before the "
                                         "previous key)");
        }
        // Numbers a kind does not use keep their initial 0. sample() still blends all four, which
        // leaves those at 0.
        switch (kind) {
            case KeyKind::Float:
                if (!r.member(kj, "value", key.v[0], true)) return false;
                break;
            case KeyKind::Vec2: {
                Vec2 v;
                if (!r.member(kj, "value", v, true)) return false;
                key.v[0] = v.x, key.v[1] = v.y;
                break;
            }
            case KeyKind::Color: {
                Color c;
                if (!r.member(kj, "value", c, true)) return false;
                key.v[0] = c.r, key.v[1] = c.g, key.v[2] = c.b, key.v[3] = c.a;
                break;
            }
        }
        keys.push_back(key);
    }
    return true;
}

// Bones are stored in file order, and their positions in the vector become the indices that
// parents, slots and timelines refer to.
bool readBones(DataFileReader& r, const nlohmann::json& j, SkeletonData& data) {
    if (!expectArray(r, j)) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        PlaceGuard g(r, std::to_string(i));
        const nlohmann::json& bj = j[i];
        if (!r.expectObject(bj, {"name", "parent", "position", "rotation", "scale"})) return false;
        SkeletonData::Bone bone;
        std::string parent;
        if (!r.member(bj, "name", bone.name, true) || !r.member(bj, "parent", parent, false) ||
            !r.member(bj, "position", bone.position, false) ||
            !r.member(bj, "rotation", bone.rotation, false) ||
            !r.member(bj, "scale", bone.scale, false))
            return false;
        if (!uniqueName(r, "bone", bone.name, data.findBone(bone.name))) return false;
        if (!parent.empty()) {
            // The current bone is not in the list yet, so neither itself nor a later bone can be
            // found as its parent. This rules out cycles and keeps the parents-first order that
            // pose() depends on. Without a parent name the index stays -1, marking a root.
            bone.parent = data.findBone(parent);
            PlaceGuard p(r, "parent");
            // Parents come first, so a bone's world transform needs one pass in file order.
            if (bone.parent < 0) return unknown(r, "earlier bone", parent, namesOf(data.bones));
        }
        data.bones.push_back(std::move(bone));
    }
    return true;
}

// File order becomes draw order. The setup attachment name is stored unchecked because skins are
// read later; if no applied skin has a picture under that name, pose() shows nothing for the slot.
bool readSlots(DataFileReader& r, const nlohmann::json& j, SkeletonData& data) {
    if (!expectArray(r, j)) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        PlaceGuard g(r, std::to_string(i));
        const nlohmann::json& sj = j[i];
        if (!r.expectObject(sj, {"name", "bone", "color", "attachment"})) return false;
        SkeletonData::Slot slot;
        std::string bone;
        if (!r.member(sj, "name", slot.name, true) || !r.member(sj, "bone", bone, true) ||
            !r.member(sj, "color", slot.color, false) ||
            !r.member(sj, "attachment", slot.attachment, false))
            return false;
        if (!uniqueName(r, "slot", slot.name, data.findSlot(slot.name))) return false;
        // A slot has to hang on an existing bone, since pose() uses this index on the bone
        // transforms without a range check.
        slot.bone = data.findBone(bone);
        if (slot.bone < 0) {
            PlaceGuard b(r, "bone");
            return unknown(r, "bone", bone, namesOf(data.bones));
        }
        data.slots.push_back(std::move(slot));
    }
    return true;
}

// Walks three nested maps: skin name, then slot name, then attachment name, which leads to the
// picture. The nesting is flattened into one entry list per skin, each entry carrying its slot
// index and attachment name, which together form the key for Skin::find().
bool readSkins(DataFileReader& r, const nlohmann::json& j, SkeletonData& data) {
    if (!expectMap(r, j)) return false;
    for (const auto& [skinName, sj] : j.items()) {
        PlaceGuard g(r, skinName);
        if (!expectMap(r, sj)) return false;
        SkeletonData::Skin skin;
        skin.name = skinName;
        for (const auto& [slotName, aj] : sj.items()) {
            PlaceGuard s(r, slotName);
            const int slot = data.findSlot(slotName);
            if (slot < 0) return unknown(r, "slot", slotName, namesOf(data.slots));
            if (!expectMap(r, aj)) return false;
            for (const auto& [attachmentName, pj] : aj.items()) {
                PlaceGuard a(r, attachmentName);
                if (!r.expectObject(pj, {"sprite", "position", "rotation", "size"})) return false;
                SkeletonData::SkinEntry entry{slot, attachmentName, {}};
                // A reference into the entry, so the members are read straight into place; the
                // entry is moved into the skin only after they have all been read.
                SkeletonData::Attachment& at = entry.attachment;
                if (!r.member(pj, "sprite", at.sprite, true) ||
                    !r.member(pj, "position", at.position, false) ||
                    !r.member(pj, "rotation", at.rotation, false) ||
                    !r.member(pj, "size", at.size, true))
                    return false;
                skin.entries.push_back(std::move(entry));
            }
        }
        data.skins.push_back(std::move(skin));
    }
    return true;
}

// Fills `anim` but leaves adding it to `data` to the caller, so the duplicate check compares it
// only with earlier animations. After a failure `anim` may be partly filled and is discarded by
// parse().
bool readAnimation(DataFileReader& r, const nlohmann::json& aj, SkeletonData& data,
                   SkeletonData::Animation& anim) {
    if (!r.expectObject(aj, {"name", "duration", "bones", "slots"})) return false;
    if (!r.member(aj, "name", anim.name, true) || !r.member(aj, "duration", anim.duration, true))
        return false;
    // findAnimation() returns a pointer, so it is mapped to the index convention of uniqueName():
    // 0 for taken, -1 for free.
    if (!uniqueName(r, "animation", anim.name, data.findAnimation(anim.name) ? 0 : -1))
        return false;
    if (anim.duration < 0) {
        PlaceGuard d(r, "duration");
        return r.fail("the duration cannot be negative");
    }
    // Both timeline sections are optional. An animation with neither is valid and holds the setup
    // pose for its duration.
    if (auto bones = aj.find("bones"); bones != aj.end()) {
        PlaceGuard g(r, "bones");
        if (!expectMap(r, *bones)) return false;
        for (const auto& [boneName, tj] : bones->items()) {
            PlaceGuard b(r, boneName);
            const int bone = data.findBone(boneName);
            // The name becomes an index here, once, and pose() later uses it to address the bone
            // directly.
            if (bone < 0) return unknown(r, "bone", boneName, namesOf(data.bones));
            if (!r.expectObject(tj, {"rotate", "translate", "scale"})) return false;
            using P = SkeletonData::BoneProperty;
            // Each property present gets a timeline of its own, so a bone with rotate and scale
            // keys produces two entries with the same bone index. pose() changes a different field
            // for each property, so their relative order does not matter.
            const std::pair<const char*, P> kinds[] = {
                {"rotate", P::Rotate}, {"translate", P::Translate}, {"scale", P::Scale}};
            for (const auto& [key, property] : kinds) {
                auto keys = tj.find(key);
                if (keys == tj.end()) continue;
                PlaceGuard k(r, key);
                SkeletonData::BoneTimeline timeline{bone, property, {}};
                // Rotation keys carry a single angle, while translate and scale keys carry an x
                // and y pair.
                if (!readKeys(r, *keys, property == P::Rotate ? KeyKind::Float : KeyKind::Vec2,
                              timeline.keys))
                    return false;
                anim.bones.push_back(std::move(timeline));
            }
        }
    }
    if (auto slots = aj.find("slots"); slots != aj.end()) {
        PlaceGuard g(r, "slots");
        if (!expectMap(r, *slots)) return false;
        for (const auto& [slotName, tj] : slots->items()) {
            PlaceGuard s(r, slotName);
            const int slot = data.findSlot(slotName);
            if (slot < 0) return unknown(r, "slot", slotName, namesOf(data.slots));
            if (!r.expectObject(tj, {"attachment", "color"})) return false;
            if (auto keys = tj.find("color"); keys != tj.end()) {
                PlaceGuard k(r, "color");
                SkeletonData::ColorTimeline timeline{slot, {}};
                if (!readKeys(r, *keys, KeyKind::Color, timeline.keys)) return false;
                anim.colors.push_back(std::move(timeline));
            }
            if (auto keys = tj.find("attachment"); keys != tj.end()) {
                PlaceGuard k(r, "attachment");
                // pose() reads the first key of an attachment timeline without checking for
                // emptiness, so an empty list has to be refused here.
                if (!keys->is_array() || keys->empty())
                    return r.fail("expected an array of at least one key");
                SkeletonData::AttachmentTimeline timeline{slot, {}};
                for (size_t i = 0; i < keys->size(); ++i) {
                    PlaceGuard n(r, std::to_string(i));
                    const nlohmann::json& kj = (*keys)[i];
                    if (!r.expectObject(kj, {"time", "value"})) return false;
                    // Attachment keys hold a name instead of numbers, so there is nothing to blend
                    // and no "stepped" member; a name holds until the next key.
                    SkeletonData::AttachmentKey key;
                    if (!r.member(kj, "time", key.time, true) ||
                        !r.member(kj, "value", key.name, true))
                        return false;
                    // Ordered times are needed by the binary search in pose(). Two keys at the
                    // same time are accepted, and the later one in the file takes effect.
                    if (key.time < 0 ||
                        (!timeline.keys.empty() && key.time < timeline.keys.back().time)) {
                        PlaceGuard t(r, "time");
                        return r.fail("key times must be 0 or more and in time order");
                    }
                    timeline.keys.push_back(std::move(key));
                }
                anim.attachments.push_back(std::move(timeline));
            }
        }
    }
    return true;
}

}  // namespace

// Matches on slot and attachment name together, so two slots may use the same name for different
// pictures. The pointer refers into `entries` and would dangle if that vector were changed.
const SkeletonData::Attachment* SkeletonData::Skin::find(int slot, std::string_view name) const {
    for (const SkinEntry& e : entries) {
        if (e.slot == slot && e.name == name) return &e.attachment;
    }
    return nullptr;
}

// Returns a pointer into the vector, valid while the data lives and `animations` does not grow.
const SkeletonData::Animation* SkeletonData::findAnimation(std::string_view name) const {
    const int i = indexByName(animations, name);
    return i < 0 ? nullptr : &animations[size_t(i)];
}

// The same lifetime rule applies as for findAnimation(); SkeletalAnimation keeps these pointers
// between poses and holds shared ownership of the data meanwhile.
const SkeletonData::Skin* SkeletonData::findSkin(std::string_view name) const {
    const int i = indexByName(skins, name);
    return i < 0 ? nullptr : &skins[size_t(i)];
}

std::vector<std::string> SkeletonData::skinNames() const {
    return namesOf(skins);
}

int SkeletonData::findBone(std::string_view name) const {
    return indexByName(bones, name);
}

int SkeletonData::findSlot(std::string_view name) const {
    return indexByName(slots, name);
}

// With keys of value 10 at time 1 and 20 at time 3, time 2 gives a fraction of 0.5 and the value
// 15. Time 0 gives 10 and time 4 gives 20.
void SkeletonData::sample(const std::vector<Key>& keys, float time, float (&out)[4]) {
    // An empty list leaves `out` untouched, so callers should initialise it, as pose() does with
    // zeros.
    if (keys.empty()) return;
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const Key& k) { return t < k.time; });
    // The key in force is the last one at or before `time`, or the first key when `time` precedes
    // them all.
    const Key& a = after == keys.begin() ? keys.front() : *(after - 1);
    std::copy(std::begin(a.v), std::end(a.v), out);
    // These are the cases with no blending: before the first key, from the last key on, and inside
    // a stepped key. The values copied above are then final, and `after` is dereferenced only when
    // it points to a key.
    if (after == keys.begin() || after == keys.end() || a.stepped) return;
    const Key& b = *after;
    const float f = (time - a.time) / (b.time - a.time);  // b.time > a.time: upper_bound
    for (int i = 0; i < 4; ++i) out[i] = a.v[i] + (b.v[i] - a.v[i]) * f;
}

// Returns either a complete skeleton or an error; data gathered before a failure is dropped.
LoadResult<SkeletonData> SkeletonData::parse(std::string_view text, const std::string& fileName) {
    LoadResult<nlohmann::json> parsed = parseJson(text, fileName);
    if (!parsed.ok()) return parsed.error();
    // Refers into `parsed`, which must stay alive until reading is done.
    const nlohmann::json& j = parsed.value();
    DataFileReader r(fileName);
    SkeletonData data;
    // Wrapping the reading in a lambda gives its many early exits one place where the reader's
    // error is returned.
    auto read = [&]() {
        if (!r.expectObject(j, {"bones", "slots", "skins", "animations"})) return false;
        // Bones before slots before skins and animations: each names the ones before it.
        if (auto bones = j.find("bones"); bones != j.end()) {
            PlaceGuard g(r, "bones");
            if (!readBones(r, *bones, data)) return false;
        }
        if (auto slots = j.find("slots"); slots != j.end()) {
            PlaceGuard g(r, "slots");
            if (!readSlots(r, *slots, data)) return false;
        }
        if (auto skins = j.find("skins"); skins != j.end()) {
            PlaceGuard g(r, "skins");
            if (!readSkins(r, *skins, data)) return false;
        }
        auto anims = j.find("animations");
        // Only this section is mandatory, though it may be an empty array. The check precedes the
        // guard below, so a missing section is reported at the file's top level.
        if (anims == j.end()) return r.fail("\"animations\" is missing");
        PlaceGuard g(r, "animations");
        if (!expectArray(r, *anims)) return false;
        for (size_t i = 0; i < anims->size(); ++i) {
            PlaceGuard a(r, std::to_string(i));
            Animation anim;
            if (!readAnimation(r, (*anims)[i], data, anim)) return false;
            // Appended only after it was read in full, which lets the next animation's name be
            // checked against this one.
            data.animations.push_back(std::move(anim));
        }
        return true;
    };
    if (!read()) return r.error();
    return data;
}

}  // namespace pimpo
