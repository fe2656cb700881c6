#pragma once

namespace pimpo {

class Registry;

// The tooth-brushing and germ-catching Scripts and their records.
void registerToothBrushing(Registry& r);

}  // namespace pimpo
