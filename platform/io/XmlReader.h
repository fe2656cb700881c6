#pragma once
// XmlReader: a forward-only reader of small XML files (layout files of authoring actions), on
// libxml2's text reader. It never touches the network, never loads external entities or DTDs and
// refuses a document type declaration outright, so an entity bomb fails at its declaration
// instead of expanding. A malformed file stops the reader with an error naming the file, the line
// and the cause.
//
//     XmlReader r(path);
//     while (r.read()) {
//         if (r.isStartElement("Image")) use(r.attribute("sprite"));
//     }
//     if (r.error()) report(r.error()->text());
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/io/SceneFile.h"  // LoadError

namespace pimpo {

class XmlReader {
public:
    explicit XmlReader(const std::filesystem::path& file);
    ~XmlReader();
    XmlReader(const XmlReader&) = delete;
    XmlReader& operator=(const XmlReader&) = delete;

    // Moves to the next node. False at the end of the document or on the first error.
    bool read();
    // The current node is the start of an element (an empty element `<a/>` counts) named `name`.
    bool isStartElement(std::string_view name) const;
    // The current node's name ("Image"), or empty.
    std::string name() const;
    // An attribute of the current element, or nothing when it has none of that name.
    std::optional<std::string> attribute(const std::string& name) const;
    // The line of the current node, from 1.
    int line() const;
    // Set once reading failed: file, line and cause.
    const std::optional<LoadError>& error() const { return error_; }

    struct Impl;  // libxml2's reader and the first error it reported

private:
    void fail(std::string message);
    std::unique_ptr<Impl> impl_;
    std::string file_;
    std::optional<LoadError> error_;
};

}  // namespace pimpo
