#pragma once
// WallDecoration: a marker Script of the wall-painting scenes; it has no fields and does nothing.
#include "platform/core/Script.h"

namespace pimpo {

class WallDecoration final : public Script {
public:
    static void describe(TypeBuilder<WallDecoration>& t) { t.name("WallDecoration"); }
};

}  // namespace pimpo
