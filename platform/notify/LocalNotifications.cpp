/*
 * Holds the scheduled list and the handlers, and leaves outside effects to hooks. A posting enters
 * the list before posted() runs; a cancel runs cancelling() while the list is still full. poll()
 * hands due entries to the handlers and then calls polled().
 */
#include "platform/notify/LocalNotifications.h"

namespace pimpo {

void LocalNotifications::registerChannel(const NotificationChannel& channel) {
    channels_[channel.id] = channel;
    channelRegistered(channel);
}

int LocalNotifications::post(const Notification& notification, const std::string& channelId) {
    scheduled_.push_back({nextId(), notification, channelId, false});
    posted(scheduled_.back());
    return scheduled_.back().id;
}

void LocalNotifications::cancelAll() {
    cancelling(scheduled_);
    scheduled_.clear();
}

void LocalNotifications::addReceivedHandler(Handler handler, const std::string& key) {
    if (!key.empty()) {
        for (auto& [k, h] : handlers_) {
            if (k == key) {
                // Replaced in place, so the handler keeps its turn in the calling order.
                h = std::move(handler);
                return;
            }
        }
    }
    handlers_.emplace_back(key, std::move(handler));
}

void LocalNotifications::deliver(const ReceivedNotification& n) const {
    // A handler may add another (the new one hears the next notification), so each is copied.
    const size_t count = handlers_.size();
    for (size_t i = 0; i < count && i < handlers_.size(); ++i) {
        const Handler h = handlers_[i].second;
        h(n);
    }
}

void LocalNotifications::poll(const LocalDateTime& now) {
    for (size_t i = 0; i < scheduled_.size(); ++i) {
        Scheduled& s = scheduled_[i];
        if (s.delivered || !notLater(s.notification.fireTime, now)) continue;
        // Marked first, so a poll() from within a handler does not deliver it twice.
        s.delivered = true;
        // Copied because a handler may post or cancel, which can invalidate `s`. The loop rereads
        // the size for the same reason.
        const ReceivedNotification received{s.id, s.notification, s.channel};
        deliver(received);
    }
    polled();
}

}  // namespace pimpo
