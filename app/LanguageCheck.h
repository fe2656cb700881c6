#pragma once
// Content checks of the localised-asset Scripts, run by `pimpo check`: a language whose entry is
// missing while another language has one, or whose EventList is shorter than the longest.
#include <vector>

#include "platform/core/Reflection.h"

namespace pimpo {

class Language;
class AudioChangeByLanguage;

std::vector<ContentProblem> checkLanguageLists(const Language& l);
// Only with useDefaultClip on and no defaultClip: then a missing clip leaves the source as it is.
std::vector<ContentProblem> checkLanguageClips(const AudioChangeByLanguage& a);

}  // namespace pimpo
