#include "game/Registration.h"

#include "app/Loading.h"
#include "app/LoadingStart.h"
#include "platform/media/RegisterMedia.h"
#include "platform/ui/RegisterUi.h"

namespace pimpo {

void registerAll(Registry& r) {
    // Engine components.
    registerUi(r);
    registerMedia(r);

    // Application flow.
    r.add<LoadingStart>();
    r.add<Loading>();
}

}  // namespace pimpo
