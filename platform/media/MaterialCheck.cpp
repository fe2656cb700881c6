/*
 * Finds materials that fail to load, in two passes that add to one error list. The first parses
 * the files below the materials folder; the second loads the build's scenes and the Templates as
 * prototypes and tries the materials named in their fields. Both rely on Material::parse(), so a
 * broken file that a scene also names shows up twice, once as itself and once with the entity that
 * uses it.
 */
#include "platform/media/MaterialCheck.h"

#include <algorithm>
#include <set>

#include "platform/io/BuildList.h"
#include "platform/io/TemplateCache.h"
#include "platform/media/Material.h"

namespace pimpo {

namespace fs = std::filesystem;

namespace {

// Content-relative paths of the .json files at any depth below the folder, or none when it is
// missing. The error_code overloads report trouble through `ec` instead of throwing; an error
// while stepping ends the walk with what was found so far.
std::vector<std::string> jsonFilesIn(const fs::path& root, const char* folder) {
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(root / folder, ec)) return out;
    for (fs::recursive_directory_iterator it(root / folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".json")
            out.push_back(fs::relative(it->path(), root, ec).generic_string());
    }
    // Directory order is unspecified, so sorting keeps the report the same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

// The reason a named material does not load, or "" when it does.
std::string materialProblem(const fs::path& root, const std::string& path) {
    const std::string key = TemplateCache::normalize(path);
    if (key.empty()) return "not a path inside the content folder";
    LoadResult<std::string> text = readTextFile(root / key);
    if (!text.ok()) return text.error().message;
    LoadResult<Material> m = Material::parse(text.value(), key);
    return m.ok() ? std::string() : m.error().text();
}

// Puts each parent's name in front until it reaches a root, whose parent is negative: "Icon" under
// "Panel" gives "Panel/Icon".
std::string entityPath(const Prototype& p, int index) {
    std::string path = p.entities[size_t(index)].name;
    for (int i = p.entities[size_t(index)].parent; i >= 0; i = p.entities[size_t(i)].parent)
        path = p.entities[size_t(i)].name + "/" + path;
    return path;
}

void checkPrototype(const fs::path& root, const Prototype& p, const std::string& file,
                    std::vector<LoadError>& errors) {
    // Holds failed names only, so a bad material is reported at its first use in this file, and
    // again for the next file that names it.
    std::set<std::string> reported;
    for (size_t i = 0; i < p.entities.size(); ++i) {
        for (const auto& c : p.entities[i].components) {
            const TypeInfo& type = c->type();
            for (const FieldInfo& f : type.fields) {
                if (f.typeName != "Material" && f.typeName != "list<Material>") continue;
                // Going through JSON lets both field types share one path: a single material is a
                // string, a list is an array searched for strings.
                const nlohmann::json v = f.write(type.self(c.get()));
                std::vector<std::string> names;
                if (v.is_string()) names.push_back(v.get<std::string>());
                if (v.is_array()) {
                    for (const auto& e : v)
                        if (e.is_string()) names.push_back(e.get<std::string>());
                }
                for (const std::string& name : names) {
                    if (name.empty() || reported.count(name)) continue;
                    const std::string why = materialProblem(root, name);
                    if (why.empty()) continue;
                    reported.insert(name);
                    errors.push_back({file, "",
                                      "material \"" + name + "\" (" + type.name + "." + f.name +
                                          " on \"" + entityPath(p, int(i)) +
                                          "\") does not load: " + why});
                }
            }
        }
    }
}

}  // namespace

std::vector<LoadError> checkMaterialContent(const fs::path& contentRoot, const Registry& registry) {
    std::vector<LoadError> errors;
    for (const std::string& path : jsonFilesIn(contentRoot, "materials")) {
        LoadResult<std::string> text = readTextFile(contentRoot / path);
        if (!text.ok()) {
            errors.push_back({path, "", text.error().message});
            continue;
        }
        LoadResult<Material> m = Material::parse(text.value(), path);
        if (!m.ok()) errors.push_back(m.error());
    }

    TemplateCache templates(contentRoot, registry);
    LoadResult<BuildList> build = BuildList::load(contentRoot);
    // A build list or scene that fails to load adds no error here, and the Templates are still
    // checked.
    if (build.ok()) {
        const BuildList& list = build.value();
        for (int i = 0; i < list.size(); ++i) {
            LoadResult<Prototype> scene = readSceneFile(list.sceneFile(i), registry, templates);
            if (scene.ok())
                checkPrototype(contentRoot, scene.value(), list.sceneFile(i).generic_string(),
                               errors);
        }
    }
    for (const std::string& path : jsonFilesIn(contentRoot, "templates")) {
        TemplateCache::Result t = templates.get(path);
        if (t.ok()) checkPrototype(contentRoot, *t.value(), path, errors);
    }
    return errors;
}

}  // namespace pimpo
