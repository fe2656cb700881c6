#include "platform/io/ContentCheck.h"

#include <algorithm>
#include <system_error>

#include "platform/io/BuildList.h"
#include "platform/io/ComponentCheck.h"
#include "platform/io/TemplateCache.h"

namespace pimpo {

namespace fs = std::filesystem;

std::vector<LoadError> checkContent(const fs::path& contentRoot, const Registry& registry) {
    std::vector<LoadError> errors;
    TemplateCache templates(contentRoot, registry);

    LoadResult<BuildList> build = BuildList::load(contentRoot);
    if (!build.ok()) {
        errors.push_back(build.error());
    } else {
        const BuildList& list = build.value();
        for (int i = 0; i < list.size(); ++i) {
            LoadResult<Prototype> scene = readSceneFile(list.sceneFile(i), registry, templates);
            if (!scene.ok()) {
                errors.push_back(scene.error());
            } else {
                checkComponents(scene.value(), list.sceneFile(i).generic_string(), errors);
            }
        }
    }

    // Templates no scene names yet are checked too; those already read come from the cache.
    const fs::path folder = contentRoot / "templates";
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return errors;
    std::vector<std::string> files;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".json")
            files.push_back("templates/" + it->path().lexically_relative(folder).generic_string());
    }
    if (ec) {
        errors.push_back({folder.generic_string(), "", "cannot be listed: " + ec.message()});
    }
    std::sort(files.begin(), files.end());
    for (const std::string& f : files) {
        TemplateCache::Result t = templates.get(f);
        if (!t.ok()) errors.push_back(t.error());
    }
    return errors;
}

}  // namespace pimpo
