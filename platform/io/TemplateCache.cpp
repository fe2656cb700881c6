/*
 * Turns a content-relative path into a shared, parsed Prototype and keeps the outcome, good or
 * bad, under the normalised path. A lookup normalises the path, refuses a cycle, then searches the
 * map both before and after taking readMutex_. Parsing hands the cache and the chain to
 * parseTemplateText, so a nested Template comes back through get on the same thread.
 */
#include "platform/io/TemplateCache.h"

#include <algorithm>

namespace pimpo {

namespace fs = std::filesystem;

TemplateCache::TemplateCache(fs::path contentRoot, const Registry& registry)
    : contentRoot_(std::move(contentRoot)), registry_(registry) {}

std::string TemplateCache::normalize(std::string_view path) {
    if (path.empty()) return {};
    const fs::path p(path);
    if (p.has_root_name() || p.has_root_directory()) return {};
    const fs::path n = p.lexically_normal();
    // Checked after normalising, so "a/../../b" is refused as "../b", and "a/.." as ".".
    if (n.empty() || n == "." || *n.begin() == "..") return {};
    return n.generic_string();
}

TemplateCache::Result TemplateCache::get(std::string_view path) {
    return get(path, {});
}

TemplateCache::Result TemplateCache::get(std::string_view path,
                                         const std::vector<std::string>& including) {
    const std::string key = normalize(path);
    if (key.empty()) {
        return LoadError{std::string(path), "", "not a path inside the content folder"};
    }
    const fs::path file = contentRoot_ / key;
    // Must come before the locks: readMutex_ is reentrant, so a cycle would recurse without end
    // instead of blocking. This error is returned but not stored under the key, which the outer
    // get is still filling.
    if (std::find(including.begin(), including.end(), key) != including.end()) {
        std::string chain;
        for (const std::string& p : including) chain += p + " -> ";
        return LoadError{file.generic_string(), "", "includes itself (" + chain + key + ")"};
    }
    auto cached = [&]() -> const Result* {
        std::lock_guard lock(mutex_);
        auto it = entries_.find(key);
        return it == entries_.end() ? nullptr : &it->second;  // entries are never erased
    };
    if (const Result* r = cached()) return *r;

    std::lock_guard reading(readMutex_);
    if (const Result* r = cached()) return *r;  // read by another thread meanwhile

    std::vector<std::string> chain = including;
    chain.push_back(key);
    Result result = [&]() -> Result {
        LoadResult<std::string> text = readTextFile(file);
        if (!text.ok()) return text.error();
        LoadResult<Prototype> proto =
            parseTemplateText(text.value(), file.generic_string(), registry_, *this, chain);
        if (!proto.ok()) return proto.error();
        return std::shared_ptr<const Prototype>(
            std::make_shared<Prototype>(std::move(proto).value()));
    }();
    // Locked only after the parse, because mutex_ is not reentrant and a nested get takes it.
    std::lock_guard lock(mutex_);
    ++filesRead_;
    return entries_.emplace(key, std::move(result)).first->second;
}

size_t TemplateCache::filesRead() const {
    std::lock_guard lock(mutex_);
    return filesRead_;
}

}  // namespace pimpo
