#pragma once
// NotificationService: local notifications that reach the player at their fire time, also while
// the game is closed. The game registers a channel, posts notifications on it, cancels all of its
// own, hears about notifications that arrive while it runs, and can ask which one opened it.
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Reflection.h"
#include "platform/device/Device.h"

namespace pimpo {

// Importance: 0 none, 2 low, 3 default, 4 high.
struct NotificationChannel {
    std::string id;
    std::string title;
    std::string description;
    int importance = 3;
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    int lockScreenVisibility = 0;

    static void describe(TypeBuilder<NotificationChannel>& t);
};

struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;   // empty: the platform's default
    std::string largeIcon;   // an icon name, e.g. "app_icon_large"
    LocalDateTime fireTime;  // the device's local time
};

struct ReceivedNotification {
    int id = 0;
    Notification notification;
    std::string channel;
};

class NotificationService {
public:
    using Handler = std::function<void(const ReceivedNotification&)>;
    virtual ~NotificationService() = default;

    virtual void registerChannel(const NotificationChannel& channel) = 0;
    // Schedules `notification` on the channel; returns its identifier.
    virtual int post(const Notification& notification, const std::string& channelId) = 0;
    // Cancels every notification of this game, scheduled or shown.
    virtual void cancelAll() = 0;
    // Called on the frame loop for each notification that fires while the game runs. Handlers
    // stay until the service goes and each one added is called, except that a handler added
    // under a non-empty `key` replaces the one added before under the same key.
    virtual void addReceivedHandler(Handler handler, const std::string& key) = 0;
    // The notification through which the game was opened, if any.
    virtual std::optional<ReceivedNotification> openedWith() const = 0;
    // The frame loop: delivers what fired by `now` to the handlers, and reports on the log what
    // the platform answered.
    virtual void poll(const LocalDateTime& now) = 0;
};

// Civil arithmetic on a local date and time (no time zone changes are applied).
LocalDateTime addHours(const LocalDateTime& t, int hours);
// "YYYY-MM-DD HH:MM:SS", the form systemd's calendar specifications accept.
std::string formatDateTime(const LocalDateTime& t);
// The reverse; false on anything else.
bool parseLocalDateTime(const std::string& text, LocalDateTime& out);
// Ordering of local times.
bool notLater(const LocalDateTime& a, const LocalDateTime& b);

}  // namespace pimpo
