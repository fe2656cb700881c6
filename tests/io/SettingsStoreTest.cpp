/*
 * Checks the settings store on real SQLite files and in memory: values read back after writes,
 * deletes and reopening, damaged or unusable files, refused writes, a killed process, and the
 * changes reported to an observer. The fixture gives each test a fresh temporary folder and a
 * settings path inside it. Tests that expect a healthy file open it through a helper that also
 * demands an empty warning, and they close one store before opening the next, so the second can
 * only know what reached the file. The damage tests run one body over a table of functions, each
 * spoiling the file in another way.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/io/SettingsStore.h"

namespace pimpo {
namespace {

namespace fs = std::filesystem;
using Kind = SettingsChange::Kind;

// Stream iterators keep whitespace and zero bytes, so the result can be compared byte for byte. A
// file that cannot be opened reads as an empty string.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content, and the temporary stream closes the file before the call returns.
// The folder must exist already: a stream does not create it.
void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on a file with a plain connection, bypassing the store.
void runSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in place, so it needs a writable string, which afterwards
        // holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "pimpo-settings-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // The "nested" folder is deliberately not created here: opening the store has to make it,
        // and one test puts a plain file in its place.
        file_ = dir_ / "nested" / "settings.db";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Opens the fixture's file and fails the test on any warning, so it also proves that the file
    // was found healthy. EXPECT is used because ASSERT cannot appear in a function that returns a
    // value.
    std::unique_ptr<SettingsStore> openClean() {
        auto result = SettingsStore::open(file_);
        EXPECT_EQ(result.warning, "");
        return std::move(result.store);
    }

    // Every file in the store's folder whose name starts with `prefix`.
    std::vector<fs::path> filesStartingWith(const std::string& prefix) const {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(file_.parent_path())) {
            // rfind with position 0 can match only at the start of the name, which makes it a
            // prefix test.
            if (e.path().filename().string().rfind(prefix, 0) == 0) found.push_back(e.path());
        }
        return found;
    }

    fs::path dir_;
    fs::path file_;
};

TEST_F(SettingsStoreTest, MissingKeysAndKindMismatchesReadAsDefaults) {
    auto store = SettingsStore::inMemory();
    store->writeInt("count", 7);
    store->writeString("name", "Pimpo");
    EXPECT_EQ(store->readInt("absent"), 0);
    EXPECT_EQ(store->readString("absent"), "");
    // Values are not converted between kinds: an int read of a string gives 0, and a string read
    // of an int gives "".
    EXPECT_EQ(store->readInt("name"), 0);
    EXPECT_EQ(store->readString("count"), "");
    EXPECT_FALSE(store->contains("absent"));
}

// One set of writes, checked on the live store and again after reopening the file, so both the
// cache and what reached the file are covered.
TEST_F(SettingsStoreTest, ValuesReadBackVerbatimBeforeAndAfterReopen) {
    // As a key, this would end a quoted literal and drop the table if it were pasted into the SQL
    // text.
    const std::string injection = "x'); DROP TABLE settings;--";
    // The explicit length keeps all three bytes; built from the bare literal, the string would
    // stop at the zero byte and be just "a".
    const std::string withNul("a\0b", 3);
    auto check = [&](const SettingsStore& s) {
        EXPECT_EQ(s.readString("Level"), "three");
        EXPECT_EQ(s.readInt("Level"), 0);
        EXPECT_EQ(s.readInt("level"), -4);
        // Never written in this spelling. A lookup that ignored case would find -4 or "three"
        // here.
        EXPECT_EQ(s.readInt("LEVEL"), 0);
        EXPECT_EQ(s.readInt("swap"), 12);
        EXPECT_EQ(s.readString("swap"), "");
        EXPECT_EQ(s.readInt("min"), INT_MIN);
        EXPECT_EQ(s.readInt("max"), INT_MAX);
        EXPECT_EQ(s.readString(injection), "it's \"quoted\"; DELETE FROM settings;");
        EXPECT_TRUE(s.contains("empty"));
        EXPECT_EQ(s.readString("empty"), "");
        EXPECT_EQ(s.readInt(""), 5);
        EXPECT_EQ(s.readString(withNul), withNul);
        // Finds nothing unless the key with the zero byte was cut short to "a".
        EXPECT_EQ(s.readString("a"), "");
        EXPECT_EQ(s.readString("unicode"), "Привіт, 世界");
        EXPECT_FALSE(s.contains("gone"));
    };
    {
        auto store = openClean();
        store->writeInt("Level", 3);
        store->writeInt("level", -4);          // a different key: case matters
        store->writeString("Level", "three");  // a string replaces the int
        store->writeString("swap", "before");
        store->writeInt("swap", 12);  // and an int replaces the string
        store->writeInt("min", INT_MIN);
        store->writeInt("max", INT_MAX);
        store->writeString(injection, "it's \"quoted\"; DELETE FROM settings;");
        // A default string_view has a null data pointer, which sqlite3_bind_text would store as
        // NULL. The key must still exist and hold an empty string, before and after reopening.
        store->writeString("empty", std::string_view{});
        store->writeInt("", 5);
        store->writeString(withNul, withNul);
        store->writeString("unicode", "Привіт, 世界");
        store->writeInt("gone", 1);
        store->deleteKey("gone");
        // Deleting a key that does not exist must do no harm.
        store->deleteKey("never-written");
        check(*store);
    }
    auto reopened = openClean();
    check(*reopened);
}

// Random writes and deletes over enough keys to grow the cache several times and build long
// probe runs: a key lost or orphaned by growth or by closing a gap shows up as a wrong read, and
// a string reference held throughout must neither move nor dangle.
TEST_F(SettingsStoreTest, ManyWritesAndDeletesAgreeWithAMapAndKeepStringReferences) {
    auto store = SettingsStore::inMemory();
    store->writeString("held", "Pimpo");  // short: it would move with its slot if stored inline
    const std::string& held = store->readString("held");
    std::map<std::string, int> model;
    // The fixed seed makes every run use the same sequence, so a failure can be repeated.
    std::mt19937 random(7);
    // Appending rather than "k" + ...: g++ 12 warns falsely (-Wrestrict) on that form when
    // optimising.
    auto keyOf = [](unsigned n) { return std::string("k").append(std::to_string(n)); };
    auto checkAll = [&] {
        // Asks for all 400 possible keys, not just those in the model, so a deleted key that comes
        // back is caught as well as a lost one.
        for (int i = 0; i < 400; ++i) {
            const std::string key = keyOf(unsigned(i));
            const auto it = model.find(key);
            ASSERT_EQ(store->contains(key), it != model.end()) << key;
            ASSERT_EQ(store->readInt(key), it != model.end() ? it->second : 0) << key;
        }
    };
    for (int step = 1; step <= 4000; ++step) {
        const std::string key = keyOf(unsigned(random() % 400));
        // About one step in three deletes, so roughly two thirds of the 400 keys are present at a
        // time and gaps keep opening between live entries. Written values start at 1, so a stored
        // value can never be mistaken for the 0 of a missing key.
        if (random() % 3 == 0) {
            store->deleteKey(key);
            model.erase(key);
        } else {
            store->writeInt(key, step);
            model[key] = step;
        }
        // Eight full comparisons over the 4000 steps, so an error shows up near the steps that
        // caused it.
        if (step % 500 == 0) checkAll();
    }
    // Comparing addresses proves that the string itself did not move. This has to come before
    // deleteAll, which removes the key behind the reference.
    EXPECT_EQ(&store->readString("held"), &held);
    EXPECT_EQ(held, "Pimpo");
    store->deleteAll();
    model.clear();
    checkAll();
    // The emptied store must accept new keys again.
    store->writeInt("k1", 1);
    EXPECT_EQ(store->readInt("k1"), 1);
}

TEST_F(SettingsStoreTest, DeleteAllEmptiesTheFileAndTheStoreStaysUsable) {
    {
        auto store = openClean();
        store->writeInt("a", 1);
        store->writeString("b", "two");
        store->deleteAll();
        EXPECT_FALSE(store->contains("a"));
        // Written after deleteAll and before closing, so the reopened file must show both the
        // deletion and the later write.
        store->writeInt("c", 3);
    }
    auto store = openClean();
    EXPECT_FALSE(store->contains("a"));
    EXPECT_FALSE(store->contains("b"));
    EXPECT_EQ(store->readInt("c"), 3);
}

TEST_F(SettingsStoreTest, WriteIsDurableWhenTheProcessIsKilledRightAfter) {
    // The fork comes before any store is opened, because an SQLite connection must not be carried
    // into a child process.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto result = SettingsStore::open(file_);
        result.store->writeInt("stars", 41);
        result.store->writeInt("stars", 42);
        result.store->writeString("last", "after the kill");
        // SIGKILL cannot be caught, so no destructor or exit handler runs in the child. Whatever
        // the parent reads later must have been handed over by the time each write call returned.
        raise(SIGKILL);
        _exit(1);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Any other ending would mean that the child may have failed before finishing its writes.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    auto store = openClean();
    EXPECT_EQ(store->readInt("stars"), 42);
    EXPECT_EQ(store->readString("last"), "after the kill");
}

// One way of spoiling a file. The name becomes part of the test's name, so it must be unique and
// use only letters, digits and underscores.
struct DamagedCase {
    const char* name;
    // Leaves a damaged settings file at `file` (and maybe side files).
    void (*make)(const fs::path& file);
};

// The cases range from files that are no database at all, through broken databases, to sound
// databases that do not hold the expected table. The lambdas capture nothing, which lets them
// convert to the plain function pointer.
const DamagedCase kDamagedCases[] = {
    {"GarbageBytes",
     [](const fs::path& file) {
         std::string bytes(8192, '\0');
         unsigned seed = 12345;
         // A small generator with a fixed start gives the same noise on every run. Unsigned
         // overflow wraps by definition, and the shift skips the low bits, which repeat quickly in
         // this kind of generator.
         for (char& c : bytes) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
         writeBytes(file, bytes);
     }},
    {"TextFile", [](const fs::path& file) { writeBytes(file, "level=3\nname=Pimpo\n"); }},
    {"ShortFile", [](const fs::path& file) { writeBytes(file, "SQLite format 3"); }},
    {"TruncatedDatabase",
     [](const fs::path& file) {
         {
             // The inner block closes the store before its file is cut. Forty values of 1000 bytes
             // need about 40,000 bytes, so the file spans many pages and halving it loses content.
             auto store = SettingsStore::open(file).store;
             for (int i = 0; i < 40; ++i) {
                 store->writeString("key-" + std::to_string(i), std::string(1000, 'v'));
             }
         }
         // The extra 100 bytes make the cut fall inside a page instead of on a page boundary.
         fs::resize_file(file, fs::file_size(file) / 2 + 100);
     }},
    {"CorruptPage",
     [](const fs::path& file) {
         {
             auto store = SettingsStore::open(file).store;
             for (int i = 0; i < 40; ++i) {
                 store->writeString("key-" + std::to_string(i), std::string(1000, 'v'));
             }
         }
         std::string bytes = readBytes(file);
         // With 4096-byte pages this overwrites bytes 8 to 199 of the second page. The first page
         // with the file header stays intact, so the damage shows only when the contents are
         // examined.
         for (std::size_t i = 4096 + 8; i < 4096 + 200; ++i) bytes[i] = '\x5a';
         writeBytes(file, bytes);
     }},
    {"ForeignDatabase",
     [](const fs::path& file) {
         // A sound database belonging to something else: it must be set aside, not extended with a
         // settings table.
         runSql(file,
                "CREATE TABLE scores (player TEXT, points INTEGER);"
                "INSERT INTO scores VALUES ('someone', 10);");
     }},
    {"SettingsTableOfAnotherShape",
     [](const fs::path& file) {
         // The table has the right name but an additional column, so looking for the name alone
         // would accept it.
         runSql(file,
                "CREATE TABLE settings (key TEXT PRIMARY KEY, value, extra);"
                "INSERT INTO settings VALUES ('level', 3, 'x');");
     }},
    {"GarbageWithWal",
     [](const fs::path& file) {
         writeBytes(file, std::string(4096, '\x7f'));
         // The side file has to move together with the main file, which the test checks by its
         // bytes.
         writeBytes(fs::path(file.string() + "-wal"), "not a log either");
     }},
};

class DamagedSettingsTest : public SettingsStoreTest,
                            public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedSettingsTest, IsSetAsideWithItsBytesAndAFreshStoreStarts) {
    fs::create_directories(file_.parent_path());
    GetParam().make(file_);
    // Read before opening, since opening moves the damaged file away and starts a new one at the
    // same path.
    const std::string original = readBytes(file_);
    const fs::path wal = file_.string() + "-wal";
    const std::string originalWal = fs::exists(wal) ? readBytes(wal) : "";

    auto result = SettingsStore::open(file_);
    ASSERT_NE(result.store, nullptr);
    EXPECT_NE(result.warning.find(file_.string()), std::string::npos) << result.warning;
    EXPECT_EQ(result.store->file(), file_);
    // Two of the cases mention "level" in their content; nothing is salvaged from them.
    EXPECT_FALSE(result.store->contains("level"));

    const auto aside = filesStartingWith("settings.db.damaged-");
    // Side files set aside share the prefix, so the main file is the one with neither suffix in
    // its name.
    const auto mainAside = std::find_if(aside.begin(), aside.end(), [](const fs::path& p) {
        const std::string name = p.filename().string();
        return name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos;
    });
    ASSERT_NE(mainAside, aside.end());
    EXPECT_NE(result.warning.find(mainAside->string()), std::string::npos) << result.warning;
    EXPECT_EQ(readBytes(*mainAside), original);
    if (!originalWal.empty()) {
        EXPECT_EQ(readBytes(mainAside->string() + "-wal"), originalWal);
    }

    result.store->writeInt("level", 9);
    // Closes the fresh store first. The clean reopening then shows that the damage is reported
    // once and not again on the next start.
    result.store.reset();
    auto reopened = openClean();
    EXPECT_EQ(reopened->readInt("level"), 9);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedSettingsTest, ::testing::ValuesIn(kDamagedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, UnusablePathGivesAMemoryStoreAndSaysValuesAreNotKept) {
    // A plain file where the folder belongs makes it impossible to create the folder.
    writeBytes(dir_ / "nested", "a file where the folder should be");
    auto result = SettingsStore::open(file_);
    ASSERT_NE(result.store, nullptr);
    EXPECT_NE(result.warning.find("not be kept"), std::string::npos) << result.warning;
    // An empty path is how a caller can tell that the store lives in memory.
    EXPECT_TRUE(result.store->file().empty());
    result.store->writeInt("level", 2);
    EXPECT_EQ(result.store->readInt("level"), 2);
    EXPECT_EQ(readBytes(dir_ / "nested"), "a file where the folder should be");
}

// Another connection holds the write lock, so the file refuses the write: the game keeps the
// value, hears about it, and the next write of that key reaches the file.
TEST_F(SettingsStoreTest, RefusedWriteStaysInTheCacheIsReportedAndRetried) {
    auto store = openClean();
    std::vector<std::string> warnings;
    std::vector<SettingsChange> changes;
    store->setWarningHandler([&](const std::string& w) { warnings.push_back(w); });
    store->setObserver([&](const SettingsChange& c) { changes.push_back(c); });

    sqlite3* locker = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &locker), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, while a plain BEGIN would wait for the first
    // write. The store was opened earlier, so its own setup is not blocked.
    ASSERT_EQ(sqlite3_exec(locker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->writeInt("stars", 5);
    EXPECT_EQ(store->readInt("stars"), 5);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("\"stars\""), std::string::npos) << warnings[0];
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FALSE(changes[0].persisted);

    sqlite3_exec(locker, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(locker);
    store->writeInt("stars", 5);  // same value, but not yet in the file
    // The observer hears of the refused write and of the retry; only the persisted flag differs.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_TRUE(changes[1].persisted);
    EXPECT_EQ(warnings.size(), 1u);
    store.reset();
    EXPECT_EQ(openClean()->readInt("stars"), 5);
}

TEST_F(SettingsStoreTest, ObserverSeesEveryChangeInOrder) {
    auto store = SettingsStore::inMemory();
    std::vector<SettingsChange> changes;
    store->setObserver([&](const SettingsChange& c) { changes.push_back(c); });
    store->writeInt("a", 1);
    store->writeInt("a", 1);  // unchanged, still reported
    store->writeString("b", "two");
    store->deleteKey("a");
    store->deleteAll();

    // Fields that a kind does not use stay at 0 or "". Clearing everything is one change with an
    // empty key, not one per removed key.
    const std::vector<SettingsChange> expected = {
        {Kind::WriteInt, "a", 1, ""},       {Kind::WriteInt, "a", 1, ""},
        {Kind::WriteString, "b", 0, "two"}, {Kind::Delete, "a", 0, ""},
        {Kind::DeleteAll, "", 0, ""},
    };
    ASSERT_EQ(changes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(changes[i].kind, expected[i].kind);
        EXPECT_EQ(changes[i].key, expected[i].key);
        EXPECT_EQ(changes[i].intValue, expected[i].intValue);
        EXPECT_EQ(changes[i].stringValue, expected[i].stringValue);
        // Changes to a memory store count as persisted too, as no file refused them.
        EXPECT_TRUE(changes[i].persisted);
    }
}

TEST(SettingsStoreDefaultPath, FollowsXdgDataHomeThenHome) {
    // A null pointer means that the variable is not set.
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // Only an absolute XDG_DATA_HOME counts: "relative/data" and "" are passed over for HOME plus
    // .local/share, just as if unset. With neither variable the path is empty.
    const Case cases[] = {
        {"/data", "/home/kid", "/data/pimpo/settings.db"},
        {"relative/data", "/home/kid", "/home/kid/.local/share/pimpo/settings.db"},
        {"", "/home/kid", "/home/kid/.local/share/pimpo/settings.db"},
        {nullptr, "/home/kid", "/home/kid/.local/share/pimpo/settings.db"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const std::map<std::string, const char*> env = {{"XDG_DATA_HOME", c.xdg}, {"HOME", c.home}};
        // Passing the lookup in lets the test try every combination without changing the
        // environment of the process.
        auto lookup = [&](const char* name) -> const char* {
            auto it = env.find(name);
            return it != env.end() ? it->second : nullptr;
        };
        EXPECT_EQ(SettingsStore::defaultPath(lookup), fs::path(c.expected));
    }
}

}  // namespace
}  // namespace pimpo
