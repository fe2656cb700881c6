/*
 * Keeps at most one error while a file is read: the place in the JSON is pushed and popped as
 * reading descends, and fail() turns the place of the first failure into a pointer. References,
 * bindings and Templates are refused through the same fail().
 */
#include "platform/media/DataFileReader.h"

namespace pimpo {

bool DataFileReader::fail(std::string message) {
    if (failed_) return false;
    failed_ = true;
    std::string pointer;
    // A place of "color" then "0" becomes "/color/0"; at the top of the file the pointer stays
    // empty.
    for (const std::string& s : place_) pointer += "/" + s;
    error_ = LoadError{file_, std::move(pointer), std::move(message)};
    return false;
}

bool DataFileReader::reference(RefBase&, const nlohmann::json&, const TypeInfo*) {
    return fail("references are not allowed in this file");
}

bool DataFileReader::binding(EventBinding&, const nlohmann::json&) {
    return fail("bindings are not allowed in this file");
}

bool DataFileReader::templateRef(TemplateRef&, const nlohmann::json&) {
    return fail("Templates are not allowed in this file");
}

bool DataFileReader::expectObject(const nlohmann::json& j,
                                  std::initializer_list<const char*> allowed) {
    if (!j.is_object()) return fail("expected an object, found " + jsonKindName(j));
    std::vector<std::string> names(allowed.begin(), allowed.end());
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const std::string& n : names) known = known || n == it.key();
        if (known) continue;
        const std::string near = closestName(it.key(), names);
        // Adds the member's name to the place, so the pointer leads to it and not to the object
        // around it.
        PlaceGuard g(*this, it.key());
        return fail("unknown member \"" + it.key() + "\"" +
                    (near.empty() ? "" : " (did you mean \"" + near + "\"?)"));
    }
    return true;
}

}  // namespace pimpo
