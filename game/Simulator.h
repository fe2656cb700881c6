#pragma once
// The headless simulator: runs the build at a fixed time step with a scripted input timeline and
// records a trace (log lines, settings writes, URLs opened, scene changes, probes of entity state).
// Input and trace formats: docs/simulator.md.
#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

#include "game/Engine.h"
#include "platform/core/EventList.h"

namespace pimpo {

class SimDevice;
class SimServices;

class Simulator {
public:
    // An error text when the input is malformed or the build cannot start.
    static std::variant<std::unique_ptr<Simulator>, std::string> create(
        const nlohmann::json& input, const std::filesystem::path& contentRoot);
    ~Simulator();

    // Runs every frame of the input (or until its stop condition) and returns the trace.
    const nlohmann::json& run();
    // One frame with its due input events and probes; false once the run is over.
    bool step();
    bool finished() const;

    Engine& engine() { return *engine_; }
    SimDevice& device() { return *device_; }
    const nlohmann::json& trace() const { return trace_; }
    double clock() const { return double(frame_) * dt_; }  // simulator seconds (unscaled)

private:
    Simulator() = default;
    bool parse(const nlohmann::json& input, std::string& error);
    void record(nlohmann::json event);
    void applyEvents();
    void applyPointerSteps();
    void runProbes();
    nlohmann::json probe(const nlohmann::json& p) const;

    // EventList invocations into the trace: the calls made, and the field that holds the list.
    struct Tracer final : InvokeTracer {
        Simulator* sim = nullptr;
        void invoked(const EventList& list, const std::vector<const EventBinding*>& calls) override;
    };
    void applyCall(const nlohmann::json& e);

    std::unique_ptr<Engine> engine_;
    Tracer tracer_;
    SimDevice* device_ = nullptr;  // owned by the engine
    std::unique_ptr<SimServices> services_;  // steers the engine's simulated services
    std::filesystem::path tempDir_;
    nlohmann::json trace_;
    float dt_ = 1.0f / 60.0f;
    long frames_ = 600;
    long frame_ = 0;
    std::string stopScene_;
    double stopAfter_ = 0;
    double stopSeenAt_ = -1;
    bool stopped_ = false;
    bool realTime_ = false;  // pace frames to the wall clock (headless play)
    bool realLoads_ = false;  // loads on worker threads: each is awaited before the next frame
    std::chrono::steady_clock::time_point started_;

    struct Timed {
        double at = 0;
        nlohmann::json entry;
        bool done = false;
    };
    std::vector<Timed> events_;  // by time
    size_t nextEvent_ = 0;
    // Pointer input expanded from a "drag" event: one step per frame.
    struct PointerStep {
        long frame = 0;
        enum class Kind { Down, Move, Up } kind = Kind::Move;
        Vec2 position;
    };
    std::vector<PointerStep> pointerSteps_;
    // A drag in progress: its steps are made frame by frame, so a long one costs no memory.
    struct Drag {
        long start = 0;  // the frame of the down
        long moves = 1;
        Vec2 from, to;
    };
    std::vector<Drag> drags_;
    struct Probe {
        double at = 0;
        double every = 0;  // > 0: repeats
        nlohmann::json entry;
        double until = 0;  // a repeating probe's last time
        bool done = false;
    };
    std::vector<Probe> probes_;
};

// One line per trace event, for people: "  1.500 [f90] settings writeInt RU = 1".
std::string traceToText(const nlohmann::json& trace);

}  // namespace pimpo
