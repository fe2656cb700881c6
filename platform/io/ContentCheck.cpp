/*
 * Gathers the errors of the whole content folder in one run: the build list first, then its scenes
 * in build order, then the template files by name. A file that fails is recorded and the run goes
 * on with the next. One template cache and one reference checker serve all files, so work done for
 * one is reused by the others. Each way out first passes the errors through relativeToContent.
 */
#include "platform/io/ContentCheck.h"

#include <algorithm>
#include <system_error>

#include "platform/io/BuildList.h"
#include "platform/io/ComponentCheck.h"
#include "platform/io/ContentRefs.h"
#include "platform/io/TemplateCache.h"

namespace pimpo {

namespace fs = std::filesystem;

namespace {

// Every content path in a message relative to the content folder, as authors write them.
void relativeToContent(const fs::path& contentRoot, std::vector<LoadError>& errors) {
    // The trailing slash goes with the prefix: with the root "content", "content/scenes/A.json"
    // becomes "scenes/A.json".
    const std::string prefix = contentRoot.generic_string() + "/";
    auto strip = [&prefix](std::string& text) {
        // Searches from the start after each removal, since a message may hold several paths. The
        // prefix is at least a slash, so the text shrinks each time and the loop ends.
        for (size_t at; (at = text.find(prefix)) != std::string::npos;) text.erase(at, prefix.size());
    };
    for (LoadError& e : errors) {
        strip(e.file);
        strip(e.message);
    }
}

// A file that loads may still hold duplicate keys and names of scenes and files that do not exist.
void checkLoadedText(const std::string& text, const std::string& file, ContentRefChecker& refs,
                     std::vector<LoadError>& errors) {
    // The reference check needs plain JSON, which the callers do not have, so the text is parsed
    // once more here.
    for (LoadError& e : duplicateKeys(text, file)) errors.push_back(std::move(e));
    LoadResult<nlohmann::json> j = parseJson(text, file);
    if (j.ok()) refs.checkFile(j.value(), file, errors);
}

}  // namespace

std::vector<LoadError> checkContent(const fs::path& contentRoot, const Registry& registry) {
    std::vector<LoadError> errors;
    TemplateCache templates(contentRoot, registry);

    LoadResult<BuildList> build = BuildList::load(contentRoot);
    // Keeps a pointer into `build`, which therefore has to outlive it. Without a usable build list
    // the pointer is null and scene references go unchecked.
    ContentRefChecker refs(contentRoot, registry, build.ok() ? &build.value() : nullptr);
    // Read separately from the load above, so repeated keys are reported even when the list itself
    // is rejected.
    if (LoadResult<std::string> text = readTextFile(contentRoot / "build.json"); text.ok()) {
        for (LoadError& e : duplicateKeys(text.value(), "build.json")) errors.push_back(std::move(e));
    }
    if (!build.ok()) {
        errors.push_back(build.error());
    } else {
        const BuildList& list = build.value();
        for (int i = 0; i < list.size(); ++i) {
            const std::string file = list.path(i);
            LoadResult<std::string> text = readTextFile(list.sceneFile(i));
            if (!text.ok()) {
                errors.push_back({file, "", text.error().message + " (build.json lists it as scene " +
                                                std::to_string(i) + ")"});
                continue;
            }
            LoadResult<Prototype> scene = parseSceneText(text.value(), file, registry, templates);
            if (!scene.ok()) {
                errors.push_back(scene.error());
                continue;
            }
            // Only a scene that loaded gets this far; the passes below rely on that.
            checkLoadedText(text.value(), file, refs, errors);
            checkComponents(scene.value(), file, errors);
        }
    }

    // Templates no scene names yet are checked too; those already read come from the cache.
    const fs::path folder = contentRoot / "templates";
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        relativeToContent(contentRoot, errors);
        return errors;
    }
    std::vector<std::string> files;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".json")
            files.push_back("templates/" + it->path().lexically_relative(folder).generic_string());
    }
    // Files found before the listing failed are still checked below.
    if (ec) {
        errors.push_back({folder.generic_string(), "", "cannot be listed: " + ec.message()});
    }
    if (!fs::is_directory(folder, ec)) {
        relativeToContent(contentRoot, errors);
        return errors;
    }
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    for (const std::string& f : files) {
        TemplateCache::Result t = templates.get(f);
        if (!t.ok()) {
            errors.push_back(t.error());
        } else if (LoadResult<std::string> text = readTextFile(contentRoot / f); text.ok()) {
            checkLoadedText(text.value(), f, refs, errors);
        }
    }
    relativeToContent(contentRoot, errors);
    return errors;
}

}  // namespace pimpo
