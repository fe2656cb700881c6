#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace pimpo {

// One mutation of the store, as reported to the observer.
struct SettingsChange {
    enum class Kind { WriteInt, WriteString, Delete, DeleteAll } kind;
    std::string key;          // empty for DeleteAll
    int intValue = 0;         // WriteInt only
    std::string stringValue;  // WriteString only
    // False when the change reached the cache but not the file (disk full, read-only, locked);
    // the running game still sees it, a restart will not.
    bool persisted = true;
};

// The game's persistent state: integers and strings by key, backed by one SQLite file.
//
// Keys are case-sensitive byte strings in one namespace: a key holds either an int or a string,
// and writing one kind replaces the other. Reads are served from a cache loaded at open and never
// touch the file. Each write or delete is its own committed transaction, and a frame never waits
// for the disk (docs/settings.md):
//  - once the call returns, the change survives the process being killed (kill -9);
//  - a power cut loses at most the changes of the last second (a background thread fsyncs the
//    log within half a second of a write), and never corrupts the file;
//  - a clean close (the destructor) leaves every change on the disk.
//
// A file that can be read but not written is read; its values are used and changes stay in the
// cache (one warning at open). Rows the game cannot hold (a BLOB, an integer beyond 32 bits) are
// skipped and named in the warning; the rest are kept. Only a file SQLite cannot read, or one that
// is not ours, is set aside.
//
// A write the file refuses at run time is kept in the cache, reported to the warning handler as
// text and to the observer with `persisted == false`; the next write of the same key tries the
// file again.
//
// Not thread-safe: one thread owns a store.
class SettingsStore {
  public:
    struct OpenResult {
        std::unique_ptr<SettingsStore> store;  // never null
        // Non-empty, human-readable, when a damaged file was set aside or the file could not be
        // used (the store then lives in memory only).
        std::string warning;
    };

    using Observer = std::function<void(const SettingsChange&)>;
    using WarningHandler = std::function<void(const std::string&)>;
    using ReadObserver = std::function<void(std::string_view key, bool asString)>;
    using EnvLookup = std::function<const char*(const char*)>;

    // Opens or creates `file`, creating parent directories as needed. A damaged file (not a
    // database, corrupt, or a schema that is not ours) is renamed to
    // "<file>.damaged-YYYYMMDD-HHMMSS" (with its -wal/-shm/-journal beside it) and a new empty
    // store is created at `file`.
    static OpenResult open(const std::filesystem::path& file);
    // A store backed by an SQLite ":memory:" database; nothing outlives the object.
    static std::unique_ptr<SettingsStore> inMemory();
    // $XDG_DATA_HOME/pimpo/settings.db, else $HOME/.local/share/pimpo/settings.db. A relative
    // XDG_DATA_HOME is ignored. Empty when neither is known.
    static std::filesystem::path defaultPath();
    static std::filesystem::path defaultPath(const EnvLookup& getenv);

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;
    ~SettingsStore();

    int readInt(std::string_view key) const;  // missing or a string -> 0
    // Missing or an int -> empty. The reference stays valid until the key is next written or
    // deleted, or the store is cleared or destroyed; writing or deleting other keys leaves it
    // alone.
    const std::string& readString(std::string_view key) const;
    bool contains(std::string_view key) const;

    void writeInt(std::string_view key, int value);
    void writeString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);
    void deleteAll();

    // Called after every write and delete, including ones that change nothing.
    void setObserver(Observer observer);
    // Called with a readable message when a change could not be written to the file.
    void setWarningHandler(WarningHandler handler);
    // Called on every readInt and readString (the simulator's read trace); empty: none.
    void setReadObserver(ReadObserver observer) { readObserver_ = std::move(observer); }

    // The file behind the store; empty when it lives in memory only.
    const std::filesystem::path& file() const { return file_; }

  private:
    struct Entry {
        // Null for an int. A string lives in its own node, so it stays put while the table
        // moves slots on growth and deletion: that is what keeps readString's reference valid.
        std::unique_ptr<std::string> text;
        int number = 0;         // 0 for a string
        bool persisted = true;  // the file holds this value
    };
    // The read cache: open addressing with linear probing over a power-of-two table that is at
    // most half full; deletion shifts the rest of the cluster back, so there are no tombstones
    // and a miss ends at the first empty slot. Entry pointers last until the next add or erase.
    // A moved-from Cache may only be destroyed or assigned to.
    class Cache {
      public:
        Cache();
        const Entry* find(std::string_view key) const;
        Entry* find(std::string_view key);
        // The entry of `key`, a fresh int 0 when the key was missing.
        Entry& findOrAdd(std::string_view key);
        void erase(std::string_view key);
        void clear();  // keeps the capacity

      private:
        struct Slot {
            std::uint64_t hash = 0;  // 0: empty; a stored hash always has its top bit set
            std::string key;
            Entry entry;
        };
        static std::uint64_t hashOf(std::string_view key) noexcept;
        // The slot holding `key`, else the empty slot that ends its probe.
        std::size_t probe(std::string_view key, std::uint64_t hash) const;
        void grow();

        std::vector<Slot> slots_;
        std::size_t mask_ = 0;  // slots_.size() - 1
        std::size_t size_ = 0;
    };
    struct DbCloser {
        void operator()(sqlite3* db) const noexcept;
    };
    struct StmtFinalizer {
        void operator()(sqlite3_stmt* stmt) const noexcept;
    };
    using Db = std::unique_ptr<sqlite3, DbCloser>;
    using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;
    struct Opened;

    SettingsStore(std::filesystem::path file, Opened opened);
    class Syncer;
    // `immutable`: `location` is a "file:...?immutable=1" URI, opened read-only.
    static Opened openDatabase(const std::string& location, bool immutable = false);
    static OpenResult memoryFallback(std::string warning);

    template <typename Value>
    void write(std::string_view key, Value value, SettingsChange change);
    // Steps a bound statement; on failure reports "Could not <action> "<key>"" and returns false.
    bool execute(sqlite3_stmt* stmt, int bindRc, std::string_view action, std::string_view key);
    void notify(SettingsChange change);

    std::filesystem::path file_;
    Db db_;  // declared before the statements, so they are finalized first
    Stmt upsert_;
    Stmt deleteOne_;
    Stmt deleteEvery_;
    Cache cache_;
    const std::string empty_;
    Observer observer_;
    WarningHandler warningHandler_;
    ReadObserver readObserver_;
    std::unique_ptr<Syncer> syncer_;  // file-backed, writable stores only
};

}  // namespace pimpo
