#pragma once
// Slider: a value 0..1, drawn as a bar whose fill follows it (the `fill` child's rectangle).
#include "platform/core/Handle.h"
#include "platform/core/Reflection.h"

namespace pimpo {

class UiRect;

class Slider final : public Component {
public:
    EntityRef fill;  // the bar's fill; its right anchor follows the value

    float value() const { return value_; }
    void setValue(float v);  // clamped to 0..1

    static void describe(TypeBuilder<Slider>& t);

private:
    void onAttach() override { setValue(value_); }
    float value_ = 0;
};

}  // namespace pimpo
