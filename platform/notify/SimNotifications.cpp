/*
 * Turns the base class's hooks into JSON entries for the recorder, without starting anything
 * outside the game; with no recorder set, entries are dropped.
 */
#include "platform/notify/SimNotifications.h"

namespace pimpo {

void SimNotifications::channelRegistered(const NotificationChannel& c) {
    record({{"op", "channel"},
            {"id", c.id},
            {"title", c.title},
            {"description", c.description},
            {"importance", c.importance}});
}

void SimNotifications::posted(const Scheduled& s) {
    record({{"op", "post"},
            {"id", s.id},
            {"channel", s.channel},
            {"title", s.notification.title},
            {"text", s.notification.text},
            {"largeIcon", s.notification.largeIcon},
            {"fireTime", formatDateTime(s.notification.fireTime)}});
}

void SimNotifications::cancelling(const std::vector<Scheduled>& all) {
    // The list is not yet cleared, so the count includes delivered entries.
    record({{"op", "cancelAll"}, {"cancelled", all.size()}});
}

}  // namespace pimpo
