#pragma once
// LoadXML: an authoring action that dresses an interface image from a small XML layout file at
// `path` (relative paths are inside the content folder):
//
//     <Layout><Image sprite="kitten"/><Position x="120" y="-40.5"/></Layout>
//
// An "Image" element names the entity after its "sprite" attribute and gives the entity's Image
// the sprite sprites/<sprite>.png; a "Position" element sets the anchored position of its UiRect
// to ("x", "y"), an attribute that is not a number counting as 0. The file is read whole first: a
// missing file, a file that is not XML or a document type declaration (and so any entity bomb)
// logs one line with the file, line and cause and changes nothing.
#include <string>

#include "platform/core/Script.h"

namespace pimpo {

class LoadXML : public Script {
public:
    std::string path;

    // The XML action (authoring time only).
    void LoadXml();

    static void describe(TypeBuilder<LoadXML>& t);
};

}  // namespace pimpo
