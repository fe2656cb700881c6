#pragma once
// DesktopNotifications: reminders that reach the desktop at their fire time while the game is
// closed. Each posting becomes a transient timer of the systemd user manager that runs
// notify-send:
//   systemd-run --user --on-calendar=<YYYY-MM-DD HH:MM:SS> --unit=pimpo-reminder-<id>
//       --timer-property=AccuracySec=1s notify-send --app-name=Pimpo --icon=<icon file>
//       <title> <text>
// and cancelling stops exactly the game's own units (`systemctl --user stop
// pimpo-reminder-<id>.timer ...`), whose names the schedule in the SettingsStore keeps across
// runs. Programs run on a worker thread with one argv entry per value and no shell.
//
// Without notify-send, or when systemd-run fails, one log line says so and the schedule stays in
// the store (`pimpo reminders` lists it); the game goes on.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/notify/CommandRunner.h"
#include "platform/notify/LocalNotifications.h"

namespace pimpo {

class SettingsStore;
class Log;

// One reminder of the stored schedule.
struct StoredReminder {
    int id = 0;
    std::string unit;      // "pimpo-reminder-<id>"
    std::string fireTime;  // "YYYY-MM-DD HH:MM:SS", local time
    std::string title;
    std::string text;
    std::string icon;
    std::string channel;
};

// The schedule kept in the store (oldest first); empty when there is none or it is unreadable.
std::vector<StoredReminder> readReminders(const SettingsStore& store);

class DesktopNotifications final : public LocalNotifications {
public:
    static constexpr const char* kScheduleKey = "pimpo.reminders";
    static constexpr const char* kLastIdKey = "pimpo.reminderLastId";

    // `store` and `log` must outlive the service. A large icon "name" is the file
    // `iconDir`/name.png. Reminders of the stored schedule due before `now` count as delivered.
    DesktopNotifications(SettingsStore& store, const Log* log, std::filesystem::path iconDir,
                         const LocalDateTime& now);
    ~DesktopNotifications() override;

    // Waits until every program started so far has ended, and logs what they reported.
    void flush();

protected:
    int nextId() override;
    void posted(const Scheduled& s) override;
    void cancelling(const std::vector<Scheduled>& all) override;
    void polled() override;

private:
    void save();
    void logOnce(const std::string& cause, const std::string& line);

    SettingsStore& store_;
    const Log* log_;
    std::filesystem::path iconDir_;
    std::set<std::string> reported_;
    CommandRunner runner_;
};

}  // namespace pimpo
