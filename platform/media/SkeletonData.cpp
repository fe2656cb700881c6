#include "platform/media/SkeletonData.h"

#include "platform/media/DataFileReader.h"

namespace pimpo {

const SkeletonData::Animation* SkeletonData::findAnimation(std::string_view name) const {
    for (const Animation& a : animations) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

bool SkeletonData::hasSkin(std::string_view name) const {
    for (const std::string& s : skins) {
        if (s == name) return true;
    }
    return false;
}

LoadResult<SkeletonData> SkeletonData::parse(std::string_view text, const std::string& fileName) {
    LoadResult<nlohmann::json> parsed = parseJson(text, fileName);
    if (!parsed.ok()) return parsed.error();
    const nlohmann::json& j = parsed.value();
    DataFileReader r(fileName);
    SkeletonData data;
    auto read = [&]() {
        if (!r.expectObject(j, {"animations", "skins"})) return false;
        auto anims = j.find("animations");
        if (anims == j.end()) return r.fail("\"animations\" is missing");
        {
            PlaceGuard g(r, "animations");
            if (!anims->is_array())
                return r.fail("expected an array, found " + jsonKindName(*anims));
            for (size_t i = 0; i < anims->size(); ++i) {
                PlaceGuard a(r, std::to_string(i));
                const nlohmann::json& aj = (*anims)[i];
                if (!r.expectObject(aj, {"name", "duration"})) return false;
                Animation anim;
                if (!r.member(aj, "name", anim.name, true) ||
                    !r.member(aj, "duration", anim.duration, true))
                    return false;
                if (anim.name.empty() || data.findAnimation(anim.name)) {
                    PlaceGuard n(r, "name");
                    return r.fail(anim.name.empty()
                                      ? "an animation needs a name"
                                      : "a second animation named \"" + anim.name + "\"");
                }
                if (anim.duration < 0) {
                    PlaceGuard d(r, "duration");
                    return r.fail("the duration cannot be negative");
                }
                data.animations.push_back(std::move(anim));
            }
        }
        return r.member(j, "skins", data.skins, false);
    };
    if (!read()) return r.error();
    return data;
}

}  // namespace pimpo
