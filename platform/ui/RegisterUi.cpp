/*
 * Adds the interface component types to the registry passed in, keeping no state of its own.
 */
#include "platform/ui/RegisterUi.h"

#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Outline.h"
#include "platform/ui/PointerEventSystem.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

// The order of these calls is the schema order, so sorting them or inserting a type in the middle
// changes the schema; each component's own describe() supplies its fields.
void registerUi(Registry& r) {
    r.add<UiRect>();
    r.add<Camera>();
    r.add<Canvas>();
    r.add<Text>();
    r.add<Slider>();
    r.add<Image>();
    r.add<CanvasGroup>();
    r.add<Button>();
    r.add<Outline>();
    r.add<Mask>();
    r.add<PointerEventSystem>();
    r.add<PointerInput>();
    r.add<HorizontalLayout>();
}

}  // namespace pimpo
