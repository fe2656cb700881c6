#pragma once
namespace pimpo {

class Registry;
// The line-drawing Script and its figure record.
void registerLines(Registry& r);

}  // namespace pimpo
