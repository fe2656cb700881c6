// The settings file is the child's progress: what can be read is used, a killed process loses no
// write that returned, and a write on the frame thread never waits for the disk's flush.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/io/SettingsStore.h"

namespace pimpo {
namespace {

namespace fs = std::filesystem;

class SettingsKeptTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "pimpo-kept-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        file_ = dir_ / "settings.db";
    }
    void TearDown() override {
        fs::permissions(dir_, fs::perms::owner_all);
        fs::remove_all(dir_);
    }
    void sql(const char* text) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, text, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    // The value as the main file holds it, without the write-ahead log.
    std::string inMainFile(const char* key) {
        sqlite3* db = nullptr;
        const std::string uri = "file:" + file_.string() + "?immutable=1";
        std::string out;
        if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
                sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
                if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            }
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return out;
    }
    fs::path dir_, file_;
};

TEST_F(SettingsKeptTest, AFileThatCannotBeWrittenIsStillReadAndChangesStayInMemory) {
    SettingsStore::open(file_).store->writeInt("EN", 1);
    fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                              fs::perms::others_exec);
    // Root writes whatever the modes say: the child process gives that up first.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (getuid() == 0 && (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 65534) != 0 ||
                              setresuid(65534, 65534, 65534) != 0))
            _exit(10);
        auto opened = SettingsStore::open(file_);
        if (opened.warning.find("cannot be written: its settings are used") == std::string::npos) {
            std::fprintf(stderr, "%s\n", opened.warning.c_str());
            _exit(11);
        }
        if (opened.store->readInt("EN") != 1) _exit(12);  // not a first launch again
        std::vector<std::string> warnings;
        opened.store->setWarningHandler([&](const std::string& w) { warnings.push_back(w); });
        opened.store->writeInt("RU", 1);
        opened.store->writeInt("EN", 0);
        if (opened.store->readInt("RU") != 1 || opened.store->readInt("EN") != 0) _exit(13);
        _exit(warnings.empty() ? 0 : 14);  // the one warning was at open
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    fs::permissions(dir_, fs::perms::owner_all);
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
    auto again = SettingsStore::open(file_);
    EXPECT_EQ(again.store->readInt("EN"), 1);  // the stored EN was not written over
    EXPECT_FALSE(again.store->contains("RU"));
}

TEST_F(SettingsKeptTest, BadRowsAreSkippedAndNamedAndEveryGoodRowIsKept) {
    {
        auto store = SettingsStore::open(file_).store;
        store->writeInt("EN", 1);
        store->writeString("load", "Menu");
    }
    sql("INSERT INTO settings VALUES ('blob', x'00ff');"
        "INSERT INTO settings VALUES ('huge', 1099511627776);"
        "INSERT INTO settings VALUES ('real', 1.5);"
        "CREATE INDEX byValue ON settings (value);");
    auto opened = SettingsStore::open(file_);
    EXPECT_NE(opened.warning.find("3 rows were skipped: \"blob\" (a BLOB), \"huge\" (an integer "
                                  "outside 32 bits), \"real\""),
              std::string::npos)
        << opened.warning;
    EXPECT_EQ(opened.store->readInt("EN"), 1);
    EXPECT_EQ(opened.store->readString("load"), "Menu");
    EXPECT_FALSE(opened.store->contains("huge"));
    // Nothing was set aside, and the store writes on as before.
    for (const auto& e : fs::directory_iterator(dir_))
        EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos) << e.path();
    opened.store->writeInt("huge", 3);
    opened.store.reset();
    auto reopened = SettingsStore::open(file_);
    EXPECT_EQ(reopened.store->readInt("huge"), 3);
    EXPECT_NE(reopened.warning.find("2 rows were skipped"), std::string::npos) << reopened.warning;
}

// Bursts of writes killed at random moments: every write whose call returned is in the file.
TEST_F(SettingsKeptTest, KilledDuringABurstOfWritesLosesNothingThatReturned) {
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            auto store = SettingsStore::open(file_).store;
            for (int i = store->readInt("counter") + 1;; ++i) {
                store->writeInt("counter", i);
                store->writeString("text", std::to_string(i));
                if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(1);
            }
        }
        close(pipeFds[1]);
        int last = 0, got = 0;
        const int wanted = 50 + round * 37;
        while (got < wanted && read(pipeFds[0], &last, sizeof last) == sizeof last) ++got;
        kill(child, SIGKILL);
        int value = last;
        while (read(pipeFds[0], &value, sizeof value) == sizeof value) last = value;  // written before the kill
        close(pipeFds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        auto opened = SettingsStore::open(file_);
        EXPECT_EQ(opened.warning, "");
        EXPECT_GE(opened.store->readInt("counter"), last);
        EXPECT_GE(std::stoi("0" + opened.store->readString("text")), last);
    }
}

// The frame's write goes to the log; a clean close folds it into the main file, so the file
// alone (a copy, a backup) holds it.
TEST_F(SettingsKeptTest, ACleanCloseLeavesEveryWriteInTheMainFile) {
    auto store = SettingsStore::open(file_).store;
    store->writeString("load", "Menu");
    std::this_thread::sleep_for(std::chrono::milliseconds(600));  // the log's sync has run
    store->writeString("load", "Fishing");
    store.reset();
    EXPECT_EQ(inMainFile("load"), "Fishing");
    EXPECT_FALSE(fs::exists(fs::path(file_.string() + "-wal")));
}

}  // namespace
}  // namespace pimpo
