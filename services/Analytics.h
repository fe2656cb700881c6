#pragma once
// Analytics: usage events by name, through the platform's analytics service. With `start` on it
// sends `name` when its scene starts; controls bind CallAnalytics(event name).
#include <string>
#include <vector>

#include "platform/core/Script.h"

namespace pimpo {

class Analytics : public Script {
public:
    bool sendAtStart = false;  // the field "start" (the hook has the name in C++)
    std::string name;          // sent at start

    void CallAnalytics(std::string call);

    static void describe(TypeBuilder<Analytics>& t);

    void start() override;
};

// PrivacyPolicy: the privacy request, shown until it is accepted. Before its first frame: with
// "request" = 1 the request canvas is hidden and `restObjects` shown, otherwise the reverse. The
// accept button binds MainCanvas.Accept (which writes the key) and hides the canvas itself.
class PrivacyPolicy : public Script {
public:
    EntityRef CanvasPrivacy;
    std::vector<EntityRef> restObjects;

    static void describe(TypeBuilder<PrivacyPolicy>& t);

    void start() override;
};

}  // namespace pimpo
