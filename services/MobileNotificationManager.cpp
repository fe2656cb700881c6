/*
 * Schedules reminders when the application loses focus and withdraws them at the start and when
 * focus returns. Initialize does a whole pass: it registers the channel, posts the reminders that
 * the local hour allows, then installs the handler that logs received ones. The focus hook is its
 * only caller and has checked the notification service, on which Initialize and post rely.
 */
#include "services/MobileNotificationManager.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/device/Device.h"

namespace pimpo {

// A fourth text needs the declared size and the bound of random.range in Initialize changed along
// with it.
const char* const MobileNotificationManager::kGroupA[3] = {
    "Котята заскучали без тебя, поиграй с ними",
    "А не приготовить ли нам с тобой чего-нибудь сладенького?",
    "Так, пришло время уборки! Пимпо не справятся без тебя"};
const char* const MobileNotificationManager::kGroupB[2] = {
    "Целый день тебя не видно! Скорей заходи к котятам!", "Миу-Миу-Миу! Мы так скучаем по тебе!"};
const char* const MobileNotificationManager::kGroupC[2] = {
    "Веселье с котятами на подходе! Заходи и узнай что мы для тебя приготовили",
    "А сколько посуду набралось! Без тебя Пимпо не справится"};
const char* const MobileNotificationManager::kGroupD =
    "А Пимпо тебя не забыли. Самое время наготовить вкусного!";
// Two spaces between "специально" and "для", as the text was written.
const char* const MobileNotificationManager::kGroupE =
    "Новый уровень с любимыми котятами специально  для тебя!";
const char* const MobileNotificationManager::kGroupF =
    "Мы тоже котят потеряли! Помоги нам найти их!";

namespace {

// Shared by registerChannel and post: a reminder belongs to the registered channel only while both
// use the same id.
constexpr const char* kChannelId = "default_channel";
constexpr const char* kTitle = "Пимпо";
constexpr const char* kLargeIcon = "app_icon_large";
// The one handler of the reminders, however many passes ran.
constexpr const char* kHandlerKey = "MobileNotificationManager";

}  // namespace

void MobileNotificationManager::describe(TypeBuilder<MobileNotificationManager>& t) {
    t.name("MobileNotificationManager")
        .internal("defaultNotificationChannel",
                  &MobileNotificationManager::defaultNotificationChannel)
        .internal("identifier", &MobileNotificationManager::identifier);
}

void MobileNotificationManager::start() {
    if (NotificationService* n = context().notifications) n->cancelAll();
}

void MobileNotificationManager::onApplicationFocus(bool focused) {
    NotificationService* n = context().notifications;
    if (n == nullptr) return;
    if (focused)
        n->cancelAll();
    else
        Initialize();
}

// Needs the notification service and the device clock, which the callers check. The identifier
// keeps only the latest id, so after a full pass it is that of the 720-hour reminder.
void MobileNotificationManager::post(const char* text, int hours) {
    Notification reminder;
    reminder.title = kTitle;
    reminder.text = text;
    reminder.largeIcon = kLargeIcon;
    reminder.fireTime = addHours(context().device->now(), hours);
    identifier = context().notifications->post(reminder, kChannelId);
}

void MobileNotificationManager::Initialize() {
    NotificationService* n = context().notifications;
    // Starts from a blank record, so no setting of an earlier pass carries over.
    defaultNotificationChannel = NotificationChannel{};
    defaultNotificationChannel.id = kChannelId;
    defaultNotificationChannel.title = "Default Channel";
    defaultNotificationChannel.description = "For Generic notifications";
    defaultNotificationChannel.importance = 3;
    n->registerChannel(defaultNotificationChannel);

    if (context().device != nullptr && context().random != nullptr) {
        Random& random = *context().random;
        const int h = context().device->now().hour;
        // Both windows open at 10, but this one closes after hour 19 and the next after hour 21.
        // Losing focus at 15:00 posts six reminders, at 20:30 five, without the two-hour one, and
        // at 9:59 or 22:00 none.
        if (h > 9 && h < 20) post(kGroupA[random.range(0, 3)], 2);
        if (h > 9 && h <= 21) {
            post(kGroupB[random.range(0, 2)], 24);
            post(kGroupC[random.range(0, 2)], 48);
            post(kGroupD, 168);
            post(kGroupE, 336);
            post(kGroupF, 720);
        }
    }

    // Added under one key, so a notification is logged once and not once per pass.
    const Log* log = context().log;
    // The lambda copies the log pointer and not `this`, so it does not depend on the script still
    // existing when a notification arrives.
    n->addReceivedHandler(
        [log](const ReceivedNotification& r) {
            if (log == nullptr) return;
            log->debug("Notification received : " + std::to_string(r.id) +
                       "\n\n Notification received: \n .Title: " + r.notification.title +
                       "\n .Body: " + r.notification.text + "\n .Channel: " + r.channel);
        },
        kHandlerKey);
    if (n->openedWith()) debugLog("App was opened with notification!");
}

void MobileNotificationManageriOS::describe(TypeBuilder<MobileNotificationManageriOS>& t) {
    t.name("MobileNotificationManageriOS");
}

}  // namespace pimpo
