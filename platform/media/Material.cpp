/*
 * Turns material files into Material values and keeps them by path. Reading a MaterialRef field
 * checks only the form of the path; the file is opened at the first get(), parsed by
 * Material::parse() and the outcome stored, whether or not that worked.
 */
#include "platform/media/Material.h"

#include "platform/core/Log.h"
#include "platform/io/TemplateCache.h"
#include "platform/media/DataFileReader.h"

namespace pimpo {

LoadResult<Material> Material::parse(std::string_view text, const std::string& fileName) {
    LoadResult<nlohmann::json> parsed = parseJson(text, fileName);
    if (!parsed.ok()) return parsed.error();
    const nlohmann::json& j = parsed.value();
    DataFileReader r(fileName);
    Material m;
    // Stops at the first failure. An absent member leaves its default, so "{}" is a white material
    // with no texture.
    if (!r.expectObject(j, {"color", "texture"}) || !r.member(j, "color", m.color, false) ||
        !r.member(j, "texture", m.texture, false))
        return r.error();
    return m;
}

bool FieldCodec<MaterialRef>::read(MaterialRef& v, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) {
        v.path.clear();
        return true;
    }
    if (!j.is_string())
        return ctx.fail("expected a material path or null, found " + jsonKindName(j));
    const std::string path = j.get<std::string>();
    if (!path.empty()) {
        if (TemplateCache::normalize(path).empty())
            return ctx.fail("material \"" + path + "\" is not a path inside the content folder");
        // The size test comes first because size() - 5 would wrap around for a shorter path such
        // as "a.js".
        if (path.size() < 5 || path.compare(path.size() - 5, 5, ".json") != 0)
            return ctx.fail("material \"" + path +
                            "\" should name a .json file (materials/red.json)");
    }
    v.path = path;
    return true;
}

MaterialLibrary::MaterialLibrary(std::filesystem::path contentRoot, const Log* log)
    : contentRoot_(std::move(contentRoot)), log_(log) {}

const Material* MaterialLibrary::get(const MaterialRef& ref) {
    if (ref.empty()) return nullptr;
    if (auto it = entries_.find(ref.path); it != entries_.end()) return it->second.get();
    std::unique_ptr<Material> material;
    const std::string key = TemplateCache::normalize(ref.path);
    // Stands when normalize() gives an empty key; the later steps replace it with their own cause.
    LoadError error{ref.path, "", "not a path inside the content folder"};
    if (!key.empty()) {
        LoadResult<std::string> text = readTextFile(contentRoot_ / key);
        if (!text.ok()) {
            error = {key, "", text.error().message};
        } else if (LoadResult<Material> m = Material::parse(text.value(), key); m.ok()) {
            material = std::make_unique<Material>(std::move(m).value());
        } else {
            error = m.error();
        }
    }
    if (!material && log_) log_->debug("cannot read material " + error.text());
    const Material* out = material.get();
    // A failure is stored as null, so the file is not tried or logged again. Entries are not
    // removed, so the returned pointer stays valid as long as the library.
    entries_.emplace(ref.path, std::move(material));
    return out;
}

}  // namespace pimpo
