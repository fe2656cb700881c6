/*
 * Two command-line listings that print stored reminders and recorded events as tab-separated
 * lines. Both answer a help request first, then parse options strictly, choose a file, read it and
 * print. Complaints go to standard error, which keeps them out of piped output. The status is 0
 * even when there is nothing to list, 2 for wrong usage and, in cmdAnalytics, 1 when the events
 * cannot be read.
 */
#include "game/ServiceCommands.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "game/CliOptions.h"
#include "platform/analytics/DesktopAnalytics.h"
#include "platform/io/SettingsStore.h"
#include "platform/notify/DesktopNotifications.h"

namespace pimpo {

namespace {

const char* kRemindersHelp =
    "usage: pimpo reminders [--settings FILE]\n"
    "\n"
    "Lists the reminders the game has scheduled (id, fire time in local time, title, text), as\n"
    "the settings store keeps them, whether or not the systemd user manager took them.\n"
    "  --settings FILE  the settings file (default: the player's own)\n";

const char* kAnalyticsHelp =
    "usage: pimpo analytics [--last N] [--file FILE]\n"
    "\n"
    "Prints the usage events the game recorded on this machine, oldest first: number, local time,\n"
    "session and event name. Nothing is ever sent anywhere.\n"
    "  --last N     only the last N events\n"
    "  --file FILE  the events file (default: analytics.db beside the player's settings)\n";

}  // namespace

int cmdReminders(const std::vector<std::string>& args) {
    // The comma operator drops the result of fputs, so help ends with status 0.
    if (wantsHelp(args)) return std::fputs(kRemindersHelp, stdout), 0;
    std::string file;
    for (size_t i = 0; i < args.size(); ++i) {
        if (takeOption(args, i, "--settings", file)) continue;
        // An argument takeOption does not accept ends the command, so a misspelt option cannot
        // quietly list the default file instead.
        std::fprintf(stderr, "pimpo reminders: unknown option %s (see pimpo reminders --help)\n",
                     args[i].c_str());
        return 2;
    }
    const std::filesystem::path path =
        file.empty() ? SettingsStore::defaultPath() : std::filesystem::path(file);
    std::error_code ec;
    // The error_code overload does not throw: a path that cannot be examined counts as missing. A
    // missing file means nothing was scheduled yet, hence status 0.
    if (path.empty() || !std::filesystem::exists(path, ec)) {
        std::printf("no reminders scheduled (no settings file %s)\n", path.c_str());
        return 0;
    }
    auto opened = SettingsStore::open(path);
    // A warning does not stop the listing; the store that was opened is still read.
    if (!opened.warning.empty()) std::fprintf(stderr, "pimpo: %s\n", opened.warning.c_str());
    const auto reminders = readReminders(*opened.store);
    if (reminders.empty()) {
        std::printf("no reminders scheduled\n");
        return 0;
    }
    for (const StoredReminder& r : reminders)
        std::printf("%d\t%s\t%s\t%s\n", r.id, r.fireTime.c_str(), r.title.c_str(), r.text.c_str());
    return 0;
}

int cmdAnalytics(const std::vector<std::string>& args) {
    if (wantsHelp(args)) return std::fputs(kAnalyticsHelp, stdout), 0;
    std::string file, last;
    for (size_t i = 0; i < args.size(); ++i) {
        if (takeOption(args, i, "--file", file) || takeOption(args, i, "--last", last)) continue;
        std::fprintf(stderr, "pimpo analytics: unknown option %s (see pimpo analytics --help)\n",
                     args[i].c_str());
        return 2;
    }
    // 0 means --last was not given. It cannot be confused with a typed number, because 0 is
    // refused below.
    int count = 0;
    if (!last.empty()) {
        char* end = nullptr;
        const long n = std::strtol(last.c_str(), &end, 10);
        // The four tests refuse text without digits, trailing characters as in "12x", zero or
        // negative numbers, and values too big. The upper bound also catches the limit strtol
        // returns on overflow and keeps the cast to int exact.
        if (end == last.c_str() || *end != '\0' || n <= 0 || n > 1000000000) {
            std::fprintf(stderr, "pimpo analytics: --last takes a positive whole number\n");
            return 2;
        }
        count = int(n);
    }
    // The default lies beside the player's default settings file; an empty --file counts as not
    // given.
    const std::filesystem::path path =
        file.empty() ? DesktopAnalytics::defaultPath(SettingsStore::defaultPath())
                     : std::filesystem::path(file);
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec)) {
        std::printf("no events recorded (no file %s)\n", path.c_str());
        return 0;
    }
    std::string error;
    const auto events = DesktopAnalytics::read(path, count, error);
    // No result means the read failed, unlike an empty list, which is reported at the end with
    // status 0.
    if (!events) {
        std::fprintf(stderr, "pimpo analytics: %s\n", error.c_str());
        return 1;
    }
    for (const AnalyticsEvent& e : *events)
        std::printf("%lld\t%s\t%s\t%s\n", static_cast<long long>(e.seq), e.localTime.c_str(),
                    e.session.c_str(), e.name.c_str());
    if (events->empty()) std::printf("no events recorded\n");
    return 0;
}

}  // namespace pimpo
