#pragma once
// Keeps the tests away from the player's own settings file. Before the first test the whole test
// program (and every `pimpo` it starts) is pointed at a temporary XDG_DATA_HOME, so
// SettingsStore::defaultPath() lands there. Every file this test program opens is also checked:
// a test that opens the real ~/.local/share/pimpo/settings.db (or its -wal, -shm, -journal) fails
// the run by name. Only this process's own opens count, so a game played meanwhile, or another
// test program, never makes a test fail.
#include <filesystem>

namespace pimpo::test {

// The player's settings file as the game finds it, from the environment the tests started with.
std::filesystem::path realSettingsFile();
// The temporary data folder the tests use instead.
const std::filesystem::path& testDataHome();

// The file whose opening counts as a touch: realSettingsFile() unless a test of the guard itself
// watches another one for a moment.
void watchOpensOf(const std::filesystem::path& file);
// Whether the watched file (or a companion) was opened since the last call.
bool takeTouched();

}  // namespace pimpo::test
