#include "platform/io/SettingsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>
#include <type_traits>
#include <utility>

namespace pimpo {

namespace {

// Marks the file as ours in the SQLite header ("PMPO"), so a foreign database is never mistaken
// for settings.
constexpr int kApplicationId = 0x504D504F;
constexpr int kSchemaVersion = 1;
// The value column has no declared type, so SQLite keeps each value's own storage class
// (INTEGER or TEXT); that is what tells an int from a string.
constexpr std::string_view kCreateTable =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
// Another instance of the game holding the write lock: wait this long (ms) before giving up on a
// write and keeping it in the cache only.
constexpr int kBusyTimeoutMs = 250;

// SQLite binds a null pointer as NULL, and an empty std::string_view may carry one.
const char* bytesOf(std::string_view s) {
    return s.data() != nullptr ? s.data() : "";
}

// Appends rather than `"\"" + p.string()`, which g++ 12 at -O2 flags with a false -Wrestrict.
std::string quoted(const std::filesystem::path& p) {
    std::string text = "\"";
    text += p.native();
    text += '"';
    return text;
}

std::string localTimestamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
    return text;
}

constexpr std::string_view kSidecars[] = {"-wal", "-shm", "-journal"};

// A path as the path of a "file:" URI: '%', '?' and '#' escaped.
std::string uriPath(const std::filesystem::path& p) {
    std::string out;
    for (char c : std::filesystem::absolute(p).string()) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            out += '%';
            out += kHex[(unsigned char)c >> 4];
            out += kHex[(unsigned char)c & 15];
        } else {
            out += c;
        }
    }
    return out;
}

std::filesystem::path withSuffix(const std::filesystem::path& p, std::string_view suffix) {
    std::filesystem::path result = p;
    result += std::string(suffix);
    return result;
}

bool pathExists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

// Renames `file` and its SQLite side files to a fresh "<file>.damaged-<time>[-N]" name.
// Returns the new name of the main file, or an empty path with `error` set.
std::filesystem::path setAside(const std::filesystem::path& file, std::string& error) {
    const std::string stem = file.string() + ".damaged-" + localTimestamp();
    std::filesystem::path target;
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path candidate = n == 1 ? stem : stem + "-" + std::to_string(n);
        bool taken = pathExists(candidate);
        for (std::string_view s : kSidecars) taken = taken || pathExists(withSuffix(candidate, s));
        if (!taken) {
            target = std::move(candidate);
            break;
        }
    }
    if (target.empty()) {
        error = "no free name to move it to";
        return {};
    }
    std::error_code ec;
    std::filesystem::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    // Side files follow the main file, so the set-aside copy stays openable as it was, and a
    // stale WAL is never replayed into the new store.
    for (std::string_view s : kSidecars) {
        const std::filesystem::path side = withSuffix(file, s);
        if (!pathExists(side)) continue;
        std::filesystem::rename(side, withSuffix(target, s), ec);
        if (ec) {
            error = "moved to " + quoted(target) + " but " + quoted(side) +
                    " could not be: " + ec.message();
            return {};
        }
    }
    return target;
}

}  // namespace

namespace {

constexpr std::uint64_t kOccupied = std::uint64_t{1} << 63;  // above any bit a mask keeps
constexpr std::size_t kMinSlots = 16;

std::uint64_t load64(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

std::uint64_t load32(const char* p) {
    std::uint32_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

std::uint64_t absorb(std::uint64_t h, std::uint64_t word) {
    h = (h ^ word) * 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 29);
}

// The MurmurHash3 finalizer: spreads every input bit over the low bits the table mask keeps.
std::uint64_t finish(std::uint64_t h) {
    h = (h ^ (h >> 33)) * 0xFF51AFD7ED558CCDull;
    h = (h ^ (h >> 33)) * 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 33);
}

}  // namespace

// Scripts read several keys per entity per frame, so the hash takes eight bytes a step and calls
// nothing (std::hash<std::string_view> goes through an out-of-line byte hash: a hot read of a
// 22-byte key cost ~17 ns with it, ~12 ns with this; a miss ~27 ns against ~8 ns). Keys come
// from the game itself, so hash flooding is not a concern.
std::uint64_t SettingsStore::Cache::hashOf(std::string_view key) noexcept {
    const char* p = key.data();
    std::size_t n = key.size();
    std::uint64_t h = 0x243F6A8885A308D3ull ^ n;
    if (n >= 8) {
        for (; n > 8; p += 8, n -= 8) h = absorb(h, load64(p));
        return finish(absorb(h, load64(p + n - 8))) | kOccupied;  // the last load may overlap
    }
    std::uint64_t tail = 0;
    if (n >= 4) {
        tail = load32(p) | load32(p + n - 4) << 32;
    } else if (n > 0) {
        const auto byte = [p](std::size_t i) {
            return std::uint64_t{static_cast<unsigned char>(p[i])};
        };
        tail = byte(0) | byte(n / 2) << 8 | byte(n - 1) << 16;
    }
    return finish(absorb(h, tail)) | kOccupied;
}

SettingsStore::Cache::Cache() : slots_(kMinSlots), mask_(kMinSlots - 1) {}

std::size_t SettingsStore::Cache::probe(std::string_view key, std::uint64_t hash) const {
    std::size_t i = hash & mask_;
    while (slots_[i].hash != 0 && !(slots_[i].hash == hash && slots_[i].key == key)) {
        i = (i + 1) & mask_;
    }
    return i;
}

const SettingsStore::Entry* SettingsStore::Cache::find(std::string_view key) const {
    const Slot& slot = slots_[probe(key, hashOf(key))];
    return slot.hash != 0 ? &slot.entry : nullptr;
}

SettingsStore::Entry* SettingsStore::Cache::find(std::string_view key) {
    return const_cast<Entry*>(std::as_const(*this).find(key));
}

SettingsStore::Entry& SettingsStore::Cache::findOrAdd(std::string_view key) {
    const std::uint64_t hash = hashOf(key);
    std::size_t i = probe(key, hash);
    if (slots_[i].hash != 0) return slots_[i].entry;
    if (2 * (size_ + 1) > slots_.size()) {
        grow();
        i = probe(key, hash);
    }
    Slot& slot = slots_[i];
    slot.hash = hash;
    slot.key = key;
    ++size_;
    return slot.entry;
}

void SettingsStore::Cache::grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    mask_ = slots_.size() - 1;
    for (Slot& slot : old) {
        if (slot.hash == 0) continue;
        std::size_t i = slot.hash & mask_;
        while (slots_[i].hash != 0) i = (i + 1) & mask_;
        slots_[i] = std::move(slot);
    }
}

void SettingsStore::Cache::erase(std::string_view key) {
    std::size_t hole = probe(key, hashOf(key));
    if (slots_[hole].hash == 0) return;
    for (std::size_t j = (hole + 1) & mask_; slots_[j].hash != 0; j = (j + 1) & mask_) {
        // The entry at j may move back into the hole only if its home slot is not in (hole, j]:
        // otherwise a probe from its home would no longer reach it.
        const std::size_t home = slots_[j].hash & mask_;
        if (((j - home) & mask_) >= ((j - hole) & mask_)) {
            slots_[hole] = std::move(slots_[j]);
            hole = j;
        }
    }
    slots_[hole] = Slot{};
    --size_;
}

void SettingsStore::Cache::clear() {
    for (Slot& slot : slots_) slot = Slot{};
    size_ = 0;
}

void SettingsStore::DbCloser::operator()(sqlite3* db) const noexcept {
    sqlite3_close_v2(db);
}

void SettingsStore::StmtFinalizer::operator()(sqlite3_stmt* stmt) const noexcept {
    sqlite3_finalize(stmt);
}

struct SettingsStore::Opened {
    enum class Status { Ok, Damaged, Unusable } status = Status::Ok;
    std::string cause;  // why the file was damaged or unusable
    bool readOnly = false;  // read, but writes stay in the cache
    std::string note;       // Ok: what was skipped or why writes are not kept, for the warning
    Db db;
    Stmt upsert;
    Stmt deleteOne;
    Stmt deleteEvery;
    Cache cache;

    static Opened failure(Status status, std::string cause) {
        Opened result;
        result.status = status;
        result.cause = std::move(cause);
        return result;
    }
};

SettingsStore::Opened SettingsStore::openDatabase(const std::string& location, bool immutable) {
    using Status = Opened::Status;
    sqlite3* raw = nullptr;
    const int flags = immutable ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX
                                : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int openRc = sqlite3_open_v2(location.c_str(), &raw, flags, nullptr);
    Db db(raw);  // sqlite3_open_v2 hands out a handle even when it fails
    if (openRc != SQLITE_OK) {
        return Opened::failure(Status::Unusable,
                               db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(openRc));
    }
    // Nothing may write to the file before it has been checked: a WAL checkpoint on close would
    // alter a file that is about to be set aside.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    // A file that can be read but not written is still the child's progress: its values are
    // used, and changes stay in the cache.
    const bool readOnly = sqlite3_db_readonly(db.get(), "main") == 1;

    auto fail = [&db](int rc) {
        const int primary = rc & 0xff;
        std::string message = sqlite3_errmsg(db.get());
        if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT) {
            return Opened::failure(Status::Damaged, std::move(message));
        }
        return Opened::failure(Status::Unusable, std::move(message));
    };
    auto prepare = [&db](std::string_view sql, Stmt& out) {
        sqlite3_stmt* stmt = nullptr;
        const int rc = sqlite3_prepare_v3(db.get(), sql.data(), static_cast<int>(sql.size()),
                                          SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
        out.reset(stmt);
        return rc;
    };
    // Runs a statement that yields at most one row and returns that row's first column as text.
    auto single = [&prepare](std::string_view sql, std::string& text) {
        Stmt stmt;
        int rc = prepare(sql, stmt);
        if (rc != SQLITE_OK) return rc;
        rc = sqlite3_step(stmt.get());
        if (rc == SQLITE_ROW) {
            const auto* value = sqlite3_column_text(stmt.get(), 0);
            text = value != nullptr ? reinterpret_cast<const char*>(value) : "";
            rc = sqlite3_step(stmt.get());
        }
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    };

    std::string text;
    if (int rc = single("PRAGMA quick_check(1)", text); rc != SQLITE_OK) return fail(rc);
    if (text != "ok") {
        for (char& c : text) c = c == '\n' ? ' ' : c;
        return Opened::failure(Status::Damaged, "integrity check failed: " + text);
    }
    if (int rc = single("PRAGMA application_id", text); rc != SQLITE_OK) return fail(rc);
    const int applicationId = std::atoi(text.c_str());
    if (int rc = single("PRAGMA user_version", text); rc != SQLITE_OK) return fail(rc);
    const int schemaVersion = std::atoi(text.c_str());

    bool fresh = false;
    {
        Stmt schema;
        if (int rc = prepare("SELECT type, name, sql FROM sqlite_schema", schema); rc != SQLITE_OK)
            return fail(rc);
        int objects = 0;
        bool table = false;  // ours, as created
        int rc;
        while ((rc = sqlite3_step(schema.get())) == SQLITE_ROW) {
            ++objects;
            auto column = [&schema](int i) {
                const auto* v = sqlite3_column_text(schema.get(), i);
                return std::string_view(v != nullptr ? reinterpret_cast<const char*>(v) : "");
            };
            // Other objects (an index someone added) do not stop the rows being read.
            table = table || (column(0) == "table" && column(1) == "settings" &&
                              column(2) == kCreateTable);
        }
        if (rc != SQLITE_DONE) return fail(rc);
        fresh = objects == 0 && schemaVersion == 0 &&
                (applicationId == 0 || applicationId == kApplicationId);
        if (!fresh && !(table && applicationId == kApplicationId &&
                        schemaVersion == kSchemaVersion)) {
            return Opened::failure(Status::Damaged,
                                   "it is an SQLite database, but not a Pimpo settings file");
        }
    }

    Opened opened;
    opened.readOnly = readOnly;
    if (readOnly && fresh) return opened;  // nothing stored, nothing can be
    // WAL with synchronous=NORMAL: a commit is in the log file (the operating system's cache)
    // when it returns, with no fsync on the frame thread, so it survives a killed process. The
    // Syncer's checkpoints fsync the log within kSyncDelay of a write, so a power cut loses at
    // most the last second; the log's checksums keep a torn tail from corrupting the file. The
    // frame's connection never checkpoints itself. (":memory:" reports journal mode "memory".)
    if (!readOnly) {
        if (int rc = single("PRAGMA journal_mode=WAL", text); rc != SQLITE_OK) return fail(rc);
        if (int rc = single("PRAGMA synchronous=NORMAL", text); rc != SQLITE_OK) return fail(rc);
        if (int rc = single("PRAGMA wal_autocheckpoint=0", text); rc != SQLITE_OK) return fail(rc);
    }
    if (fresh) {
        const std::string create =
            "BEGIN; PRAGMA application_id=" + std::to_string(kApplicationId) +
            "; PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; " +
            std::string(kCreateTable) + "; COMMIT;";
        if (int rc = sqlite3_exec(db.get(), create.c_str(), nullptr, nullptr, nullptr);
            rc != SQLITE_OK) {
            return fail(rc);
        }
    }

    {
        Stmt load;
        if (int rc = prepare("SELECT key, value FROM settings ORDER BY key", load); rc != SQLITE_OK)
            return fail(rc);
        int rc;
        // A row the game cannot hold is skipped (and named in the warning); every other row
        // keeps its value. The row stays in the file until the game writes that key.
        int skipped = 0;
        std::string skippedText;
        auto skip = [&](const std::string& key, const char* why) {
            if (++skipped <= 3) skippedText += (skipped > 1 ? ", \"" : "\"") + key + "\" (" + why + ")";
        };
        while ((rc = sqlite3_step(load.get())) == SQLITE_ROW) {
            const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(load.get(), 0));
            std::string key(keyText != nullptr ? keyText : "",
                            static_cast<std::size_t>(sqlite3_column_bytes(load.get(), 0)));
            Entry entry;
            bool good = true;
            switch (sqlite3_column_type(load.get(), 1)) {
                case SQLITE_INTEGER: {
                    const sqlite3_int64 v = sqlite3_column_int64(load.get(), 1);
                    if (v < INT_MIN || v > INT_MAX) {
                        skip(key, "an integer outside 32 bits");
                        good = false;
                        break;
                    }
                    entry.number = static_cast<int>(v);
                    break;
                }
                case SQLITE_TEXT: {
                    const auto* v =
                        reinterpret_cast<const char*>(sqlite3_column_text(load.get(), 1));
                    entry.text = std::make_unique<std::string>(
                        v != nullptr ? v : "",
                        static_cast<std::size_t>(sqlite3_column_bytes(load.get(), 1)));
                    break;
                }
                case SQLITE_BLOB:
                    skip(key, "a BLOB");
                    good = false;
                    break;
                default:
                    skip(key, "neither an integer nor a string");
                    good = false;
                    break;
            }
            if (good) opened.cache.findOrAdd(key) = std::move(entry);  // keys are unique in the file
        }
        if (rc != SQLITE_DONE) return fail(rc);
        if (skipped > 0) {
            opened.note = std::to_string(skipped) + (skipped == 1 ? " row was" : " rows were") +
                          " skipped: " + skippedText + (skipped > 3 ? ", ..." : "");
        }
    }
    if (readOnly) return opened;  // the connection closes; writes stay in the cache

    if (int rc = prepare("INSERT INTO settings (key, value) VALUES (?1, ?2) "
                         "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                         opened.upsert);
        rc != SQLITE_OK) {
        return fail(rc);
    }
    if (int rc = prepare("DELETE FROM settings WHERE key = ?1", opened.deleteOne); rc != SQLITE_OK)
        return fail(rc);
    if (int rc = prepare("DELETE FROM settings", opened.deleteEvery); rc != SQLITE_OK)
        return fail(rc);

    // The file is ours and sound: let a clean close fold the WAL back into it.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    opened.db = std::move(db);
    return opened;
}

SettingsStore::SettingsStore(std::filesystem::path file, Opened opened)
    : file_(std::move(file)),
      db_(std::move(opened.db)),
      upsert_(std::move(opened.upsert)),
      deleteOne_(std::move(opened.deleteOne)),
      deleteEvery_(std::move(opened.deleteEvery)),
      cache_(std::move(opened.cache)) {
    if (db_ && !file_.empty()) syncer_ = std::make_unique<Syncer>(file_);
}

// The syncer goes first: its last checkpoint runs before the frame connection closes (and folds
// the log into the file).
SettingsStore::~SettingsStore() {
    syncer_.reset();
}

// Makes the frame's writes power-safe off the frame thread: half a second after a write it
// fdatasyncs the write-ahead log (every committed transaction in it is then on the disk), and now
// and then folds the log into the main file with a PASSIVE checkpoint on its own connection,
// which syncs both. A checkpoint makes a frame's write wait a few milliseconds for SQLite's locks
// while it runs, so it runs rarely; the fdatasync alone makes no write wait.
class SettingsStore::Syncer {
  public:
    explicit Syncer(const std::filesystem::path& file) : wal_(file.string() + "-wal") {
        sqlite3* raw = nullptr;
        if (sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                            nullptr) == SQLITE_OK) {
            db_.reset(raw);
            sqlite3_exec(raw, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
            thread_ = std::thread([this] { run(); });
        } else if (raw != nullptr) {
            sqlite3_close_v2(raw);
        }
    }
    ~Syncer() {
        if (thread_.joinable()) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                stop_ = true;
            }
            wake_.notify_one();
            thread_.join();
        }
        if (walFd_ >= 0) ::close(walFd_);
    }
    // After each write on the frame thread; cheap when a sync is already due.
    void wrote() {
        if (!thread_.joinable()) return;
        std::lock_guard<std::mutex> lock(mutex_);
        if (dirty_) return;
        dirty_ = true;
        wake_.notify_one();
    }

  private:
    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return dirty_ || stop_; });
            if (!stop_) wake_.wait_for(lock, kSyncDelay, [this] { return stop_; });
            const bool due = dirty_;
            dirty_ = false;
            lock.unlock();
            if (due) sync();
            lock.lock();
            if (stop_ && !dirty_) return;
        }
    }

    void sync() {
        // The log exists once the frame connection has written; it lives as long as that
        // connection, so the descriptor stays valid.
        if (walFd_ < 0) walFd_ = ::open(wal_.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        const bool big = walFd_ >= 0 && ::fstat(walFd_, &st) == 0 && st.st_size > kCheckpointBytes;
        if (walFd_ < 0 || big || ++syncs_ % kSyncsPerCheckpoint == 0) {
            // A PASSIVE checkpoint syncs the log before it copies, and the main file after.
            sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                      nullptr);
        } else {
            ::fdatasync(walFd_);
        }
    }

    // Writes in this window share one sync; with the sync's own time it stays within a second.
    static constexpr std::chrono::milliseconds kSyncDelay{500};
    static constexpr int kSyncsPerCheckpoint = 64;     // about once in half a minute of writing
    static constexpr off_t kCheckpointBytes = 4 << 20;  // or when the log outgrows this
    const std::string wal_;
    Db db_;
    int walFd_ = -1;
    int syncs_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool dirty_ = false;
    bool stop_ = false;
};

SettingsStore::OpenResult SettingsStore::memoryFallback(std::string warning) {
    Opened opened = openDatabase(":memory:");
    // Should even ":memory:" fail, the store still works as a bare cache.
    if (opened.status != Opened::Status::Ok) opened = Opened{};
    return {std::unique_ptr<SettingsStore>(new SettingsStore({}, std::move(opened))),
            std::move(warning)};
}

std::unique_ptr<SettingsStore> SettingsStore::inMemory() {
    return memoryFallback({}).store;
}

SettingsStore::OpenResult SettingsStore::open(const std::filesystem::path& file) {
    constexpr std::string_view notKept = "; settings will not be kept after the game closes.";
    if (file.empty()) {
        return memoryFallback("No place to keep settings is known" + std::string(notKept));
    }
    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            return memoryFallback("Cannot create the settings folder " +
                                  quoted(file.parent_path()) + " (" + ec.message() + ")" +
                                  std::string(notKept));
        }
    }

    Opened opened = openDatabase(file.string());
    if (opened.status == Opened::Status::Unusable && pathExists(file)) {
        // A read-only file in WAL mode whose side files cannot be made: read it as it stands.
        Opened frozen = openDatabase("file:" + uriPath(file) + "?immutable=1", true);
        if (frozen.status == Opened::Status::Ok) opened = std::move(frozen), opened.readOnly = true;
    }
    if (opened.status == Opened::Status::Ok) {
        std::string warning;
        if (opened.readOnly) {
            warning = "The settings file " + quoted(file) +
                      " cannot be written: its settings are used, and changes are kept only until "
                      "the game closes.";
        }
        if (!opened.note.empty()) {
            warning += std::string(warning.empty() ? "" : " ") + "In the settings file " +
                       quoted(file) + ", " + opened.note + ".";
        }
        return {std::unique_ptr<SettingsStore>(new SettingsStore(file, std::move(opened))),
                std::move(warning)};
    }
    if (opened.status == Opened::Status::Unusable) {
        return memoryFallback("Cannot use the settings file " + quoted(file) + " (" + opened.cause +
                              ")" + std::string(notKept));
    }

    std::string error;
    const std::filesystem::path aside = setAside(file, error);
    if (aside.empty()) {
        return memoryFallback("The settings file " + quoted(file) + " is damaged (" + opened.cause +
                              ") and could not be moved aside (" + error +
                              "); it was left as it is" + std::string(notKept));
    }
    Opened fresh = openDatabase(file.string());
    if (fresh.status != Opened::Status::Ok) {
        return memoryFallback("The settings file " + quoted(file) + " was damaged (" +
                              opened.cause + ") and was moved to " + quoted(aside) +
                              ", but a new one could not be created (" + fresh.cause + ")" +
                              std::string(notKept));
    }
    return {std::unique_ptr<SettingsStore>(new SettingsStore(file, std::move(fresh))),
            "The settings file " + quoted(file) + " was damaged (" + opened.cause +
                "); it was moved to " + quoted(aside) +
                " and the game starts with empty settings."};
}

std::filesystem::path SettingsStore::defaultPath() {
    return defaultPath([](const char* name) { return std::getenv(name); });
}

std::filesystem::path SettingsStore::defaultPath(const EnvLookup& getenv) {
    const std::filesystem::path tail = std::filesystem::path("pimpo") / "settings.db";
    if (const char* xdg = getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / tail;
    }
    if (const char* home = getenv("HOME"); home != nullptr && home[0] != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / tail;
    }
    return {};
}

int SettingsStore::readInt(std::string_view key) const {
    if (readObserver_) readObserver_(key, false);
    const Entry* entry = cache_.find(key);
    return entry != nullptr ? entry->number : 0;
}

const std::string& SettingsStore::readString(std::string_view key) const {
    if (readObserver_) readObserver_(key, true);
    const Entry* entry = cache_.find(key);
    return entry != nullptr && entry->text ? *entry->text : empty_;
}

bool SettingsStore::contains(std::string_view key) const {
    return cache_.find(key) != nullptr;
}

namespace {

int bindValue(sqlite3_stmt* stmt, int value) {
    return sqlite3_bind_int(stmt, 2, value);
}

int bindValue(sqlite3_stmt* stmt, std::string_view value) {
    return sqlite3_bind_text64(stmt, 2, bytesOf(value), value.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int bindKey(sqlite3_stmt* stmt, std::string_view key) {
    return sqlite3_bind_text64(stmt, 1, bytesOf(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

}  // namespace

bool SettingsStore::execute(sqlite3_stmt* stmt, int bindRc, std::string_view action,
                            std::string_view key) {
    const int rc = bindRc == SQLITE_OK ? sqlite3_step(stmt) : bindRc;
    const std::string message =
        rc == SQLITE_DONE
            ? std::string()
            : std::string(bindRc == SQLITE_OK ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(bindRc));
    // Bindings are SQLITE_STATIC and point into the caller's key and value: drop them now.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc == SQLITE_DONE) return true;
    if (warningHandler_) {
        std::string text = "Could not " + std::string(action);
        if (!key.empty()) text += " \"" + std::string(key) + "\"";
        warningHandler_(text + " in the settings file " + quoted(file_) + " (" + message +
                        "); the game keeps the change until it closes.");
    }
    return false;
}

template <typename Value>
void SettingsStore::write(std::string_view key, Value value, SettingsChange change) {
    constexpr bool isInt = std::is_same_v<Value, int>;
    bool unchanged = false;
    if (const Entry* current = cache_.find(key); current != nullptr && current->persisted) {
        if constexpr (isInt) {
            unchanged = !current->text && current->number == value;
        } else {
            unchanged = current->text && *current->text == value;
        }
    }
    // Skipping unchanged values spares an fsync when a script rewrites the same value every frame.
    bool persisted = unchanged;
    if (!unchanged && db_) {
        int rc = bindKey(upsert_.get(), key);
        if (rc == SQLITE_OK) rc = bindValue(upsert_.get(), value);
        persisted = execute(upsert_.get(), rc, "save", key);
        if (persisted && syncer_) syncer_->wrote();
    }
    // Looked up again: the warning handler may have written other keys and moved the entry.
    Entry& entry = cache_.findOrAdd(key);
    if constexpr (isInt) {
        entry.text.reset();
        entry.number = value;
    } else if (entry.text) {
        *entry.text = value;  // keeps the node, and its buffer when it is large enough
    } else {
        entry.text = std::make_unique<std::string>(value);
        entry.number = 0;
    }
    entry.persisted = persisted;
    change.persisted = persisted;
    notify(std::move(change));
}

void SettingsStore::writeInt(std::string_view key, int value) {
    write(key, value, {SettingsChange::Kind::WriteInt, std::string(key), value, {}});
}

void SettingsStore::writeString(std::string_view key, std::string_view value) {
    write(key, value, {SettingsChange::Kind::WriteString, std::string(key), 0, std::string(value)});
}

void SettingsStore::deleteKey(std::string_view key) {
    cache_.erase(key);
    bool persisted = false;
    if (db_) {
        persisted = execute(deleteOne_.get(), bindKey(deleteOne_.get(), key), "delete", key);
        if (persisted && syncer_) syncer_->wrote();
    }
    notify({SettingsChange::Kind::Delete, std::string(key), 0, {}, persisted});
}

void SettingsStore::deleteAll() {
    cache_.clear();
    const bool persisted = db_ && execute(deleteEvery_.get(), SQLITE_OK, "delete all settings", {});
    if (persisted && syncer_) syncer_->wrote();
    notify({SettingsChange::Kind::DeleteAll, {}, 0, {}, persisted});
}

void SettingsStore::setObserver(Observer observer) {
    observer_ = std::move(observer);
}

void SettingsStore::setWarningHandler(WarningHandler handler) {
    warningHandler_ = std::move(handler);
}

void SettingsStore::notify(SettingsChange change) {
    if (observer_) observer_(change);
}

}  // namespace pimpo
