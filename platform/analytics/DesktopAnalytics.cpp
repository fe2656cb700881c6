/*
 * Queues events on the caller's thread and writes them to SQLite on a worker thread. send fills
 * the queue, work takes it whole and hands it to write, and a failure travels back through
 * problems_ to poll, which logs it. mutex_ guards the queue, the problem list and the flags busy_,
 * stopping_ and failed_; the database handle belongs to the worker until the destructor has joined
 * it.
 */
#include "platform/analytics/DesktopAnalytics.h"

#include <sqlite3.h>

#include <cstdio>
#include <random>

#include "platform/core/Log.h"
#include "platform/notify/NotificationService.h"

namespace pimpo {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events (seq INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT "
    "NULL, local_time TEXT NOT NULL, session TEXT NOT NULL)";

std::string newSession() {
    std::random_device random;
    char text[20];
    std::snprintf(text, sizeof text, "%08x%08x", random(), random());
    return text;
}

// SQLite's message describes the latest call on the handle, so callers build this text before they
// roll back or close. A null handle means none could be allocated.
std::string sqliteError(sqlite3* db, const std::string& what) {
    return what + ": " + (db != nullptr ? sqlite3_errmsg(db) : "out of memory");
}

}  // namespace

// The thread starts inside the initialiser list and uses the other members at once, so worker_
// must stay the last field declared.
DesktopAnalytics::DesktopAnalytics(std::filesystem::path file, const Device& device, const Log* log)
    : file_(std::move(file)), device_(device), log_(log), session_(newSession()), worker_([this] {
          work();
      }) {}

// The flag is set under the lock so the worker cannot miss it between its test and its sleep. join
// returns once the queue is drained; only then may this thread close the handle.
DesktopAnalytics::~DesktopAnalytics() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
    if (db_ != nullptr) sqlite3_close(static_cast<sqlite3*>(db_));
}

std::filesystem::path DesktopAnalytics::defaultPath(const std::filesystem::path& settingsFile) {
    if (settingsFile.empty()) return {};
    return settingsFile.parent_path() / "analytics.db";
}

void DesktopAnalytics::send(const std::string& name) {
    // Stamped before queueing, so the time is that of the call and not of the later write.
    Pending event{name, formatDateTime(device_.now())};
    bool first = false;
    {
        std::lock_guard lock(mutex_);
        if (failed_) return;
        first = queue_.empty();
        queue_.push_back(std::move(event));
    }
    // The worker sleeps only on an empty queue: one wake-up per batch is enough.
    if (first) wake_.notify_all();
}

void DesktopAnalytics::poll() {
    std::vector<std::string> problems;
    {
        std::lock_guard lock(mutex_);
        problems.swap(problems_);
    }
    for (const std::string& p : problems) {
        if (reported_ || log_ == nullptr) break;
        reported_ = true;
        log_->debug("analytics: " + p + "; events are not recorded in this run");
    }
}

void DesktopAnalytics::flush() {
    {
        std::unique_lock lock(mutex_);
        // The worker empties the queue before it writes, so an empty queue alone does not mean the
        // batch has been dealt with.
        idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
    }
    poll();
}

void DesktopAnalytics::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // An empty queue here means stopping_ ended the wait; events still queued at shutdown are
        // written first.
        if (queue_.empty()) return;
        std::vector<Pending> batch;
        batch.swap(queue_);
        busy_ = true;
        lock.unlock();
        std::string problem = write(batch);
        lock.lock();
        busy_ = false;
        if (!problem.empty()) {
            // Events queued during the failed write are dropped too, and the empty queue lets
            // flush return.
            failed_ = true;
            queue_.clear();
            problems_.push_back(std::move(problem));
        }
        if (queue_.empty()) idle_.notify_all();
    }
}

std::string DesktopAnalytics::write(std::vector<Pending>& batch) {
    auto* db = static_cast<sqlite3*>(db_);
    if (db == nullptr) {
        std::error_code ec;
        std::filesystem::create_directories(file_.parent_path(), ec);
        if (sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK) {
            std::string e = sqliteError(db, "cannot open " + file_.string());
            // SQLite usually hands back a handle even when opening fails, and it must be closed.
            sqlite3_close(db);
            return e;
        }
        sqlite3_busy_timeout(db, 2000);
        if (sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
            std::string e = sqliteError(db, "cannot use " + file_.string());
            sqlite3_close(db);
            return e;
        }
        // Stored only once the table exists, so later batches can go straight to inserting.
        db_ = db;
    }
    sqlite3_stmt* insert = nullptr;
    // One transaction holds the batch: all its events are stored, or none.
    if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "INSERT INTO events (name, local_time, session) VALUES (?, ?, ?)",
                           -1, &insert, nullptr) != SQLITE_OK) {
        std::string e = sqliteError(db, "cannot write " + file_.string());
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return e;
    }
    std::string problem;
    for (const Pending& p : batch) {
        sqlite3_bind_text(insert, 1, p.name.data(), int(p.name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, p.localTime.data(), int(p.localTime.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, session_.data(), int(session_.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(insert) != SQLITE_DONE) {
            problem = sqliteError(db, "cannot write " + file_.string());
            break;
        }
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    if (problem.empty() && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        problem = sqliteError(db, "cannot write " + file_.string());
    // A failed COMMIT can leave the transaction open, so this covers it as well.
    if (!problem.empty()) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return problem;
}

// Read-only opening means a missing file is an error and is not created. Pass `error` in empty:
// any text in it at the end counts as a failure.
std::optional<std::vector<AnalyticsEvent>> DesktopAnalytics::read(const std::filesystem::path& file,
                                                                  int last, std::string& error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        error = sqliteError(db, "cannot open " + file.string());
        sqlite3_close(db);
        return std::nullopt;
    }
    // With `last` 2 and seq 1 to 5, the inner query picks 5 and 4 and the outer one returns 4, 5.
    // Zero or a negative number reads everything.
    const char* sql =
        last > 0 ? "SELECT seq, name, local_time, session FROM (SELECT * FROM events ORDER BY seq "
                   "DESC LIMIT ?) ORDER BY seq"
                 : "SELECT seq, name, local_time, session FROM events ORDER BY seq";
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &select, nullptr) != SQLITE_OK) {
        error = sqliteError(db, "cannot read " + file.string());
        sqlite3_close(db);
        return std::nullopt;
    }
    if (last > 0) sqlite3_bind_int(select, 1, last);
    std::vector<AnalyticsEvent> out;
    auto text = [&](int column) {
        const auto* t = sqlite3_column_text(select, column);
        return t != nullptr ? std::string(reinterpret_cast<const char*>(t),
                                          size_t(sqlite3_column_bytes(select, column)))
                            : std::string();
    };
    int rc = 0;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW)
        out.push_back({sqlite3_column_int64(select, 0), text(1), text(2), text(3)});
    if (rc != SQLITE_DONE) error = sqliteError(db, "cannot read " + file.string());
    sqlite3_finalize(select);
    sqlite3_close(db);
    if (!error.empty()) return std::nullopt;
    return out;
}

}  // namespace pimpo
