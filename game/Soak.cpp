/*
 * Runs an engine on a simulated device with random input and scene changes, and judges how far
 * resident memory rises. Each frame sets up the shared InputState, may ask the loader for another
 * scene, and then steps the engine. Memory is sampled once per simulated hour: the first sample is
 * the baseline, and the highest one minus it is the growth. Settings live in a temporary folder
 * that is removed after the last frame.
 */
#include "game/Soak.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>

#include "game/Engine.h"
#include "platform/device/SimDevice.h"

namespace pimpo {

namespace {

// The second number of statm is the resident size in pages: 25600 pages of 4096 bytes are 100 MB.
// If the read fails the result is 0.
double residentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace

int runSoak(const SoakOptions& o) {
    char dir[] = "/tmp/pimpo-soak-XXXXXX";
    // The comma operator prints the message and then returns 2, the code for a bad start.
    if (mkdtemp(dir) == nullptr) return std::fprintf(stderr, "pimpo soak: no temporary folder\n"), 2;
    EngineOptions options;
    options.contentRoot = o.contentRoot;
    options.settings = SettingsStore::open(std::filesystem::path(dir) / "settings.db").store;
    options.device = std::make_unique<SimDevice>();
    options.echoLog = false;
    options.seed = o.seed;
    options.simulatedLoadFrames = 10;
    auto created = Engine::create(std::move(options));
    if (auto* err = std::get_if<std::string>(&created))
        return std::fprintf(stderr, "pimpo soak: %s\n", err->c_str()), 2;
    Engine& engine = *std::get<std::unique_ptr<Engine>>(created);
    if (!engine.start()) return std::fprintf(stderr, "pimpo soak: the first scene does not load\n"), 2;

    const BuildList& build = engine.loader().build();
    // A negative index means that the build has no such scene; the switch below then always picks
    // at random.
    const int menu = build.indexOf("Menu");
    std::mt19937 rng(o.seed);
    auto uniform = [&rng](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    constexpr float kDt = 1.0f / 60;
    // Ten hours make 2,160,000 frames at 60 a second.
    const long frames = long(o.hours * 3600 * 60);
    const long perHour = 3600L * 60;
    long nextInput = 30, nextSwitch = long(uniform(30, 90) * 60), loads = 0;
    int held = 0;
    Vec2 dragTo;
    double warm = 0, most = 0, last = 0;
    const auto started = std::chrono::steady_clock::now();
    InputState& in = engine.input();
    for (long f = 1; f <= frames; ++f) {
        const Screen& screen = engine.screen();
        const Vec2 before = in.pointerPosition;
        // These flags last one frame, so they are cleared before this frame's input is chosen.
        in.pointerPressed = in.pointerReleased = in.keyRDown = false;
        if (held > 0) {
            // A drag: the pointer moves towards its end each frame, then goes up.
            in.pointerPosition = in.pointerPosition + (dragTo - in.pointerPosition) * (1.0f / float(held));
            // The release falls on the frame in which the pointer arrives, since the last step
            // covers all that remains. With 4 frames left the steps are 1/4, 1/3, 1/2 and 1 of the
            // remaining way, which are equal distances.
            if (--held == 0) in.pointerHeld = false, in.pointerReleased = true;
        } else if (f >= nextInput) {
            in.pointerPosition = {float(uniform(0, screen.width)), float(uniform(0, screen.height))};
            in.pointerHeld = in.pointerPressed = true;
            // About one press in three is a drag of 10 to 39 frames. The others are taps held for
            // 3 frames, whose end is their own start, so the pointer stays put.
            held = rng() % 3 == 0 ? int(uniform(10, 40)) : 3;
            dragTo = held > 3 ? Vec2{float(uniform(0, screen.width)), float(uniform(0, screen.height))}
                              : in.pointerPosition;
            // A drag may outlast this moment; the next press then waits, because a held pointer is
            // handled first.
            nextInput = f + long(uniform(0.3, 2.0) * 60);
        }
        in.pointerDelta = in.pointerPosition - before;
        if (f >= nextSwitch) {
            // Menu -> a random scene of the build -> menu, as a child goes in and out of games.
            const bool inMenu = engine.scene().info().buildIndex == menu;
            // The random pick may also be the menu itself.
            const int next = inMenu || menu < 0 ? int(rng() % unsigned(build.size())) : menu;
            // Only requests the loader accepts are counted.
            if (engine.loader().loadAsync(next)) ++loads;
            nextSwitch = f + long(uniform(30, 90) * 60);
        }
        engine.frame(kDt);
        if (f % perHour == 0) {
            last = residentMb();
            // The first hour is taken as warm-up, so `most` starts from the same sample and growth
            // cannot be negative.
            if (f == perHour) warm = last;
            most = std::max(most, last);
            const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            std::printf("hour %ld: resident %.2f MB, %ld scene loads, in %s, %.0f s of wall time\n",
                        f / perHour, last, loads, engine.scene().info().name.c_str(), wall);
            std::fflush(stdout);
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    // A shorter run has no baseline, so it reports the current size and succeeds without judging.
    if (frames < perHour) {
        std::printf("soak: %.2f simulated hours, resident %.2f MB (an hour or more gives the figure)\n",
                    o.hours, residentMb());
        return 0;
    }
    const double growth = most - warm;
    // The rate leaves out the warm-up hour: 1.8 MB over 10 hours is about 205 KB per hour. The
    // divisor is at least 1, so a one-hour run does not divide by zero.
    std::printf("soak: %.0f simulated hours, %ld scene loads; resident %.2f MB after the first hour, "
                "at most %.2f MB, %.2f MB at the end: growth %.2f MB (%.0f KB per hour), %s %g MB\n",
                o.hours, loads, warm, most, last, growth, growth * 1024 / std::max(1.0, o.hours - 1),
                growth <= o.limitMb ? "within" : "BEYOND", o.limitMb);
    return growth <= o.limitMb ? 0 : 1;
}

}  // namespace pimpo
