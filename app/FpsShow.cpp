#include "app/FpsShow.h"

#include <cmath>
#include <string>

#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace pimpo {

namespace {
constexpr float kSmoothing = 0.1f;
// The smoothed time only approaches a steady frame time, so 1 / it stays a hair above the rate;
// the rounding up ignores that much, or a steady 30 frames a second would show 31.
constexpr double kRoundingSlack = 1e-3;
}  // namespace

void FpsShow::describe(TypeBuilder<FpsShow>& t) {
    t.name("FpsShow").field("fpsText", &FpsShow::fpsText).field("deltaTime", &FpsShow::deltaTime);
}

void FpsShow::update() {
    deltaTime += (time().deltaTime - deltaTime) * kSmoothing;
    Text* label = fpsText.get();
    if (label == nullptr || !(deltaTime > 0)) return;  // a stopped clock has no rate
    const double fps = std::ceil(1.0 / double(deltaTime) - kRoundingSlack);
    label->text = std::to_string(fps < 1e6 ? long(fps) : 999999L);
}

}  // namespace pimpo
