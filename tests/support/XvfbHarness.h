#pragma once
// Window tests on a virtual X display: Xvfb started and stopped by the test, real X mouse input
// through XTest, the window's pixels compared with an offscreen render of the same scene.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/DesktopRunner.h"
#include "platform/render/DrawHouseAds.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/Renderer.h"
#include "platform/render/WindowTarget.h"
#include "platform/ui/Raycast.h"
#include "platform/ui/UiRect.h"
#include "tests/support/SimFixture.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

// X11 last: its macros (None, Status, Bool) would break the engine's headers.
#ifdef PIMPO_HAVE_XTEST
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#endif

namespace pimpo::test {

// An environment variable set for the test's length.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_.c_str(), old_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }

private:
    std::string name_;
    std::optional<std::string> old_;
};

inline std::string findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::filesystem::path candidate =
            std::filesystem::path(dirs.substr(start, end - start)) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
        start = end + 1;
    }
    return {};
}

// Xvfb on a display number it picks itself among the free ones (-displayfd), waited for until it
// accepts clients, and stopped with the test.
class Xvfb {
public:
    static std::unique_ptr<Xvfb> start(const std::string& program, std::string& why) {
        int fds[2];
        if (pipe(fds) != 0) return why = "no pipe", nullptr;
        fcntl(fds[0], F_SETFD, FD_CLOEXEC);
        const std::string fd = std::to_string(fds[1]);
        const pid_t pid = fork();
        if (pid < 0) return why = "cannot fork", nullptr;
        if (pid == 0) {
            close(fds[0]);
            const int devnull = open("/dev/null", O_RDWR);
            dup2(devnull, 0), dup2(devnull, 1), dup2(devnull, 2);
            execl(program.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24",
                  "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::unique_ptr<Xvfb> x(new Xvfb(pid));
        // Xvfb writes the display number once it is ready for clients.
        std::string number;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < until) {
            pollfd p{fds[0], POLLIN, 0};
            if (poll(&p, 1, 200) <= 0) continue;
            char buf[16];
            const ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0) break;  // it exited
            number.append(buf, size_t(n));
        }
        close(fds[0]);
        if (number.find('\n') == std::string::npos) return why = "Xvfb did not start", nullptr;
        x->display_ = ":" + number.substr(0, number.find('\n'));
        return x;
    }
    ~Xvfb() {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    const std::string& display() const { return display_; }

private:
    explicit Xvfb(pid_t pid) : pid_(pid) {}
    pid_t pid_;
    std::string display_;
};

#ifdef PIMPO_HAVE_XTEST
// Real X input: the pointer moved and the button pressed by the X server, as a mouse does.
class XMouse {
public:
    XMouse(const std::string& display, SDL_Window* window) {
        x_ = XOpenDisplay(display.c_str());
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
            window_ = info.info.x11.window;
        SDL_GetWindowSize(window, &width_, &height_);
    }
    ~XMouse() {
        if (x_) XCloseDisplay(x_);
    }
    bool ok() const { return x_ != nullptr && window_ != 0; }
    // To a point in the game's screen pixels (origin bottom-left).
    void moveTo(Vec2 p) {
        int rx = 0, ry = 0;
        Window child;
        XTranslateCoordinates(x_, window_, DefaultRootWindow(x_), int(p.x),
                              int(float(height_) - p.y), &rx, &ry, &child);
        XTestFakeMotionEvent(x_, -1, rx, ry, CurrentTime);
        XFlush(x_);
    }
    void button(bool down) {
        XTestFakeButtonEvent(x_, 1, down ? True : False, CurrentTime);
        XFlush(x_);
    }

private:
    Display* x_ = nullptr;
    Window window_ = 0;
    int width_ = 0, height_ = 0;
};
#endif

// The mean difference of the colour channels of two frames, 0..255 (255 for unequal sizes).
inline double meanDifference(const WindowPixels& a, const WindowPixels& b) {
    if (a.width != b.width || a.height != b.height || a.empty()) return 255;
    double sum = 0;
    for (size_t i = 0; i < a.rows.size(); ++i) {
        sum += std::abs(a.rows[i].r - b.rows[i].r) + std::abs(a.rows[i].g - b.rows[i].g) +
               std::abs(a.rows[i].b - b.rows[i].b);
    }
    return sum / (3.0 * double(a.rows.size()));
}

// The same, over a rectangle of screen pixels (origin bottom-left).
inline double regionDifference(const WindowPixels& a, const WindowPixels& b, Vec2 centre, Vec2 half) {
    double sum = 0;
    int n = 0;
    for (int y = int(centre.y - half.y); y < int(centre.y + half.y); ++y) {
        for (int x = int(centre.x - half.x); x < int(centre.x + half.x); ++x) {
            const Rgba p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
            ++n;
        }
    }
    return n ? sum / (3.0 * n) : 0;
}

// What the Renderer draws of the same scene offscreen, for comparison with the window; with
// `withAdverts`, the house adverts over it as the window shows them.
inline WindowPixels drawnOffscreen(DesktopRunner& runner, bool withAdverts = true) {
    WindowPixels out;
    const Screen s = runner.engine().screen();
    auto made = OffscreenTarget::create(s.width, s.height);
    if (!std::holds_alternative<std::unique_ptr<OffscreenTarget>>(made)) return out;
    auto& target = *std::get<std::unique_ptr<OffscreenTarget>>(made);
    Renderer renderer(target.renderer(), runner.engine().contentRoot(), nullptr);
    renderer.draw(runner.engine().scene());
    if (withAdverts) drawHouseAds(renderer, target.renderer(), runner.engine().ads(), s);
    out.width = s.width;
    out.height = s.height;
    for (int y = s.height - 1; y >= 0; --y) {
        for (int x = 0; x < s.width; ++x) out.rows.push_back(target.pixel(x, y));
    }
    return out;
}

// A virtual X display for the test's length, with SDL pointed at it; skips when Xvfb or XTest is
// missing.
class XvfbFixture : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef PIMPO_HAVE_XTEST
        GTEST_SKIP() << "built without XTest (libxtst-dev): no real X input to drive the window";
#endif
        const std::string program = findProgram("Xvfb");
        if (program.empty())
            GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb): the window test needs "
                            "a virtual X display";
        std::string why;
        xvfb_ = Xvfb::start(program, why);
        ASSERT_TRUE(xvfb_) << why;
        env_.emplace_back(std::make_unique<ScopedEnv>("DISPLAY", xvfb_->display().c_str()));
        env_.emplace_back(std::make_unique<ScopedEnv>("SDL_VIDEODRIVER", "x11"));
        env_.emplace_back(std::make_unique<ScopedEnv>("SDL_AUDIODRIVER", "dummy"));
#if defined(__SANITIZE_ADDRESS__)
        // SDL's X11 video keeps a desktop-bus connection and input-method data for the life of
        // the process. The runner's own allocations are leak-checked by the offscreen tests.
        __lsan_disable();
        lsanDisabled_ = true;
#endif
    }
    void TearDown() override {
#if defined(__SANITIZE_ADDRESS__)
        if (lsanDisabled_) __lsan_enable();
#endif
    }

    DesktopOptions options(const std::filesystem::path& content, const std::string& scene) {
        DesktopOptions o;
        o.contentRoot = content;
        o.scene = scene;
        o.width = 640;
        o.height = 360;
        o.fallBackToOffscreen = false;  // a display is there: no window is a failure
        o.fixedStep = 1.0f / 60;        // game time per frame does not depend on the machine
        o.settingsFile = dir.root() / "settings.db";
        o.echoLog = false;
        return o;
    }

    std::unique_ptr<DesktopRunner> open(DesktopOptions o) {
        auto made = DesktopRunner::create(std::move(o));
        if (auto* err = std::get_if<std::string>(&made)) {
            ADD_FAILURE() << *err;
            return nullptr;
        }
        return std::move(std::get<std::unique_ptr<DesktopRunner>>(made));
    }

    // Keeps a frame as PNG beside the test's temporary files when a check fails, for a look.
    void keep(const WindowPixels& frame, const std::string& name) {
        const auto file = std::filesystem::temp_directory_path() / ("pimpo-window-" + name);
        if (frame.savePng(file).empty()) std::printf("frame kept in %s\n", file.c_str());
    }

    TempContent dir;  // settings and extra content
    std::unique_ptr<Xvfb> xvfb_;
    std::vector<std::unique_ptr<ScopedEnv>> env_;
    bool lsanDisabled_ = false;
};

}  // namespace pimpo::test
