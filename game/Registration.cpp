#include "game/Registration.h"

#include "app/Loading.h"
#include "app/LoadingStart.h"

#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

void registerAll(Registry& r) {
    // Engine components.
    r.add<UiRect>();
    r.add<Camera>();
    r.add<Canvas>();
    r.add<Text>();
    r.add<Slider>();

    // Application flow.
    r.add<LoadingStart>();
    r.add<Loading>();
}

}  // namespace pimpo
