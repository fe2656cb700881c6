#pragma once
// DesktopAnalytics: usage events appended to the table `events` (seq, name, local_time
// "YYYY-MM-DD HH:MM:SS", session) of a local SQLite file, by a worker thread in batches, so a
// frame never waits for the disk. The session id is new for every run. A file that cannot be
// opened or written gives one log line; the game goes on and the events of this run are dropped.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/analytics/AnalyticsService.h"
#include "platform/device/Device.h"

namespace pimpo {

class Log;

struct AnalyticsEvent {
    std::int64_t seq = 0;
    std::string name;
    std::string localTime;
    std::string session;
};

class DesktopAnalytics final : public AnalyticsService {
public:
    // `device` (for the local time) and `log` must outlive the service.
    DesktopAnalytics(std::filesystem::path file, const Device& device, const Log* log);
    // Writes what is queued first.
    ~DesktopAnalytics() override;
    DesktopAnalytics(const DesktopAnalytics&) = delete;
    DesktopAnalytics& operator=(const DesktopAnalytics&) = delete;

    void send(const std::string& name) override;
    void poll() override;
    // Waits until every event sent so far is in the file (or refused), then polls.
    void flush();
    const std::string& session() const { return session_; }

    // analytics.db beside the settings file.
    static std::filesystem::path defaultPath(const std::filesystem::path& settingsFile);
    // The last `last` events of the file (all when 0), oldest first; an error text otherwise.
    static std::optional<std::vector<AnalyticsEvent>> read(const std::filesystem::path& file,
                                                           int last, std::string& error);

private:
    struct Pending {
        std::string name;
        std::string localTime;
    };
    void work();
    std::string write(std::vector<Pending>& batch);

    std::filesystem::path file_;
    const Device& device_;
    const Log* log_;
    std::string session_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<Pending> queue_;
    std::vector<std::string> problems_;
    bool busy_ = false;
    bool stopping_ = false;
    bool failed_ = false;  // the file refused: later events are dropped, the game goes on
    bool reported_ = false;
    void* db_ = nullptr;  // sqlite3*, owned by the worker
    std::thread worker_;
};

}  // namespace pimpo
