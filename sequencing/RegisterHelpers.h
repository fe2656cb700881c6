#pragma once

namespace pimpo {

class Registry;

// The tween helpers and the timed and triggered object actions.
void registerHelpers(Registry& r);

}  // namespace pimpo
