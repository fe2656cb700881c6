#include "tests/support/RealSettingsGuard.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <cstdarg>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "platform/io/SettingsStore.h"

namespace pimpo::test {

namespace {

// Read on every open, from any thread (scene loads run on workers): a C string swapped whole.
// Replaced strings are kept until the guard is done, so a reader never sees one freed.
std::atomic<const char*> watched{nullptr};
std::mutex watchedMutex;
std::deque<std::string>& watchedNames() {
    static std::deque<std::string> names;  // push_back keeps the earlier ones in place
    return names;
}
std::atomic<bool> touched{false};

void noteOpen(const char* path) {
    const char* w = watched.load(std::memory_order_acquire);
    if (w == nullptr || path == nullptr) return;
    const size_t n = std::strlen(w);
    if (std::strncmp(path, w, n) != 0) return;
    const char* rest = path + n;  // the file itself or its SQLite companions
    if (*rest == '\0' || std::strcmp(rest, "-wal") == 0 || std::strcmp(rest, "-shm") == 0 ||
        std::strcmp(rest, "-journal") == 0)
        touched.store(true, std::memory_order_release);
}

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
    void OnTestStart(const ::testing::TestInfo&) override { takeTouched(); }
    void OnTestEnd(const ::testing::TestInfo& test) override {
        if (takeTouched())
            offenders_.push_back(std::string(test.test_suite_name()) + "." + test.name());
    }
    const std::vector<std::string>& offenders() const { return offenders_; }

private:
    std::vector<std::string> offenders_;
};

class GuardEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        watchOpensOf(realFile());
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "pimpo-test-data-XXXXXX").string();
        if (mkdtemp(tmpl.data()) == nullptr) {
            ADD_FAILURE() << "cannot make a temporary data folder for the settings";
            return;
        }
        dataHome() = tmpl;
        setenv("XDG_DATA_HOME", tmpl.c_str(), 1);
        watcher_ = new Watcher;
        ::testing::UnitTest::GetInstance()->listeners().Append(watcher_);  // owns it
    }
    void TearDown() override {
        if (watcher_ != nullptr) {
            for (const std::string& name : watcher_->offenders())
                ADD_FAILURE() << name << " opened the player's settings file "
                              << realFile().string() << "; give it a temporary one";
        }
        std::error_code ec;
        if (!dataHome().empty()) std::filesystem::remove_all(dataHome(), ec);
        watchOpensOf({});  // nothing is read after the names go at exit
    }

private:
    Watcher* watcher_ = nullptr;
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

void watchOpensOf(const std::filesystem::path& file) {
    if (file.empty()) {
        watched.store(nullptr, std::memory_order_release);
        return;
    }
    std::lock_guard<std::mutex> lock(watchedMutex);
    watchedNames().push_back(file.string());
    watched.store(watchedNames().back().c_str(), std::memory_order_release);
}

bool takeTouched() {
    return touched.exchange(false, std::memory_order_acq_rel);
}

}  // namespace pimpo::test

// Every open of this program passes here first (SQLite opens its files with open()), then goes on
// to the next definition: the sanitizer's or the C library's.
namespace {

using OpenFn = int (*)(const char*, int, ...);

OpenFn next(const char* name) {
    return reinterpret_cast<OpenFn>(dlsym(RTLD_NEXT, name));
}

int forward(OpenFn fn, const char* path, int flags, va_list args) {
    pimpo::test::noteOpen(path);
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) mode = va_arg(args, mode_t);
    if (fn == nullptr) {
        errno = ENOSYS;
        return -1;
    }
    return fn(path, flags, mode);
}

}  // namespace

extern "C" int open(const char* path, int flags, ...) {
    static const OpenFn real = next("open");
    va_list args;
    va_start(args, flags);
    const int fd = forward(real, path, flags, args);
    va_end(args);
    return fd;
}

extern "C" int open64(const char* path, int flags, ...) {
    static const OpenFn real = next("open64");
    va_list args;
    va_start(args, flags);
    const int fd = forward(real, path, flags, args);
    va_end(args);
    return fd;
}
