#include "tests/support/RealSettingsGuard.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <system_error>

#include "platform/io/SettingsStore.h"

namespace pimpo::test {

FileWatch::FileWatch(std::filesystem::path file) : file_(std::move(file)), seen_(look()) {}

std::vector<FileWatch::Seen> FileWatch::look() const {
    std::vector<Seen> out;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        Seen s;
        std::error_code ec;
        const std::filesystem::path p = file_.string() + suffix;
        s.exists = std::filesystem::exists(p, ec);
        if (s.exists) {
            s.size = std::filesystem::file_size(p, ec);
            s.time = std::filesystem::last_write_time(p, ec);
        }
        out.push_back(s);
    }
    return out;
}

bool FileWatch::changed() {
    std::vector<Seen> now = look();
    const bool differs = now != seen_;
    seen_ = std::move(now);
    return differs;
}

namespace {

// Taken before anything changes the environment.
std::filesystem::path& realFile() {
    static std::filesystem::path file = SettingsStore::defaultPath();
    return file;
}

std::filesystem::path& dataHome() {
    static std::filesystem::path dir;
    return dir;
}

class Watcher : public ::testing::EmptyTestEventListener {
public:
    explicit Watcher(const std::filesystem::path& file) : watch_(file) {}
    void OnTestEnd(const ::testing::TestInfo& test) override {
        if (!watch_.file().empty() && watch_.changed())
            offenders_.push_back(std::string(test.test_suite_name()) + "." + test.name());
    }
    const std::vector<std::string>& offenders() const { return offenders_; }

private:
    FileWatch watch_;
    std::vector<std::string> offenders_;
};

class GuardEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        realFile();
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "pimpo-test-data-XXXXXX").string();
        if (mkdtemp(tmpl.data()) == nullptr) {
            ADD_FAILURE() << "cannot make a temporary data folder for the settings";
            return;
        }
        dataHome() = tmpl;
        setenv("XDG_DATA_HOME", tmpl.c_str(), 1);
        auto watcher = std::make_unique<Watcher>(realFile());
        watcher_ = watcher.get();
        ::testing::UnitTest::GetInstance()->listeners().Append(watcher.release());
    }
    void TearDown() override {
        if (watcher_ != nullptr) {
            for (const std::string& name : watcher_->offenders())
                ADD_FAILURE() << name << " touched the player's settings file "
                              << realFile().string() << "; give it a temporary one";
        }
        std::error_code ec;
        if (!dataHome().empty()) std::filesystem::remove_all(dataHome(), ec);
    }

private:
    Watcher* watcher_ = nullptr;  // owned by GoogleTest's listener list
};

// Registered before main, so every test program built from tests/ carries the guard.
[[maybe_unused]] ::testing::Environment* const kGuard =
    ::testing::AddGlobalTestEnvironment(new GuardEnvironment);

}  // namespace

std::filesystem::path realSettingsFile() {
    return realFile();
}

const std::filesystem::path& testDataHome() {
    return dataHome();
}

}  // namespace pimpo::test
