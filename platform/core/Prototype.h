#pragma once
// Prototype: an entity subtree that is not in a scene yet, as read from a scene file or a
// Template file. References inside it are local (entity positions in `entities`).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pimpo {

struct ProtoEntity {
    std::string name;
    std::string tag;
    bool active = true;
    int parent = -1;  // position in Prototype::entities; parents come before their children
    Vec3 position;
    Vec3 euler;
    Vec3 scale{1, 1, 1};
    std::vector<std::unique_ptr<Component>> components;
};

struct Prototype {
    std::string source;  // file it was read from, for messages
    std::vector<ProtoEntity> entities;
};

// A Template: a stored subtree with one root, shared by every field that names the same file.
struct TemplateRef {
    std::shared_ptr<const Prototype> prototype;
    std::string path;  // as written in the scene file
    explicit operator bool() const { return bool(prototype); }
    friend bool operator==(const TemplateRef& a, const TemplateRef& b) {
        return a.prototype == b.prototype;
    }
};

}  // namespace pimpo
