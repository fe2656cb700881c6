#pragma once
// Starting another program without a shell: each argument is one argv entry, so nothing in it is
// interpreted.
#include <sys/types.h>

#include <string>
#include <vector>

namespace pimpo {

// Starts argv[0], looked up on PATH, with `argv`. The game may block or ignore signals; the child
// gets an empty signal mask and the default dispositions instead. `ownGroup` gives it a process
// group of its own, so a Ctrl-C aimed at the game does not reach it. 0 and the child's id in
// `pid`, or an errno value.
int spawnProgram(const std::vector<std::string>& argv, bool ownGroup, pid_t& pid);

}  // namespace pimpo
