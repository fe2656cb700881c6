#pragma once
// AudioChangeByLanguage: when its entity is created, puts the chosen language's voice clip into
// the AudioSource of the same entity (defaultClip when that language has none), provided
// useDefaultClip is on; otherwise the source keeps its configured clip. A language chosen later
// reaches the source the next time the entity is created. With no language key at 1 the source
// keeps its clip; with several, each is set in the order EN, RU, SP, IT, DE and the last stays.
//
// Components are created in their order on the entity: put this Script before an AudioSource that
// plays on awake, so that the source starts with the chosen clip (after it, the source restarts
// with it). Clips are content-relative WAV paths. A file that cannot be read stays silent and is
// reported once by the media library.
#include <string>

#include "platform/core/Script.h"

namespace pimpo {

class AudioChangeByLanguage : public Script {
public:
    bool useDefaultClip = false;  // the swap runs only when on
    std::string defaultClip;
    std::string clipEnglish;
    std::string clipRussian;
    std::string clipSpain;
    std::string clipItalian;
    std::string clipDeutsch;

    static void describe(TypeBuilder<AudioChangeByLanguage>& t);

private:
    void awake() override;
};

}  // namespace pimpo
