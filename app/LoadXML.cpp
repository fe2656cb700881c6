/*
 * Turns a layout file into changes to the Script's own entity in two passes: LoadXml first
 * collects Change records from the XML stream, then applies them in file order. Elements other
 * than Image and Position are passed over, and these two are accepted at whatever depth they
 * appear. When a kind occurs more than once, the last one stays in effect.
 */
#include "app/LoadXML.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/io/XmlReader.h"
#include "platform/media/MediaSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

namespace {

// A decimal number, or 0 when the whole attribute is not one (surrounding blanks allowed).
float numberOr0(const std::optional<std::string>& text) {
    if (!text) return 0;
    const std::string& s = *text;
    size_t b = s.find_first_not_of(" \t\r\n");
    size_t e = s.find_last_not_of(" \t\r\n");
    // A blank attribute has no first character, so this must come before s[b] is read.
    if (b == std::string::npos) return 0;
    // std::from_chars accepts a leading minus but no plus, so " +12.5 " needs this step to give
    // 12.5.
    if (s[b] == '+') ++b;
    float v = 0;
    const char* first = s.data() + b;
    const char* last = s.data() + e + 1;
    auto [end, ec] = std::from_chars(first, last, v);
    // Comparing end with last rejects trailing text such as "12px"; the isfinite test rejects
    // "inf" and "nan", which from_chars does parse.
    if (ec != std::errc() || end != last || !std::isfinite(v)) return 0;
    return v;
}

// One step to apply later. kind tells which member counts, and the other stays at its default.
struct Change {
    enum class Kind { Name, Position } kind;
    std::string name;
    Vec2 position;
};

}  // namespace

void LoadXML::describe(TypeBuilder<LoadXML>& t) {
    t.name("LoadXML")
        .field("path", &LoadXML::path)
        .operation("LoadXml", &LoadXML::LoadXml)
        .authoring();
}

void LoadXML::LoadXml() {
    std::filesystem::path contentRoot;
    if (auto* media = scene().system<MediaSystem>()) contentRoot = media->library().contentRoot();
    std::filesystem::path file(path);
    // Without a media system contentRoot is empty, and a relative path is left relative to the
    // working directory.
    if (file.is_relative() && !contentRoot.empty()) file = contentRoot / file;

    // Read to the end before touching the entity, so a bad file changes nothing.
    std::vector<Change> changes;
    XmlReader reader(file);
    while (reader.read()) {
        if (reader.isStartElement("Image")) {
            const std::optional<std::string> sprite = reader.attribute("sprite");
            // An entity name is a path segment of the scene file: never empty, never with '/'.
            if (!sprite || sprite->empty() || sprite->find('/') != std::string::npos) {
                return debugLog("LoadXML: " + file.string() + ": line " +
                                std::to_string(reader.line()) +
                                ": an Image needs a \"sprite\" attribute naming a sprite (no '/')");
            }
            changes.push_back({Change::Kind::Name, *sprite, {}});
        } else if (reader.isStartElement("Position")) {
            changes.push_back(
                {Change::Kind::Position,
                 {},
                 {numberOr0(reader.attribute("x")), numberOr0(reader.attribute("y"))}});
        }
    }
    // The loop can end on an error as well as at the end of the file; the changes gathered so far
    // are then dropped.
    if (reader.error()) return debugLog("LoadXML: " + reader.error()->text());

    for (const Change& c : changes) {
        if (c.kind == Change::Kind::Name) {
            entity().setName(c.name);
            Image* image = entity().get<Image>();
            // The entity keeps its new name even when it has no Image to dress.
            if (image == nullptr) continue;
            const std::string sprite = "sprites/" + c.name + ".png";
            std::error_code ec;
            // The error-code overload does not throw, so a path that cannot be examined counts as
            // missing. With no contentRoot there is nothing to look in, and the sprite is assigned
            // unchecked.
            if (!contentRoot.empty() && !std::filesystem::exists(contentRoot / sprite, ec)) {
                debugLog("LoadXML: no sprite " + sprite + " in the content folder");
                image->sprite.clear();
            } else {
                image->sprite = sprite;
            }
        } else if (UiRect* rect = entity().get<UiRect>()) {
            rect->setAnchoredPosition(c.position);
        }
    }
}

}  // namespace pimpo
