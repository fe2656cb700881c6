/*
 * Date arithmetic and text forms for local times, plus the reflected fields of a channel. Adding
 * hours goes through a count of days since the epoch and back, so month ends and leap years need
 * no special cases.
 */
#include "platform/notify/NotificationService.h"

#include <cstdint>
#include <cstdio>
#include <tuple>

namespace pimpo {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first: -1 gives era -1 and
    // year 399 within it.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Days before the month, counted from March: 0 for March, (153 + 2) / 5 = 31 for April, 61 for
    // May.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverts the month formula: day 30 gives month 0 and the 31st of March, day 31 gives month 1
    // and the 1st of April.
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

}  // namespace

void NotificationChannel::describe(TypeBuilder<NotificationChannel>& t) {
    t.name("NotificationChannel")
        .field("Id", &NotificationChannel::id)
        .field("Name", &NotificationChannel::title)
        .field("Description", &NotificationChannel::description)
        .field("Importance", &NotificationChannel::importance)
        .field("CanBypassDnd", &NotificationChannel::canBypassDnd)
        .field("CanShowBadge", &NotificationChannel::canShowBadge)
        .field("EnableLights", &NotificationChannel::enableLights)
        .field("EnableVibration", &NotificationChannel::enableVibration)
        .field("LockScreenVisibility", &NotificationChannel::lockScreenVisibility);
}

LocalDateTime addHours(const LocalDateTime& t, int hours) {
    std::int64_t totalHours =
        daysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day)) * 24 +
        t.hour + hours;
    // Rounds down for times before the epoch too: -1 hour gives day -1 and hour 23.
    std::int64_t days = totalHours >= 0 ? totalHours / 24 : (totalHours - 23) / 24;
    LocalDateTime out = t;
    out.hour = static_cast<int>(totalHours - days * 24);
    civilFromDays(days, out.year, out.month, out.day);
    return out;
}

std::string formatDateTime(const LocalDateTime& t) {
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return text;
}

bool parseLocalDateTime(const std::string& text, LocalDateTime& out) {
    LocalDateTime t;
    char sep = 0;
    // %c takes the separator as it stands, a space included. `out` is left alone on failure.
    if (std::sscanf(text.c_str(), "%d-%d-%d%c%d:%d:%d", &t.year, &t.month, &t.day, &sep, &t.hour,
                    &t.minute, &t.second) != 7 ||
        (sep != ' ' && sep != 'T'))
        return false;
    out = t;
    return true;
}

bool notLater(const LocalDateTime& a, const LocalDateTime& b) {
    // Compares from the year down to the second; equal times count, so a reminder is due in its
    // very second.
    return std::tie(a.year, a.month, a.day, a.hour, a.minute, a.second) <=
           std::tie(b.year, b.month, b.day, b.hour, b.minute, b.second);
}

}  // namespace pimpo
