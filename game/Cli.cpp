/*
 * Picks a subcommand from the first word of the command line and runs it; without a word, or with
 * an option in its place, the game is played. The commands with options follow one pattern: answer
 * a request for help, collect the values as strings, refuse what is unknown, and check ranges
 * before starting any work. sim and shot lay their options over a JSON input and hand it to the
 * Simulator, so an option wins over the same key in the input file. Mistakes in the options return
 * 2, failures during the work 1.
 */
#include "game/Cli.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/Author.h"
#include "game/CliOptions.h"
#include "game/DesktopRunner.h"
#include "game/Engine.h"
#include "game/Registration.h"
#include "game/ServiceCommands.h"
#include "game/Simulator.h"
#include "game/Soak.h"
#include "game/SimulatorInput.h"
#include "game/StrictParse.h"
#include "platform/io/ContentCheck.h"
#include "platform/media/MaterialCheck.h"
#include "platform/io/SceneFile.h"
#include "platform/media/MediaCheck.h"
#include "platform/render/DrawHouseAds.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/Renderer.h"

namespace pimpo {

using nlohmann::json;

namespace {

// Printed for pimpo help and for help on play, and also on standard error after an unknown
// command.
const char* kMainHelp =
    "usage: pimpo [play options]                       play the game in a window\n"
    "       pimpo sim [options]                        run the headless simulator\n"
    "       pimpo check [--content DIR]                load every scene and Template of the build\n"
    "       pimpo schema                               print every type, field and operation as JSON\n"
    "       pimpo shot --scene NAME --at S --out FILE  draw the frame at S seconds to a PNG file\n"
    "       pimpo reminders                            list the scheduled reminders\n"
    "       pimpo analytics [--last N]                 print the usage events kept on this machine\n"
    "       pimpo author --scene FILE --entity PATH --component TYPE --run OP [ARG]\n"
    "                                                  run a scene editor's action on a scene file\n"
    "       pimpo soak [--hours H] [--seed N]          play the build at random, watch the memory\n"
    "       pimpo COMMAND --help                       help for one command\n"
    "\n"
    "Playing opens a resizable window on the first scene of the build, with this device's\n"
    "language and your stored settings: mouse or touch, sound when there is an audio device.\n"
    "Escape or closing the window quits. Without a display it says so and plays offscreen at real\n"
    "time instead, then writes the last frame as a PNG file (docs/desktop.md).\n"
    "  --scene NAME       start in this scene instead of the first one\n"
    "  --size WxH         the window's size (default 1280x720)\n"
    "  --fullscreen       the whole display\n"
    "  --seconds S        stop after S seconds (offscreen: default 30)\n"
    "  --offscreen        play without a window even when there is a display\n"
    "  --last-frame FILE  offscreen: where the last frame goes (default: the temporary folder)\n"
    "  --content DIR      the content folder (default: $PIMPO_CONTENT or the source tree's\n"
    "                     content/)\n";

const char* kSimHelp =
    "usage: pimpo sim [--input FILE] [--scene NAME] [--frames N | --seconds S] [--json]\n"
    "                 [--trace FILE] [--trace-reads] [--content DIR]\n"
    "\n"
    "Runs the build (or one scene) at a fixed time step with the scripted input of FILE ('-' for\n"
    "standard input; see docs/simulator.md) and prints the trace: log lines, settings writes, URLs\n"
    "opened, scene changes and probes. Options given here override the input file's.\n"
    "  --input FILE    the input timeline (JSON)\n"
    "  --scene NAME    start in this scene instead of build index 0\n"
    "  --frames N      number of frames (default 600)\n"
    "  --seconds S     run S seconds of simulator time instead\n"
    "  --json          print the trace as JSON instead of lines\n"
    "  --trace FILE    also write the JSON trace to FILE\n"
    "  --trace-reads   also trace every settings read\n"
    "  --content DIR   the content folder (default: $PIMPO_CONTENT or the source tree's content/)\n";

const char* kCheckHelp =
    "usage: pimpo check [--content DIR]\n"
    "\n"
    "Loads content/build.json, every scene of the build, every Template under content/templates/\n"
    "and every clip, skeleton and sound, and prints every error as FILE: JSON-POINTER: what is\n"
    "wrong. Also reports what would break a scene at run time: scene names (and build indices)\n"
    "of the build that fields and EventList arguments name, sprites, sounds, clips and skeletons\n"
    "that are missing or do not decode, duplicate JSON keys and values outside a field's range.\n"
    "Paths are relative to the content folder. Exit status 1 if there is any.\n";

const char* kSchemaHelp =
    "usage: pimpo schema\n"
    "\n"
    "Prints every registered component, Script and record type with its fields (name, type, whether\n"
    "a scene file configures it) and operations (name, argument type or null) as JSON.\n";

// The text of an input file ('-': standard input), or a message. Only regular files: a FIFO or a
// device would block or never end.
bool readInputText(const std::string& file, std::string& text, std::string& error) {
    // Both sources are collected in one buffer, so the depth check below applies to standard input
    // as well as to files.
    std::stringstream buffer;
    if (file == "-") {
        // Reads until standard input ends, so at a terminal this waits for the end-of-file key.
        buffer << std::cin.rdbuf();
    } else {
        // The error_code forms do not throw, so a path that cannot be examined ends in a message
        // like other bad paths. The second query just chooses the wording.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) {
            error = "cannot read " + file +
                    (std::filesystem::exists(file, ec) ? ": not a regular file" : ": no such file");
            return false;
        }
        std::ifstream in(file);
        // A regular file can still refuse to open, for example when the user may not read it.
        if (!in) {
            error = "cannot read " + file;
            return false;
        }
        buffer << in.rdbuf();
    }
    text = buffer.str();
    // Checked on the raw text before the callers parse it, so a document nested deeper than
    // kMaxJsonDepth is refused before a JSON tree is built. On this failure text is already
    // filled, so callers have to go by the return value.
    if (std::string deep = jsonDepthError(text, kMaxJsonDepth); !deep.empty()) {
        error = file + ": " + deep;
        return false;
    }
    return true;
}

// Runs a finished input to its end, writes the trace where it was asked for and returns the exit
// status of the process.
int runSimulation(json input, const std::filesystem::path& content, bool asJson, const std::string& traceFile) {
    auto created = Simulator::create(input, content);
    if (auto* err = std::get_if<std::string>(&created)) {
        std::fprintf(stderr, "pimpo: %s\n", err->c_str());
        // A malformed input is the caller's error; a build that cannot start is not.
        return err->rfind("simulator input:", 0) == 0 ? 2 : 1;
    }
    auto& sim = *std::get<std::unique_ptr<Simulator>>(created);
    const json& trace = sim.run();
    // The file comes first: if it cannot be written, the command fails without printing the trace
    // on standard output.
    if (!traceFile.empty()) {
        std::ofstream out(traceFile);
        out << trace.dump(2) << "\n";
        // A stream that failed to open ignores the output and stays failed, so this one test also
        // covers a path that cannot be opened.
        if (!out) {
            std::fprintf(stderr, "pimpo: cannot write %s\n", traceFile.c_str());
            return 1;
        }
    }
    if (asJson) std::cout << trace.dump(2) << "\n";
    else std::cout << traceToText(trace);
    return 0;
}

// Builds the simulator's input from the file, or from an empty object, and then writes the options
// over it. An option that was not given leaves the file's key alone.
int cmdSim(const std::vector<std::string>& args) {
    if (wantsHelp(args)) return std::fputs(kSimHelp, stdout), 0;
    std::string inputFile, scene, frames, seconds, traceFile, content;
    bool asJson = false, traceReads = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--trace-reads") {
            traceReads = true;
            continue;
        }
        // The chain stops at the first option that matches, so one argument fills at most one of
        // the strings. An empty string later means that the option was not given.
        if (takeOption(args, i, "--input", inputFile) || takeOption(args, i, "--scene", scene) ||
            takeOption(args, i, "--frames", frames) || takeOption(args, i, "--seconds", seconds) ||
            takeOption(args, i, "--trace", traceFile) || takeOption(args, i, "--content", content))
            continue;
        if (args[i] == "--json") {
            asJson = true;
            continue;
        }
        std::fprintf(stderr, "pimpo sim: unknown option %s (see pimpo sim --help)\n", args[i].c_str());
        return 2;
    }
    // Without an input file the run starts from an empty object, and the Simulator's own defaults
    // apply to whatever the options do not set.
    json input = json::object();
    if (!inputFile.empty()) {
        std::string text, error;
        if (!readInputText(inputFile, text, error)) {
            std::fprintf(stderr, "pimpo sim: %s\n", error.c_str());
            return 1;
        }
        // Parsing without exceptions gives a discarded value on bad text, which the next test
        // turns into a message.
        input = json::parse(text, nullptr, false);
        if (input.is_discarded()) {
            std::fprintf(stderr, "pimpo sim: %s is not valid JSON\n", inputFile.c_str());
            return 1;
        }
    }
    // This can fail only after a file was read, so the name in the message is not empty. Valid
    // JSON of another kind, such as [1,2], has to be refused here because setting a key by name
    // below needs an object.
    if (!input.is_object()) {
        std::fprintf(stderr, "pimpo sim: %s: expected a JSON object\n", inputFile.c_str());
        return 2;
    }
    if (!scene.empty()) input["scene"] = scene;
    // The text is tested, not the number, so --frames 0 counts as given and asks for zero frames.
    if (!frames.empty()) {
        const auto n = parseInteger(frames, 0, simlimits::kMaxFrames);
        if (!n) {
            std::fprintf(stderr, "pimpo sim: --frames takes a whole number from 0 to %lld\n",
                         simlimits::kMaxFrames);
            return 2;
        }
        // The file's own "seconds" is removed, so that a length from the file does not compete
        // with the one asked for here.
        input["frames"] = *n, input.erase("seconds");
    }
    if (!seconds.empty()) {
        const auto n = parseNumber(seconds, 0, simlimits::kMaxSeconds);
        if (!n) {
            std::fprintf(stderr, "pimpo sim: --seconds takes a number of seconds from 0 to %g\n",
                         simlimits::kMaxSeconds);
            return 2;
        }
        // This comes after the frames step, so when both options are given the input holds both
        // keys.
        input["seconds"] = *n;
    }
    // The flag can only switch the tracing on; without it, a "traceReads" in the file keeps its
    // value.
    if (traceReads) input["traceReads"] = true;
    return runSimulation(std::move(input), content.empty() ? defaultContentRoot() : std::filesystem::path(content), asJson, traceFile);
}

// Loads content without starting an engine. It gathers the errors of all three checks before
// printing, so one run shows the problems of scenes, media and materials together.
int cmdCheck(const std::vector<std::string>& args) {
    if (wantsHelp(args)) return std::fputs(kCheckHelp, stdout), 0;
    std::string content;
    for (size_t i = 0; i < args.size(); ++i) {
        if (takeOption(args, i, "--content", content)) continue;
        std::fprintf(stderr, "pimpo check: unknown option %s (see pimpo check --help)\n", args[i].c_str());
        return 2;
    }
    // The registry has to be filled before the checks, since they get the known types from it. An
    // empty one would leave the scenes' components without a type to match.
    Registry registry;
    registerAll(registry);
    const std::filesystem::path root = content.empty() ? defaultContentRoot() : std::filesystem::path(content);
    auto errors = checkContent(root, registry);
    for (auto& e : checkMediaContent(root)) errors.push_back(std::move(e));
    for (auto& e : checkMaterialContent(root, registry)) errors.push_back(std::move(e));
    // The errors are this command's result, so they go to standard output, unlike messages about
    // wrong options.
    for (const auto& e : errors) std::printf("%s\n", e.text().c_str());
    if (errors.empty()) std::printf("%s: every scene and Template loads\n", root.string().c_str());
    return errors.empty() ? 0 : 1;
}

// Needs just the registered types, so it works without a content folder or a device. Whatever
// argument is given besides help is refused.
int cmdSchema(const std::vector<std::string>& args) {
    if (wantsHelp(args)) return std::fputs(kSchemaHelp, stdout), 0;
    if (!args.empty()) {
        std::fprintf(stderr, "pimpo schema: takes no options (see pimpo schema --help)\n");
        return 2;
    }
    Registry registry;
    registerAll(registry);
    std::cout << registry.schema().dump(2) << "\n";
    return 0;
}

const char* kShotHelp =
    "usage: pimpo shot --scene NAME --at SECONDS --out FILE.png [--input FILE] [--size WxH]\n"
    "                  [--content DIR]\n"
    "\n"
    "Runs the simulator (with the input timeline of FILE, see docs/simulator.md) to SECONDS of\n"
    "simulator time and draws that frame offscreen, as the player would see it, into FILE.png.\n"
    "  --size WxH      the frame in pixels (default: the input's screen, else 1280x720)\n";

// Runs the simulator up to the wanted time and then draws the state it stopped in. The options are
// merged into the input as in cmdSim, but the time is mandatory and replaces the file's own ways
// to end the run.
int cmdShot(const std::vector<std::string>& args) {
    if (wantsHelp(args)) return std::fputs(kShotHelp, stdout), 0;
    std::string scene, at, out, inputFile, size, content;
    for (size_t i = 0; i < args.size(); ++i) {
        if (takeOption(args, i, "--scene", scene) || takeOption(args, i, "--at", at) ||
            takeOption(args, i, "--out", out) || takeOption(args, i, "--input", inputFile) ||
            takeOption(args, i, "--size", size) || takeOption(args, i, "--content", content))
            continue;
        std::fprintf(stderr, "pimpo shot: unknown option %s (see pimpo shot --help)\n",
                     args[i].c_str());
        return 2;
    }
    // The scene is not demanded here although the usage line shows it, because the input file may
    // name it.
    if (at.empty() || out.empty()) {
        std::fprintf(stderr, "pimpo shot: --at and --out are required (see pimpo shot --help)\n");
        return 2;
    }
    json input = json::object();
    if (!inputFile.empty()) {
        std::string text, error;
        if (!readInputText(inputFile, text, error)) {
            std::fprintf(stderr, "pimpo shot: %s\n", error.c_str());
            return 1;
        }
        input = json::parse(text, nullptr, false);
        if (input.is_discarded() || !input.is_object()) {
            std::fprintf(stderr, "pimpo shot: cannot read %s as a JSON object\n", inputFile.c_str());
            return 1;
        }
    }
    // Zero stands for no size given. parseSize accepts sizes from 1x1 up, so a parsed width cannot
    // be mistaken for it.
    int width = 0, height = 0;
    if (!size.empty() && !parseSize(size, simlimits::kMaxScreen, width, height)) {
        std::fprintf(stderr, "pimpo shot: --size takes WxH from 1x1 to %dx%d, e.g. 1280x720\n",
                     simlimits::kMaxScreen, simlimits::kMaxScreen);
        return 2;
    }
    const auto atSeconds = parseNumber(at, 0, simlimits::kMaxSeconds);
    if (!atSeconds) {
        std::fprintf(stderr, "pimpo shot: --at takes a number of seconds from 0 to %g\n",
                     simlimits::kMaxSeconds);
        return 2;
    }
    if (!scene.empty()) input["scene"] = scene;
    input["seconds"] = *atSeconds;
    // Both keys could end the run at another moment than --at asks for. With them gone, the
    // seconds set above decide which frame is drawn.
    input.erase("frames");
    input.erase("stopWhen");
    // Becomes a JSON array of two numbers, such as [1280,720]. Without --size the input's own
    // screen stays in force.
    if (width > 0) input["screen"] = {width, height};
    const std::filesystem::path root =
        content.empty() ? defaultContentRoot() : std::filesystem::path(content);
    auto created = Simulator::create(input, root);
    if (auto* err = std::get_if<std::string>(&created)) {
        std::fprintf(stderr, "pimpo shot: %s\n", err->c_str());
        return err->rfind("simulator input:", 0) == 0 ? 2 : 1;
    }
    auto& sim = *std::get<std::unique_ptr<Simulator>>(created);
    sim.run();
    // The size is read from the engine after the run rather than from the options, so the picture
    // fits the screen that the scene was laid out for.
    const Screen& screen = sim.engine().screen();
    auto target = OffscreenTarget::create(screen.width, screen.height);
    if (auto* err = std::get_if<std::string>(&target)) {
        std::fprintf(stderr, "pimpo shot: %s\n", err->c_str());
        return 1;
    }
    auto& offscreen = *std::get<std::unique_ptr<OffscreenTarget>>(target);
    {
        // The inner block ends the Renderer's life before the picture is saved and before the
        // offscreen target goes away, whose renderer it draws with.
        Renderer renderer(offscreen.renderer(), root, &sim.engine().log());
        renderer.draw(sim.engine().scene());
        // Drawn after the scene so that the ads lie on top of it, as the player would see them.
        drawHouseAds(renderer, offscreen.renderer(), sim.engine().ads(), screen);
    }
    // An empty string means that the file was saved; anything else is the cause of the failure.
    if (std::string err = offscreen.savePng(out); !err.empty()) {
        std::fprintf(stderr, "pimpo shot: %s\n", err.c_str());
        return 1;
    }
    // Prints the clock the simulator reached, not the text of --at: time moves in fixed steps, so
    // the two can differ slightly.
    std::printf("%s: %s at %.3f s, %dx%d\n", out.c_str(),
                sim.engine().scene().info().name.c_str(), sim.clock(), screen.width, screen.height);
    return 0;
}

const char* kSoakHelp =
    "usage: pimpo soak [--hours H] [--seed N] [--limit MB] [--content DIR]\n"
    "\n"
    "Plays the whole build headlessly for H simulated hours (default 10): taps and drags anywhere,\n"
    "and menu -> a random scene -> menu every 30 to 90 s. Prints the resident memory every hour\n"
    "and its growth after the first; exit status 1 if it grew more than MB (default 2). Use the\n"
    "release build (build/release/pimpo).\n";

// Checks the options and leaves the whole run, including the exit status, to runSoak.
int cmdSoak(const std::vector<std::string>& args) {
    if (wantsHelp(args)) return std::fputs(kSoakHelp, stdout), 0;
    std::string hours, seed, limit, content;
    for (size_t i = 0; i < args.size(); ++i) {
        if (takeOption(args, i, "--hours", hours) || takeOption(args, i, "--seed", seed) ||
            takeOption(args, i, "--limit", limit) || takeOption(args, i, "--content", content))
            continue;
        std::fprintf(stderr, "pimpo soak: unknown option %s (see pimpo soak --help)\n", args[i].c_str());
        return 2;
    }
    SoakOptions o;
    // Defaults are wrapped in an optional too, so an empty one can only mean that a given value
    // was refused. The final true shuts out the lower bound itself: 0 hours is an error, while a
    // limit of 0 MB is allowed.
    const auto h = hours.empty() ? std::optional<double>(10) : parseNumber(hours, 0, 1000, true);
    // 4294967295 is the largest 32-bit unsigned value, so the cast to unsigned below keeps an
    // accepted seed unchanged.
    const auto s = seed.empty() ? std::optional<long long>(1) : parseInteger(seed, 0, 4294967295LL);
    const auto l = limit.empty() ? std::optional<double>(2) : parseNumber(limit, 0, 1e6);
    // One message covers the three numbers, so it lists the accepted form of each instead of
    // naming the one that failed.
    if (!h || !s || !l) {
        std::fprintf(stderr, "pimpo soak: --hours takes a number above 0 (at most 1000), --seed a "
                             "whole number, --limit a number of MB\n");
        return 2;
    }
    o.hours = *h, o.seed = unsigned(*s), o.limitMb = *l;
    o.contentRoot = content.empty() ? defaultContentRoot() : std::filesystem::path(content);
    return runSoak(o);
}

// Serves both the plain call and the explicit play command. Flags go straight into the options,
// while values are kept as text until they have been checked.
int cmdPlay(const std::vector<std::string>& args) {
    if (wantsHelp(args)) return std::fputs(kMainHelp, stdout), 0;
    std::string content, scene, size, seconds, lastFrame;
    DesktopOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        if (takeOption(args, i, "--content", content) || takeOption(args, i, "--scene", scene) ||
            takeOption(args, i, "--size", size) || takeOption(args, i, "--seconds", seconds) ||
            takeOption(args, i, "--last-frame", lastFrame))
            continue;
        if (args[i] == "--fullscreen") {
            options.fullscreen = true;
            continue;
        }
        if (args[i] == "--offscreen") {
            options.offscreen = true;
            continue;
        }
        std::fprintf(stderr, "pimpo: unknown option %s (see pimpo --help)\n", args[i].c_str());
        return 2;
    }
    // parseSize writes directly into the options, so without --size the defaults of DesktopOptions
    // stay.
    if (!size.empty() &&
        !parseSize(size, simlimits::kMaxScreen, options.width, options.height)) {
        std::fprintf(stderr, "pimpo: --size takes WxH from 1x1 to %dx%d, e.g. 1280x720\n",
                     simlimits::kMaxScreen, simlimits::kMaxScreen);
        return 2;
    }
    if (!seconds.empty()) {
        // Zero is refused here, unlike for sim, because the final true excludes the lower bound.
        // Without the option the default in DesktopOptions stands, and the runner decides how long
        // to play.
        const auto n = parseNumber(seconds, 0, simlimits::kMaxSeconds, true);
        if (!n) {
            std::fprintf(stderr, "pimpo: --seconds takes a number of seconds above 0, at most %g\n",
                         simlimits::kMaxSeconds);
            return 2;
        }
        options.seconds = *n;
    }
    options.contentRoot = content.empty() ? defaultContentRoot() : std::filesystem::path(content);
    options.scene = scene;
    // Settled before the runner is created, so that the notice below can already name the file.
    options.lastFrame = lastFrame.empty()
                            ? std::filesystem::temp_directory_path() / "pimpo-last-frame.png"
                            : std::filesystem::path(lastFrame);
    // The options are moved into the runner, so from here on they are read back through it and not
    // from the local variable.
    auto created = DesktopRunner::create(std::move(options));
    if (auto* err = std::get_if<std::string>(&created)) {
        std::fprintf(stderr, "pimpo: %s\n", err->c_str());
        return 1;
    }
    DesktopRunner& runner = *std::get<std::unique_ptr<DesktopRunner>>(created);
    // A non-null offscreen target means that no window is used. An empty reason then tells that
    // this was the user's wish and not a missing display.
    if (runner.offscreen() != nullptr) {
        const std::string why = runner.noDisplayReason().empty()
                                    ? "no window asked for"
                                    : "no display (" + runner.noDisplayReason() + ")";
        // Printed before the run, since play goes on in real time and the user would otherwise
        // wait without knowing why no window appeared.
        std::fprintf(stderr, "pimpo: %s; playing offscreen for %g s, the last frame goes to %s\n",
                     why.c_str(), runner.playSeconds(), runner.options().lastFrame.c_str());
    }
    return runner.run();
}

}  // namespace

// Expects the usual argv with the program's name first, which is skipped. The return value is
// meant as the exit status of the process.
int runCli(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // A first argument with two dashes is an option of the game itself, so pimpo --help and pimpo
    // --size 640x480 both end up in cmdPlay.
    if (args.empty() || args[0].rfind("--", 0) == 0) return cmdPlay(args);
    // Copied before the erase, which would shift the next argument into its place. The commands
    // then see just their own options.
    const std::string cmd = args[0];
    args.erase(args.begin());
    if (cmd == "sim") return cmdSim(args);
    if (cmd == "check") return cmdCheck(args);
    if (cmd == "schema") return cmdSchema(args);
    if (cmd == "shot") return cmdShot(args);
    if (cmd == "reminders") return cmdReminders(args);
    if (cmd == "analytics") return cmdAnalytics(args);
    if (cmd == "author") return authorCommand(args);
    if (cmd == "soak") return cmdSoak(args);
    if (cmd == "play") return cmdPlay(args);
    if (cmd == "help") return std::fputs(kMainHelp, stdout), 0;
    // The help goes to standard error here, because it belongs to a failure; pimpo help prints the
    // same text on standard output and returns 0.
    std::fprintf(stderr, "pimpo: unknown command %s\n\n%s", cmd.c_str(), kMainHelp);
    return 2;
}

}  // namespace pimpo
