// The simulator's input and the commands' options, as a hostile test writer gives them: each bad
// member is one input error naming its place and what it takes, before anything runs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "tests/support/SimFixture.h"

namespace pimpo {
namespace {

using nlohmann::json;

// Feeds bad input to the simulator by two ways and checks the refusal. In process, JSON goes to
// Simulator::create, which yields either a simulator or an error text; this helper turns the
// second into a string and the first into an empty one, so an empty result means the input was
// accepted. No frame is stepped there. The command-line tests start the real binary through a
// shell and compare its exit status and stderr. One test does run a simulation, to read the order
// of events from its trace.
std::string inputError(const json& input) {
    auto created = Simulator::create(input, test::repoContent());
    const std::string* err = std::get_if<std::string>(&created);
    return err != nullptr ? *err : std::string();
}

TEST(SimulatorInputTest, WrongTypesAndRangesAreInputErrorsAtTheirMember) {
    struct Case {
        const char* input;
        const char* error;
    };
    // The rows with a tiny dt have members that are in range alone and fail only together: 10000
    // seconds at 1e-9 would be 1e13 frames, far over the 100000000 allowed. 2147483648 is one more
    // than a 32-bit int holds. Where two members are bad, as in [-5, 0], the first is the one
    // named.
    const Case cases[] = {
        {R"({"scene": 5})", "/scene: expected a string, found a number"},
        {R"({"events": [{"do": "pause", "value": "yes"}]})", "/events/0/value: expected true or false, found a string"},
        {R"({"events": [{"do": "language", "value": 3}]})", "/events/0/value: expected a string, found a number"},
        {R"({"events": [{"do": "language", "value": "Klingon"}]})", "/events/0/value: unknown language \"Klingon\""},
        {R"({"events": [{"do": "timeScale", "value": "fast"}]})", "/events/0/value: expected a number"},
        {R"({"events": [{"at": "soon", "do": "pause"}]})", "/events/0/at: expected a number"},
        {R"({"probes": [{}, {}, {"entity": 7}]})", "/probes/2/entity: expected a string, found a number"},
        {R"({"probes": [{"entity": "A", "field": []}]})", "/probes/0/field: expected a string, found an array"},
        {R"({"probes": [{"entity": "A", "component": false}]})", "/probes/0/component: expected a string, found a boolean"},
        {R"({"frames": 1e308})", "/frames: expected an integer from 0 to 100000000, found 1e+308"},
        {R"({"frames": -1})", "/frames: expected an integer from 0"},
        {R"({"seconds": 1e308})", "/seconds: expected a number from 0 to 10000000"},
        {R"({"seconds": 10000, "dt": 1e-9})", "/seconds: 10000 seconds at a dt of 1e-09 are more than 100000000 frames"},
        {R"({"dt": 0})", "/dt: expected a number above 0 and at most 1"},
        {R"({"dt": 2})", "/dt: expected a number above 0 and at most 1"},
        {R"({"seed": -1.5})", "/seed: expected an integer from 0"},
        {R"({"screen": [1e10, 720]})", "/screen/0: expected an integer from 1 to 16384"},
        {R"({"screen": [-5, 0]})", "/screen/0: expected an integer from 1 to 16384, found -5"},
        {R"({"screen": 5})", "/screen: expected [width, height]"},
        {R"({"loadFrames": 1e308})", "/loadFrames: expected an integer from 0 to 100000"},
        {R"({"events": [{"do": "drag", "from": [0, 0], "to": [1, 1], "duration": 1e9}]})", "/events/0/duration: expected a number from 0 to 3600"},
        {R"({"dt": 1e-9, "events": [{"do": "drag", "from": [0, 0], "to": [1, 1], "duration": 3600}]})", "/events/0/duration: more than 100000000 frames"},
        {R"({"settings": {"RU": 2147483648}})", "/settings/RU: expected an integer from -2147483648 to 2147483647"},
        {R"({"settings": {"RU": 1.5}})", "/settings/RU: expected an integer"},
        {R"({"device": {"now": "2026-13-45T99:99:99"}})", "/device/now: expected \"YYYY-MM-DDTHH:MM:SS\""},
        {R"({"device": {"now": "2026-02-29T10:00:00"}})", "/device/now"},  // not a leap year
        {R"({"device": {"online": "no"}})", "/device/online: expected true or false"},
        {R"({"stopWhen": {"scene": 1}})", "/stopWhen/scene: expected a string"},
        {R"({"events": {}})", "/events: expected an array"},
        {R"({"events": [5]})", "/events/0: expected an event object, found a number"},
        {R"({"events": [{"do": "call", "entity": "Canvas", "component": "MainCanvas"}]})", "/events/0: call needs \"operation\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const std::string error = inputError(json::parse(c.input));
        // rfind with position 0 can match only at the very start, so this checks a prefix and does
        // not search the whole message.
        EXPECT_EQ(error.rfind("simulator input: ", 0), 0u) << error;
        // A substring is enough, which lets a row leave out the tail of a message, such as the
        // value found.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    // The loop makes 50001 parts, far past the limit of 256. The message must give the place and
    // the limit.
    std::string path = "A";
    for (int i = 0; i < 50000; ++i) path += "/A";
    const std::string error = inputError({{"probes", {{{"entity", path}, {"field", "exists"}}}}});
    EXPECT_NE(error.find("/probes/0/entity: a path of more than 256 parts"), std::string::npos) << error;
    // Integral numbers written as decimals and locale codes are fine.
    EXPECT_EQ(inputError(json::parse(R"({"frames": 1e1, "device": {"language": "pt_BR"},
        "events": [{"do": "language", "value": "de_DE.UTF-8"}, {"do": "language", "value": "uk"}]})")), "");
}

TEST(SimulatorInputTest, EventsGivenOutOfOrderRunInTimeOrder) {
    // The keys are unknown on purpose: an unknown key leaves an error line naming it, so the trace
    // shows the order in which the events ran. W and E share a time and must keep the order they
    // were given in, so sorting by time has to be stable.
    const json input = {{"frames", 30},
                        {"events", {{{"at", 0.3}, {"do", "key"}, {"value", "Q"}},
                                    {{"at", 0.1}, {"do", "key"}, {"value", "W"}},
                                    {{"at", 0.1}, {"do", "key"}, {"value", "E"}}}}};
    auto sim = test::simulate(input, test::repoContent());
    ASSERT_NE(sim, nullptr);
    const auto errors = test::eventsOf(sim->run(), "error");
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0]["line"], "unknown key \"W\"");
    EXPECT_EQ(errors[1]["line"], "unknown key \"E\"");
    EXPECT_EQ(errors[2]["line"], "unknown key \"Q\"");
    // At 60 frames a second 0.1 s is frame 6. The 30 frames cover half a second, enough to reach
    // the event at 0.3 s as well.
    EXPECT_EQ(errors[0]["frame"], 6);
}

// The command line: the exit status and the message of `pimpo` itself.
struct CliRun {
    // The exit code, or -1 when the shell did not exit normally.
    int status;
    std::string err;
};
CliRun pimpo(const std::string& args) {
    // The name is the same for every call, so a run overwrites the text of the one before. Calls
    // must not overlap, and the text has to be read before the next call.
    const std::string errFile = testing::TempDir() + "pimpo-cli-err.txt";
    // The arguments are not quoted: the shell splits them into words, which lets a table row hold
    // a whole option list but means a path with a space would break apart.
    const std::string command = std::string(PIMPO_BINARY) + " " + args + " >/dev/null 2>" + errFile;
    // std::system returns after the command has ended, so stderr is complete when the file is read
    // below.
    const int raw = std::system(command.c_str());
    std::string err;
    if (FILE* f = std::fopen(errFile.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) err.append(buf, n);
        std::fclose(f);
    }
    // The raw value is a wait status and must be decoded before it is compared. A shell reports a
    // command killed by a signal as 128 plus the signal number, so a crash cannot pass for the
    // expected 1 or 2.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, err};
}

TEST(SimulatorInputTest, CommandOptionsAreParsedWholeAndInRange) {
    struct Case {
        const char* args;
        const char* error;
    };
    // The rows cover text that starts as a valid number (12abc, 1280x720junk), values that parse
    // but are not finite, and sizes of the right shape with a zero side (0x10). NaN needs its own
    // rows because it compares false with every bound.
    const Case cases[] = {
        {"sim --frames 1e3", "--frames takes a whole number"},
        {"sim --frames 12abc", "--frames takes a whole number"},
        {"sim --seconds nan", "--seconds takes a number"},
        {"sim --seconds inf", "--seconds takes a number"},
        {"sim --seconds 1e308", "--seconds takes a number"},
        {"shot --at nan --out /tmp/x.png", "--at takes a number"},
        {"shot --at 1e308 --out /tmp/x.png", "--at takes a number"},
        {"shot --at 1 --size 1280x720junk --out /tmp/x.png", "--size takes WxH"},
        {"play --seconds -1 --offscreen", "--seconds takes a number of seconds above 0"},
        {"play --seconds inf --offscreen", "--seconds takes a number of seconds above 0"},
        {"play --size 0x10 --offscreen", "--size takes WxH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const CliRun r = pimpo(c.args);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
    }
    // A bad member of an input file: exit 2 in the documented form.
    test::TempContent dir;
    // The two empty probes in front make the index in the message count: the bad one must be
    // reported as 2.
    dir.writeText("in.json", R"({"probes": [{}, {}, {"entity": 5}]})");
    CliRun r = pimpo("sim --input " + (dir.root() / "in.json").string());
    EXPECT_EQ(r.status, 2);
    // The whole of stderr is compared, so one line is all that may be printed. The program puts
    // its own name before the text that Simulator::create gives.
    EXPECT_EQ(r.err, "pimpo: simulator input: /probes/2/entity: expected a string, found a number\n");
    // A FIFO as the input is refused, not waited on.
    const auto fifo = dir.root() / "fifo.json";
    // Nothing ever opens the other end, so a plain blocking open for reading would hang the test
    // here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    r = pimpo("sim --input " + fifo.string());
    // A file that cannot be used as input exits with 1, unlike the 2 for bad options or bad
    // members.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace pimpo
