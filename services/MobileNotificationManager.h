#pragma once
// MobileNotificationManager: reminders that invite the child back, in Russian. When the game
// loses the focus it schedules them by the local hour (from 10:00 to 19:59 one in 2 hours; from
// 10:00 to 21:59 one each in 24 and 48 hours, 7, 14 and 30 days); when it gains the focus, and
// before the first frame, it cancels all of them. Reminders therefore only fire while the game
// is not in use. Texts are chosen afresh on every pass.
#include "platform/core/Script.h"
#include "platform/notify/NotificationService.h"

namespace pimpo {

class MobileNotificationManager : public Script {
public:
    NotificationChannel defaultNotificationChannel;  // internal: set on every pass
    int identifier = 0;                              // internal: of the last reminder posted

    static void describe(TypeBuilder<MobileNotificationManager>& t);

    void start() override;
    void onApplicationFocus(bool focused) override;

    // The texts, by group: A (2 hours) three, B (24 hours) and C (48 hours) two each, D (7 days),
    // E (14 days) and F (30 days) one each.
    static const char* const kGroupA[3];
    static const char* const kGroupB[2];
    static const char* const kGroupC[2];
    static const char* const kGroupD;
    static const char* const kGroupE;
    static const char* const kGroupF;

private:
    void Initialize();
    void post(const char* text, int hours);
};

// The iOS counterpart: nothing in the game depends on it.
class MobileNotificationManageriOS : public Script {
public:
    static void describe(TypeBuilder<MobileNotificationManageriOS>& t);
};

}  // namespace pimpo
