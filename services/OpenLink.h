#pragma once
// The one way the services open a link (the store page, a promoted app): only a well-formed
// http or https address is handed to the device's URL opener; anything else (empty, another
// scheme, control characters) is not opened and costs one log line naming it.
#include <string>

namespace pimpo {

class Script;

// True when the link was handed to the opener.
bool openLink(const Script& script, const std::string& url);

}  // namespace pimpo
