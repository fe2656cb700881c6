#pragma once
// Keeps the tests away from the player's own settings file. Before the first test the whole
// test program (and every `pimpo` it starts) is pointed at a temporary XDG_DATA_HOME, so
// SettingsStore::defaultPath() lands there; after each test the real file is compared with how it
// was, and a test that created, changed or removed it fails the run by name.
#include <filesystem>
#include <string>
#include <vector>

namespace pimpo::test {

// What can be seen of a file and its SQLite companions (-wal, -shm, -journal) without opening it.
class FileWatch {
public:
    explicit FileWatch(std::filesystem::path file);
    // True when the file or a companion appeared, vanished, or changed size or time since the
    // last call (or since construction). Updates the remembered state.
    bool changed();
    const std::filesystem::path& file() const { return file_; }

private:
    struct Seen {
        bool exists = false;
        std::uintmax_t size = 0;
        std::filesystem::file_time_type time{};
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> look() const;

    std::filesystem::path file_;
    std::vector<Seen> seen_;
};

// The player's settings file as the game finds it, from the environment the tests started with.
std::filesystem::path realSettingsFile();
// The temporary data folder the tests use instead.
const std::filesystem::path& testDataHome();

}  // namespace pimpo::test
