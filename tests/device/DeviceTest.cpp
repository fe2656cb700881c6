/*
 * Checks what the desktop and simulated devices report about language and date, and what they do
 * with URLs. Language tests feed tables of locale strings to the conversion functions, then give
 * DesktopDevice an injected environment lookup, so the machine's own settings do not affect them.
 * URL tests start real child processes: the fixture supplies a script as the opener, the script
 * stores its arguments in a temporary directory, and the results are read after the children have
 * been reaped. SimDevice is instead given its answers and records the URLs it receives.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/device/DesktopDevice.h"
#include "platform/device/SimDevice.h"

namespace pimpo {
namespace {

namespace fs = std::filesystem;

// The code before the first "_", "-", "." or "@" decides, in either letter case, and it has to
// match as a whole. "fil_PH" must not be taken for "fi", nor "english" for "en". The older code
// "iw" still means Hebrew.
TEST(SystemLanguageTest, LocaleLeadsToLanguageByItsCode) {
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"uk_UA.UTF-8", SystemLanguage::Ukrainian},
        {"ru", SystemLanguage::Russian},
        {"de_DE@euro", SystemLanguage::German},
        {"pt_BR.UTF-8", SystemLanguage::Portuguese},
        {"zh_TW.Big5", SystemLanguage::Chinese},
        {"en-GB", SystemLanguage::English},
        {"FR_fr", SystemLanguage::French},
        {"nn_NO", SystemLanguage::Norwegian},
        {"iw_IL", SystemLanguage::Hebrew},
        {"C", SystemLanguage::Unknown},
        {"C.UTF-8", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},
        {"english", SystemLanguage::Unknown},
        {"fil_PH", SystemLanguage::Unknown},
        {"e", SystemLanguage::Unknown},
    };
    for (const auto& [locale, expected] : cases) {
        EXPECT_EQ(languageFromLocale(locale), expected) << '"' << locale << '"';
    }
}

TEST(SystemLanguageTest, NamesRoundTripIgnoringCase) {
    // Walks the enum by number, so it relies on values without gaps from 0 to Hungarian; one added
    // after Hungarian is not covered until this bound moves.
    for (int i = 0; i <= static_cast<int>(SystemLanguage::Hungarian); ++i) {
        const auto language = static_cast<SystemLanguage>(i);
        const std::string_view name = languageName(language);
        EXPECT_EQ(languageFromName(name), language) << name;
        std::string upper(name);
        // toupper is undefined for negative values other than EOF, and a plain char can be
        // negative, hence the cast to unsigned char.
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(languageFromName(upper), language) << upper;
    }
    // A round trip would also succeed with two names swapped, so one pair is fixed here. The
    // shortened name below shows that a prefix is not enough.
    EXPECT_EQ(languageName(SystemLanguage::Ukrainian), "Ukrainian");
    EXPECT_EQ(languageFromName("Ukrainia"), SystemLanguage::Unknown);
    EXPECT_EQ(languageFromName(""), SystemLanguage::Unknown);
}

// The first variable that is set and not empty decides, even when its language is unknown: "xx_YY"
// in LC_ALL gives Unknown and does not fall through to the Italian LANG.
TEST(DesktopDeviceTest, LanguageFollowsLcAllThenLcMessagesThenLang) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        SystemLanguage expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, "uk_UA.UTF-8", SystemLanguage::Ukrainian},
        {nullptr, "de_DE@euro", "fr_FR.UTF-8", SystemLanguage::German},
        {"es_ES.UTF-8", "de_DE", "fr_FR", SystemLanguage::Spanish},
        {"", "", "ru_RU.UTF-8", SystemLanguage::Russian},        // empty counts as unset
        {"C", nullptr, "de_DE.UTF-8", SystemLanguage::Unknown},  // "C" is a setting too
        {nullptr, "POSIX", "de_DE.UTF-8", SystemLanguage::Unknown},
        {"xx_YY", nullptr, "it_IT", SystemLanguage::Unknown},
        {nullptr, nullptr, nullptr, SystemLanguage::Unknown},
    };
    for (const Case& c : cases) {
        const std::map<std::string, const char*> env = {
            {"LC_ALL", c.lcAll}, {"LC_MESSAGES", c.lcMessages}, {"LANG", c.lang}};
        // Answers like getenv, with null for an unset variable. The map is captured by reference
        // and declared before the device, so it outlives it.
        DesktopDevice device([&env](const char* name) -> const char* {
            const auto it = env.find(name);
            return it != env.end() ? it->second : nullptr;
        });
        EXPECT_EQ(device.language(), c.expected)
            << "LC_ALL=" << (c.lcAll ? c.lcAll : "(unset)")
            << " LC_MESSAGES=" << (c.lcMessages ? c.lcMessages : "(unset)")
            << " LANG=" << (c.lang ? c.lang : "(unset)");
    }
}

TEST(DesktopDeviceTest, NowIsACalendarDate) {
    const LocalDateTime now = DesktopDevice().now();
    // The C library counts years from 1900, so a year passed on without conversion would be 125
    // for 2025 and fail here.
    EXPECT_GE(now.year, 2024);
    EXPECT_LE(now.year, 2200);
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
    EXPECT_GE(now.day, 1);
    EXPECT_LE(now.day, 31);
}

// The opener is a script that saves its arguments, NUL-separated, to a file of its own.
class OpenUrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the X characters in place, so it needs a modifiable
        // string; the result is then copied to dir_.
        std::string pattern = (fs::temp_directory_path() / "pimpo-device-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        opener_ = dir_ / "record-argv";
        // The stream is a temporary, closed at the end of this statement, so the script is
        // complete before it is run. "$$" is the shell's process id and keeps simultaneous runs in
        // separate files. Writing to a .tmp name and renaming it means a file under its final name
        // is already whole.
        std::ofstream(opener_)
            << "#!/bin/sh\n"
               "out=\"$(dirname \"$0\")/argv.$$\"\n"
               "printf '%s\\0' \"$@\" > \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n";
        // Without the execute permission the script could not be started as a program.
        fs::permissions(opener_, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Waits until every child of this process has exited and been reaped by someone else:
    // WNOWAIT only looks, so a zombie the device failed to reap keeps this waiting.
    static bool allChildrenReaped() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            siginfo_t info{};
            // waitid gives 0 while a child is running or waits to be reaped, and fails with ECHILD
            // once none is left. The loop gives up after ten seconds, so a stuck opener fails the
            // test instead of hanging it.
            if (waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == -1 && errno == ECHILD) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    // The argument lists of every run of the opener.
    std::vector<std::vector<std::string>> runs() const {
        std::vector<std::vector<std::string>> result;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            // Passes over the script itself and files still being written.
            if (name.rfind("argv.", 0) != 0 || name.ends_with(".tmp")) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
            std::vector<std::string> args;
            // The script ends each argument with a NUL. For "a\0b\0" the ends are 1 and 3, giving
            // "a" and "b", and the loop stops at start 4. A run without arguments still prints one
            // NUL and reads as one empty argument.
            for (std::size_t start = 0, end; start < bytes.size(); start = end + 1) {
                end = bytes.find('\0', start);
                args.push_back(bytes.substr(start, end - start));
            }
            result.push_back(std::move(args));
        }
        return result;
    }

    fs::path dir_;
    fs::path opener_;
};

TEST_F(OpenUrlTest, EachAllowedUrlArrivesAsOneUnchangedArgumentAndOthersNever) {
    // If a shell interpreted this URL, the spaces would split it and the $(touch ...) part would
    // create the file "pwned", which the last check looks for.
    const std::string hostile =
        "https://example.org/a b;c?q=$(touch " + dir_.string() + "/pwned)&r='s'\"t\"`id`\\|>x#frag";
    const std::set<std::string> allowed = {
        hostile,
        "http://example.org/",
        "HTTPS://EXAMPLE.ORG/Upper",
        "mailto:parent@example.org?subject=Hello there",
        "market://details?id=org.example.game",
    };
    // The last entry needs its explicit length of 25: 20 characters, the NUL and "tail". Without
    // it the string would stop at the NUL and become an ordinary URL.
    const std::string refused[] = {
        "",
        "-a",
        "--help",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://example.org/",
        "example.org/no-scheme",
        "http:no-slashes",
        "https://",
        "mailto:",
        "https://example.org/\nsecond line",
        std::string("https://example.org/\0tail", 25),
    };

    DesktopDevice device({}, opener_.string());
    for (const std::string& url : refused) {
        EXPECT_FALSE(DesktopDevice::isOpenableUrl(url)) << url;
        // Refused URLs are handed over as well, so a launch that should not happen would leave a
        // file among the runs.
        device.openUrl(url);
    }
    for (const std::string& url : allowed) {
        EXPECT_TRUE(DesktopDevice::isOpenableUrl(url)) << url;
        device.openUrl(url);
    }

    // The files are complete only when the openers have finished, so the results are not read if
    // this wait fails.
    ASSERT_TRUE(allChildrenReaped()) << "an opener was left unreaped or still running";
    std::set<std::string> received;
    for (const auto& args : runs()) {
        ASSERT_EQ(args.size(), 1u) << (args.empty() ? "" : args[0]);
        received.insert(args[0]);
    }
    // Openers run side by side and directory order is unspecified, so sets are compared. An extra
    // URL and a lost one both break the equality.
    EXPECT_EQ(received, allowed);
    EXPECT_FALSE(fs::exists(dir_ / "pwned"));
}

TEST(SimDeviceTest, ReportsWhatItIsGivenAndRecordsUrlsInOrder) {
    SimDevice device;
    device.setLanguage(SystemLanguage::Ukrainian);
    device.setNow({2025, 12, 31, 23, 59, 58});
    device.setReachable(false);
    std::vector<std::string> observed;
    device.setUrlObserver([&observed](const std::string& url) { observed.push_back(url); });

    // Calls go through the base class, the way code that knows only Device uses it.
    Device& asDevice = device;
    asDevice.openUrl("https://example.org/b");
    // Recorded like the others: the simulated device neither filters URLs nor drops repeats.
    asDevice.openUrl("-not-a-url");
    asDevice.openUrl("https://example.org/b");

    EXPECT_EQ(asDevice.language(), SystemLanguage::Ukrainian);
    EXPECT_EQ(asDevice.now(), (LocalDateTime{2025, 12, 31, 23, 59, 58}));
    EXPECT_FALSE(asDevice.reachable());
    const std::vector<std::string> expected = {"https://example.org/b", "-not-a-url",
                                               "https://example.org/b"};
    EXPECT_EQ(device.openedUrls(), expected);
    EXPECT_EQ(observed, expected);
}

}  // namespace
}  // namespace pimpo
