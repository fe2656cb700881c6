#pragma once
// `pimpo soak`: plays the whole build at random for hours of simulated time (taps and drags
// anywhere, and menu -> a random scene -> menu every minute or so) and watches the process's
// resident memory, which must stay flat after the first hour. Build it as release to see what a
// player's process does.
#include <filesystem>
#include <string>
#include <vector>

namespace pimpo {

struct SoakOptions {
    std::filesystem::path contentRoot;
    double hours = 10;  // simulated
    unsigned seed = 1;
    double limitMb = 2;  // allowed growth after warm-up
};

// Prints a line per simulated hour and the figure; 0 when memory stayed within the limit, 1 when
// it grew beyond it, 2 on a bad start.
int runSoak(const SoakOptions& options);

}  // namespace pimpo
