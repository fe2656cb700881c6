#pragma once
// Materials: a named look that an Image draws with. A material file in the content folder
// (`materials/red.json`) holds a colour that tints the image (multiplied with the Image's own
// colour) and an optional texture, drawn when the Image has no sprite of its own:
//
//     {"color": "#FF4040", "texture": "sprites/painting/mark_soft.png"}
//
// Scene files name a material by that content path; `pimpo check` reads every material file and
// every material a scene or Template names (MaterialCheck.h). Images copied from a template take
// the template's material as it is at the moment of the copy, so changing a template's material
// changes later copies only.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Codecs.h"
#include "platform/io/SceneFile.h"

namespace pimpo {

class Log;

// A material named by its content-relative path; empty: none (the Image's own look).
struct MaterialRef {
    std::string path;
    bool empty() const { return path.empty(); }
    friend bool operator==(const MaterialRef&, const MaterialRef&) = default;
};

struct Material {
    Color color{1, 1, 1, 1};
    std::string texture;  // content-relative PNG path; empty: none

    // Members "color" and "texture", both optional; anything else is an error.
    static LoadResult<Material> parse(std::string_view text, const std::string& fileName);
};

template <>
struct FieldCodec<MaterialRef> : NoRefs<MaterialRef> {
    static std::string typeName() { return "Material"; }
    // A content-relative path ending in ".json" (no absolute path, no climbing out with ".."),
    // "" or null for none.
    static bool read(MaterialRef& v, const nlohmann::json& j, LoadContext& ctx);
    static nlohmann::json write(const MaterialRef& v) { return v.path; }
};

// The material files of one content folder, each read once for the life of the library. A file
// that cannot be read is logged once and reported as missing (nullptr) from then on.
class MaterialLibrary {
public:
    MaterialLibrary(std::filesystem::path contentRoot, const Log* log);
    const Material* get(const MaterialRef& ref);

private:
    std::filesystem::path contentRoot_;
    const Log* log_;
    std::map<std::string, std::unique_ptr<Material>, std::less<>> entries_;
};

}  // namespace pimpo
