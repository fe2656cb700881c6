#pragma once
// brush: on the decorating scene's brush cursor (with a trigger area). Tells `cd` whether the
// cursor is over the glaze: a trigger area tagged "glaze" entering sets Decorate::brush_check,
// one leaving clears it. Other tags: nothing.
#include "platform/core/Script.h"

namespace pimpo {

class Decorate;

class brush : public Script {
public:
    static constexpr const char* kGlazeTag = "glaze";

    Ref<Decorate> cd;

    static void describe(TypeBuilder<brush>& t);

    void onTriggerEnter(const ContactEvent& e) override;
    void onTriggerExit(const ContactEvent& e) override;
};

}  // namespace pimpo
