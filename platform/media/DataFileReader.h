#pragma once
// DataFileReader: reads the media data files (clips, skeletons) with the value syntax of scene
// files (FieldCodec) and reports the first error as file + JSON pointer + cause, like the scene
// reader does. One reader per file; not for scene files (it refuses references).
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/Codecs.h"
#include "platform/io/SceneFile.h"

namespace pimpo {

class DataFileReader : public LoadContext {
public:
    explicit DataFileReader(std::string file) : file_(std::move(file)) {}

    bool fail(std::string message) override;  // keeps the first failure; returns false
    void push(std::string segment) override { place_.push_back(pointerSegment(segment)); }
    void pop() override { place_.pop_back(); }
    bool reference(RefBase&, const nlohmann::json&, const TypeInfo*) override;
    bool binding(EventBinding&, const nlohmann::json&) override;
    bool templateRef(TemplateRef&, const nlohmann::json&) override;

    // `j` is an object with no member outside `allowed`.
    bool expectObject(const nlohmann::json& j, std::initializer_list<const char*> allowed);
    // Reads member `key` of the object `j` into `out` (a FieldCodec type); a missing member is an
    // error only when `required`, else `out` keeps its value.
    template <class T>
    bool member(const nlohmann::json& j, const char* key, T& out, bool required) {
        auto it = j.find(key);
        if (it == j.end()) return required ? fail(std::string("\"") + key + "\" is missing") : true;
        PlaceGuard g(*this, key);
        return FieldCodec<T>::read(out, *it, *this);
    }

    const LoadError& error() const { return error_; }

private:
    std::string file_;
    std::vector<std::string> place_;
    LoadError error_;
    bool failed_ = false;
};

}  // namespace pimpo
