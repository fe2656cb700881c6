/*
 * Feeds one block of raw bytes to one reader or to a short game run, and ignores the result,
 * because only the reader's behaviour on the way matters. The parse entries share one registry
 * built on first use, while caches, engines and simulators are created anew for each input, so
 * none of these carries over. entryNamed maps a target's name to its function.
 */
#include "fuzz/Entries.h"

#include <sstream>
#include <string_view>

#include "game/Engine.h"
#include "game/Registration.h"
#include "game/Simulator.h"
#include "platform/device/SimDevice.h"
#include "platform/io/SceneFile.h"
#include "platform/io/TemplateCache.h"
#include "platform/media/AnimationClip.h"
#include "platform/media/SkeletonData.h"
#include "platform/media/WavHeader.h"

namespace pimpo::fuzz {

using nlohmann::json;

namespace {

// A view of the caller's bytes, without a copy or a terminating zero; it is valid only as long as
// `data` is.
std::string_view textOf(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

const Registry& registry() {
    // The lambda runs once, on the first call; later inputs reuse the filled registry.
    static const Registry r = [] {
        Registry reg;
        registerAll(reg);
        return reg;
    }();
    return r;
}

}  // namespace

std::filesystem::path contentRoot() {
    return defaultContentRoot();
}

void sceneFile(const uint8_t* data, size_t size) {
    TemplateCache templates(contentRoot(), registry());
    (void)parseSceneText(textOf(data, size), "scenes/Fuzz.json", registry(), templates);
}

void templateFile(const uint8_t* data, size_t size) {
    TemplateCache templates(contentRoot(), registry());
    (void)parseTemplateText(textOf(data, size), "templates/Fuzz.json", registry(), templates,
                            {"templates/Fuzz.json"});
}

void scenePlay(const uint8_t* data, size_t size) {
    EngineOptions options;
    options.contentRoot = contentRoot();
    options.settings = SettingsStore::inMemory();
    options.device = std::make_unique<SimDevice>();
    options.echoLog = false;
    options.simulatedLoadFrames = 3;
    auto created = Engine::create(std::move(options));
    auto* engine = std::get_if<std::unique_ptr<Engine>>(&created);
    // create returns a variant; a null pointer here means it holds something other than an engine.
    if (engine == nullptr) return;
    Engine& e = **engine;
    // Parsed with the engine's own registry and template cache, so the scene is built from the
    // same types and templates the engine works with.
    auto proto = parseSceneText(textOf(data, size), "scenes/Fuzz.json", e.registry(),
                                e.loader().templates());
    if (!proto.ok()) return;
    e.scene().load(std::move(proto).value(), {"Fuzz", "scenes/Fuzz.json", -1});
    // A tap and a drag across the middle of the screen while it runs.
    InputState& in = e.input();
    for (int frame = 0; frame < 45; ++frame) {
        // The tap lasts from frame 5 to its release at frame 8, the drag from frame 20 to frame
        // 40.
        in.pointerPressed = frame == 5 || frame == 20;
        in.pointerReleased = frame == 8 || frame == 40;
        in.pointerHeld = (frame >= 5 && frame < 8) || (frame >= 20 && frame < 40);
        const Vec2 before = in.pointerPosition;
        // The pointer rests at x 640 until frame 20, then moves 20 units per frame: 840 at frame
        // 30 and 1040 at the release.
        in.pointerPosition = frame < 20 ? Vec2{640, 360} : Vec2{640.f + 20.f * float(frame - 20), 360};
        // Taken from the previous frame's position, so it stays zero during the tap and is 20
        // along x from frame 21 on.
        in.pointerDelta = in.pointerPosition - before;
        in.keyRDown = frame == 30;
        e.frame(1.0f / 60);
    }
}

void simulatorInput(const uint8_t* data, size_t size) {
    const std::string_view text = textOf(data, size);
    // Comes before the parse, so text nested deeper than the limit never becomes a json value.
    if (!jsonDepthError(text, kMaxJsonDepth).empty()) return;
    // The last argument turns exceptions off; malformed text gives a discarded value, which the
    // next line filters out.
    json input = json::parse(text, nullptr, false);
    if (input.is_discarded() || !input.is_object()) return;
    // Never a file of the machine, never a long run: the reader's checks are what is fuzzed.
    input.erase("settingsFile");
    input.erase("realTime");
    input.erase("echoLog");
    auto created = Simulator::create(input, contentRoot());
    auto* sim = std::get_if<std::unique_ptr<Simulator>>(&created);
    if (sim == nullptr) return;
    // At most 30 steps; a step that returns false ends the run early, and the trace is still
    // converted to text.
    for (int i = 0; i < 30 && (*sim)->step(); ++i) {
    }
    (void)traceToText((*sim)->trace());
}

void clip(const uint8_t* data, size_t size) {
    (void)AnimationClip::parse(textOf(data, size), "clips/Fuzz.json");
}

void skeleton(const uint8_t* data, size_t size) {
    (void)SkeletonData::parse(textOf(data, size), "skeletons/Fuzz.json");
}

void wavHeader(const uint8_t* data, size_t size) {
    // The reader takes a stream, so the bytes are copied into a string by length, which keeps
    // embedded zeros.
    std::istringstream in(std::string(textOf(data, size)), std::ios::binary);
    (void)readWavHeader(in, "sounds/Fuzz.wav");
}

Entry entryNamed(const std::string& name) {
    if (name == "scene_file") return sceneFile;
    if (name == "template_file") return templateFile;
    if (name == "scene_play") return scenePlay;
    if (name == "sim_input") return simulatorInput;
    if (name == "clip") return clip;
    if (name == "skeleton") return skeleton;
    if (name == "wav_header") return wavHeader;
    // Unknown names end here, so callers have to test the result before calling it.
    return nullptr;
}

}  // namespace pimpo::fuzz
