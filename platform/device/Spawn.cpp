/*
 * Turns an argument list into the null-terminated array posix_spawnp expects and starts the
 * program with its own signal and process group attributes. The call does not wait for the child,
 * so collecting its exit status is left to the caller.
 */
#include "platform/device/Spawn.h"

#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace pimpo {

int spawnProgram(const std::vector<std::string>& argv, bool ownGroup, pid_t& pid) {
    if (argv.empty()) return EINVAL;
    // The pointers below refer into these copies, so args must not change before the spawn.
    std::vector<std::string> args = argv;
    std::vector<char*> pointers;
    for (std::string& a : args) pointers.push_back(a.data());
    pointers.push_back(nullptr);

    posix_spawnattr_t attributes;
    if (const int rc = posix_spawnattr_init(&attributes); rc != 0) return rc;
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int s : {SIGPIPE, SIGCHLD, SIGINT, SIGQUIT, SIGHUP, SIGTERM}) sigaddset(&defaults, s);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (ownGroup) {
        // Group 0 makes the child's own pid the id of its new group.
        posix_spawnattr_setpgroup(&attributes, 0);
        flags |= POSIX_SPAWN_SETPGROUP;
    }
    posix_spawnattr_setflags(&attributes, flags);
    pid = -1;
    const int rc =
        posix_spawnp(&pid, args[0].c_str(), nullptr, &attributes, pointers.data(), environ);
    posix_spawnattr_destroy(&attributes);
    return rc;
}

}  // namespace pimpo
