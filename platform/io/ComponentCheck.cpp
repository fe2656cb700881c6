/*
 * Works in two passes over the flat entity list. The first derives a JSON pointer and a readable
 * name path for each entity, and the second runs the content check of each component's type and
 * turns its problems into errors that carry both.
 */
#include "platform/io/ComponentCheck.h"

#include "platform/core/Reflection.h"

namespace pimpo {

void checkComponents(const Prototype& scene, const std::string& file,
                     std::vector<LoadError>& errors) {
    const std::vector<ProtoEntity>& entities = scene.entities;
    // Entities are in file order, parents first: pointers and paths follow from the parents.
    std::vector<std::string> pointers, paths;
    std::vector<size_t> childCount(entities.size() + 1, 0);  // the last counts top-level entities
    pointers.reserve(entities.size());
    paths.reserve(entities.size());
    for (const ProtoEntity& e : entities) {
        const size_t parentSlot = e.parent < 0 ? entities.size() : size_t(e.parent);
        // The count before the increment is the position among siblings. A at top level with
        // children B and C gives /entities/0, /entities/0/children/0 and /entities/0/children/1.
        const std::string position = std::to_string(childCount[parentSlot]++);
        if (e.parent < 0) {
            pointers.push_back("/entities/" + position);
            paths.push_back(e.name);
        } else {
            pointers.push_back(pointers[size_t(e.parent)] + "/children/" + position);
            paths.push_back(paths[size_t(e.parent)] + "/" + e.name);
        }
    }
    for (size_t i = 0; i < entities.size(); ++i) {
        const auto& components = entities[i].components;
        for (size_t c = 0; c < components.size(); ++c) {
            const TypeInfo& type = components[c]->type();
            // The check is optional, so it has to be tested before the call.
            if (!type.checkContent) continue;
            for (const ContentProblem& p : type.checkContent(type.self(components[c].get()))) {
                errors.push_back({file,
                                  pointers[i] + "/components/" + std::to_string(c) + "/" +
                                      pointerSegment(p.field),
                                  type.name + " on \"" + paths[i] + "\": " + p.message});
            }
        }
    }
}

}  // namespace pimpo
