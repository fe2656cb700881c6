/*
 * Keeps the reminder schedule in the settings store and mirrors it in systemd user timers. The
 * base class owns the list and calls the hooks here: posted() saves the list and queues a
 * systemd-run, cancelling() queues the systemctl calls and empties the stored schedule, and
 * polled() logs what the runner reported. Unit names are derived from ids, so a later run can
 * cancel timers that an earlier one made.
 */
#include "platform/notify/DesktopNotifications.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/io/SettingsStore.h"

namespace pimpo {

using nlohmann::json;

namespace {

std::string unitName(int id) {
    return "pimpo-reminder-" + std::to_string(id);
}

}  // namespace

std::vector<StoredReminder> readReminders(const SettingsStore& store) {
    std::vector<StoredReminder> out;
    // Parsing without exceptions: broken text gives a discarded value, which is not an array, so
    // the result is empty.
    const json j =
        json::parse(store.readString(DesktopNotifications::kScheduleKey), nullptr, false);
    if (!j.is_array()) return out;
    for (const json& e : j) {
        if (!e.is_object() || !e.contains("id") || !e["id"].is_number_integer()) continue;
        StoredReminder r;
        r.id = e["id"].get<int>();
        // An entry without a unit gets the name its id implies; other missing fields become empty.
        r.unit = e.value("unit", unitName(r.id));
        r.fireTime = e.value("fireTime", std::string());
        r.title = e.value("title", std::string());
        r.text = e.value("text", std::string());
        r.icon = e.value("icon", std::string());
        r.channel = e.value("channel", std::string());
        out.push_back(std::move(r));
    }
    return out;
}

DesktopNotifications::DesktopNotifications(SettingsStore& store, const Log* log,
                                           std::filesystem::path iconDir, const LocalDateTime& now)
    : store_(store), log_(log), iconDir_(std::move(iconDir)) {
    lastId_ = store_.readInt(kLastIdKey);
    for (const StoredReminder& r : readReminders(store_)) {
        Scheduled s;
        s.id = r.id;
        s.notification.title = r.title;
        s.notification.text = r.text;
        s.notification.largeIcon = r.icon;
        parseLocalDateTime(r.fireTime, s.notification.fireTime);
        s.channel = r.channel;
        // Marks reminders that came due before this start, so poll() does not hand them to the
        // handlers again. They stay in the list and are still covered by a cancel.
        s.delivered = notLater(s.notification.fireTime, now);
        scheduled_.push_back(std::move(s));
    }
}

DesktopNotifications::~DesktopNotifications() {
    // Lets queued systemd-run and systemctl calls finish; unlike flush(), it does not log their
    // problems.
    runner_.flush();
}

void DesktopNotifications::flush() {
    runner_.flush();
    polled();
}

int DesktopNotifications::nextId() {
    // Kept in the store so that unit names never repeat across runs.
    ++lastId_;
    // Written before the id is used: after a stored 7, the 8 is recorded before pimpo-reminder-8
    // is started.
    store_.writeInt(kLastIdKey, lastId_);
    return lastId_;
}

void DesktopNotifications::save() {
    json list = json::array();
    for (const Scheduled& s : scheduled_) {
        list.push_back({{"id", s.id},
                        {"unit", unitName(s.id)},
                        {"fireTime", formatDateTime(s.notification.fireTime)},
                        {"title", s.notification.title},
                        {"text", s.notification.text},
                        {"icon", s.notification.largeIcon},
                        {"channel", s.channel}});
    }
    store_.writeString(kScheduleKey, list.dump());
}

void DesktopNotifications::logOnce(const std::string& cause, const std::string& line) {
    // Without a log the cause is not marked as reported. insert() yields false for a cause seen
    // before, which limits each to one line per service object.
    if (log_ == nullptr || !reported_.insert(cause).second) return;
    log_->debug(line);
}

void DesktopNotifications::posted(const Scheduled& s) {
    // post() has already appended `s`, so the saved list includes it even if no timer can be made.
    save();
    if (!onPath("notify-send")) {
        logOnce("notify-send",
                "reminders: notify-send is not installed; the reminders stay in "
                "the settings store only (pimpo reminders lists them)");
        return;
    }
    std::string icon;
    if (!s.notification.largeIcon.empty()) {
        std::error_code ec;
        // The timer's command runs under the systemd user manager, with a working directory of its
        // own, so a relative icon path would not resolve.
        icon =
            std::filesystem::absolute(iconDir_ / (s.notification.largeIcon + ".png"), ec).string();
    }
    runner_.run(
        {{"systemd-run", "--user", "--on-calendar=" + formatDateTime(s.notification.fireTime),
          "--unit=" + unitName(s.id), "--timer-property=AccuracySec=1s", "notify-send",
          "--app-name=Pimpo", "--icon=" + icon, s.notification.title, s.notification.text},
         true});
}

void DesktopNotifications::cancelling(const std::vector<Scheduled>& all) {
    if (all.empty()) return;
    std::vector<std::string> stop{"systemctl", "--user", "stop"};
    std::vector<std::string> reset{"systemctl", "--user", "reset-failed"};
    for (const Scheduled& s : all) {
        stop.push_back(unitName(s.id) + ".timer");
        reset.push_back(unitName(s.id) + ".timer");
        reset.push_back(unitName(s.id) + ".service");
    }
    // Timers that already fired, or were never made, are not loaded any more: not a fault.
    runner_.run({std::move(stop), false});
    runner_.run({std::move(reset), false});
    // Written directly, since scheduled_ is cleared only after this hook returns and save() would
    // store the old entries.
    store_.writeString(kScheduleKey, "[]");
}

void DesktopNotifications::polled() {
    for (const std::string& problem : runner_.drain()) {
        // The runner begins its texts with argv[0] and a colon: "systemd-run: exit status 1" is
        // filed under "systemd-run", so a later failure of the same program stays quiet.
        const std::string program = problem.substr(0, problem.find(':'));
        logOnce(program, "reminders: " + problem +
                             "; the reminders stay in the settings store (pimpo reminders "
                             "lists them)");
    }
}

}  // namespace pimpo
