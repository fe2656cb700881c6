#pragma once
// SkeletonData: a skeleton file (docs/media.md): bones in a tree, slots in draw order, skins that
// dress the slots with pictures, and animations of the bones and slots. Read once per path by the
// MediaLibrary and shared by every SkeletalAnimation that names it; never changed after parsing.
//
// Units: positions and sizes are the skeleton's own units (canvas units when drawn inside a
// canvas, the entity's local plane), y up; rotations degrees counter-clockwise; times seconds.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/io/SceneFile.h"

namespace pimpo {

struct SkeletonData {
    struct Bone {
        std::string name;
        int parent = -1;  // index of an earlier bone; -1 for a root
        Vec2 position;
        float rotation = 0;
        Vec2 scale{1, 1};
    };
    struct Slot {
        std::string name;
        int bone = 0;
        Color color;
        std::string attachment;  // setup attachment name; empty: nothing shown
    };
    // A picture: a `size` rectangle centred on `position` in its bone's frame, turned by
    // `rotation`.
    struct Attachment {
        std::string sprite;  // content-relative PNG
        Vec2 position;
        float rotation = 0;
        Vec2 size;
    };
    struct SkinEntry {
        int slot = 0;
        std::string name;  // the attachment name the slot asks for
        Attachment attachment;
    };
    struct Skin {
        std::string name;
        std::vector<SkinEntry> entries;
        const Attachment* find(int slot, std::string_view name) const;
    };

    // A key of a bone or colour timeline: up to four numbers, interpolated linearly to the next
    // key unless `stepped` (then held until it).
    struct Key {
        float time = 0;
        float v[4] = {};
        bool stepped = false;
    };
    enum class BoneProperty { Rotate, Translate, Scale };
    struct BoneTimeline {
        int bone = 0;
        BoneProperty property = BoneProperty::Rotate;
        std::vector<Key> keys;
    };
    struct ColorTimeline {
        int slot = 0;
        std::vector<Key> keys;
    };
    struct AttachmentKey {
        float time = 0;
        std::string name;  // empty: the slot shows nothing
    };
    struct AttachmentTimeline {
        int slot = 0;
        std::vector<AttachmentKey> keys;
    };
    struct Animation {
        std::string name;
        float duration = 0;  // seconds
        std::vector<BoneTimeline> bones;
        std::vector<ColorTimeline> colors;
        std::vector<AttachmentTimeline> attachments;
    };

    std::vector<Bone> bones;  // parents before children
    std::vector<Slot> slots;  // in draw order, first drawn first
    std::vector<Skin> skins;  // "default" (when present) dresses every slot not dressed otherwise
    std::vector<Animation> animations;  // in file order

    const Animation* findAnimation(std::string_view name) const;
    const Skin* findSkin(std::string_view name) const;
    bool hasSkin(std::string_view name) const { return findSkin(name) != nullptr; }
    std::vector<std::string> skinNames() const;
    int findBone(std::string_view name) const;  // -1 when missing
    int findSlot(std::string_view name) const;  // -1 when missing

    // Samples a key list at `time`: the first key's values before it, the last one's after it.
    static void sample(const std::vector<Key>& keys, float time, float (&out)[4]);

    // The skeleton, or the first error with its place; `fileName` is used in messages.
    static LoadResult<SkeletonData> parse(std::string_view text, const std::string& fileName);
};

}  // namespace pimpo
