/*
 * Turns a JSON input into a deterministic run of the engine and a JSON trace of what happened.
 * Simulator::create checks the input, builds the device, services, settings store and engine, and
 * hooks observers that all funnel into record(). step() then advances one frame: input flags are
 * cleared, due events and pointer steps are applied, the engine runs, the frame counter rises, and
 * probes and the stop condition are evaluated. The frame counter times the time step is the single
 * clock behind event timing, probe timing and trace stamps. run() repeats step() to the end and
 * adds the totals, which traceToText can render as lines.
 */
#include "game/Simulator.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <thread>

#include "game/SimServices.h"
#include "game/SimulatorInput.h"
#include "platform/device/SimDevice.h"
#include "platform/ui/PointerEventSystem.h"
#include "platform/ui/Raycast.h"

namespace pimpo {

using nlohmann::json;

namespace {

// mkdtemp overwrites the X characters in the string it is given, so after success tmpl holds the
// real directory name. An empty path means failure, which create turns into an error.
std::filesystem::path makeTempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "pimpo-sim-XXXXXX").string();
    if (mkdtemp(tmpl.data()) == nullptr) return {};
    return tmpl;
}

json vec3Json(Vec3 v) {
    return json::array({v.x, v.y, v.z});
}

// Expects an array that starts with two numbers: indexing a const JSON array is unchecked, and
// get<float> throws on a non-number.
Vec2 pointOf(const json& j) {
    return {j[0].get<float>(), j[1].get<float>()};
}

// An element without a screen centre gives JSON null, so a reader can tell it from a centre at 0,
// 0.
json screenPositionJson(const Entity& e) {
    const std::optional<Vec2> c = elementScreenCentre(e);
    return c ? json::array({c->x, c->y}) : json(nullptr);
}

// A language by its English name ("German") or a locale code ("de_DE.UTF-8", "pt_BR", "uk"),
// the way the desktop reads LANG.
SystemLanguage languageOf(const std::string& name) {
    // The English name is tried first and the locale code is the fallback. create needs the
    // Unknown result to reject a misspelt language.
    const SystemLanguage byName = languageFromName(name);
    return byName != SystemLanguage::Unknown ? byName : languageFromLocale(name);
}

}  // namespace

// The engine goes first, by hand, for two reasons: its callbacks point at this object's trace and
// tracer, which must still exist, and it owns the settings store inside tempDir_, which should be
// closed before the directory is removed. The error_code overload keeps a failed removal from
// throwing out of the destructor.
Simulator::~Simulator() {
    engine_.reset();
    if (!tempDir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(tempDir_, ec);
    }
}

std::variant<std::unique_ptr<Simulator>, std::string> Simulator::create(
    const json& input, const std::filesystem::path& contentRoot) {
    // The constructor is private, so make_unique cannot be used here. Any early return below
    // destroys the half-built simulator, and its destructor cleans up a temporary directory made
    // by then.
    std::unique_ptr<Simulator> sim(new Simulator());
    if (!input.is_object()) return std::string("simulator input: expected a JSON object");
    EngineOptions options;
    options.contentRoot = contentRoot;
    namespace lim = simlimits;
    InputReader in;
    bool echoLog = false, realTime = false;
    // The input range for seconds starts at 0, so -1 can only mean that the member was not given.
    double dt = 1.0 / 60.0, seconds = -1;
    long long frames = 600, seed = 1, loadFrames = 10;
    // The chain's value is dropped on purpose: && stops at the first reader that fails, so the
    // error reported below belongs to the first bad member in this order.
    in.boolean(input, "", "echoLog", echoLog) &&
        in.number(input, "", "dt", dt, 0, lim::kMaxDt, true) &&
        in.number(input, "", "seconds", seconds, 0, lim::kMaxSeconds) &&
        in.integer(input, "", "frames", frames, 0, lim::kMaxFrames) &&
        in.integer(input, "", "seed", seed, 0, LLONG_MAX) &&
        in.integer(input, "", "loadFrames", loadFrames, 0, lim::kMaxLoadFrames) &&
        in.boolean(input, "", "realTime", realTime);
    if (!in.ok()) return in.error();
    options.echoLog = echoLog;
    sim->dt_ = float(dt);
    if (seconds >= 0) {
        // When seconds is given it replaces frames. A partial last frame counts as a whole one:
        // 1.1 seconds at a dt of 0.25 is 4.4, so 5 frames. The small subtraction stops a quotient
        // that rounding left a hair above a whole number from adding a frame. The limit is tested
        // while the count is still a double, before the cast to an integer.
        const double count = std::ceil(seconds / double(sim->dt_) - 1e-9);
        if (count > double(lim::kMaxFrames)) {
            char text[160];
            std::snprintf(text, sizeof text,
                          "simulator input: /seconds: %g seconds at a dt of %g are more than %lld "
                          "frames",
                          seconds, dt, lim::kMaxFrames);
            return std::string(text);
        }
        frames = (long long)count;
    }
    sim->frames_ = long(frames);
    options.seed = uint64_t(seed);
    options.simulatedLoadFrames = int(loadFrames);
    sim->realLoads_ = loadFrames == 0;
    sim->realTime_ = realTime;
    if (const json* screen = in.member(input, "", "screen")) {
        long long w = 0, h = 0;
        if (!screen->is_array() || screen->size() != 2)
            return "simulator input: /screen: expected [width, height] (pixels), found " +
                   jsonTypeName(*screen);
        if (!in.integerValue((*screen)[0], "/screen/0", w, 1, lim::kMaxScreen) ||
            !in.integerValue((*screen)[1], "/screen/1", h, 1, lim::kMaxScreen))
            return in.error();
        options.screen.width = int(w);
        options.screen.height = int(h);
    }
    std::string first;
    if (!in.string(input, "", "scene", first)) return in.error();

    auto device = std::make_unique<SimDevice>();
    if (const json* d = in.member(input, "", "device")) {
        std::string name, now;
        bool online = true;
        if (!in.string(*d, "/device", "language", name) || !in.boolean(*d, "/device", "online", online) ||
            !in.string(*d, "/device", "now", now))
            return in.error();
        // Members are tested with contains so that an absent one leaves the device's own default
        // alone instead of overwriting it with the local variable's initial value.
        if (d->contains("language")) {
            const SystemLanguage lang = languageOf(name);
            // Unknown is both a real setting and the sign of a failed lookup, so it is accepted
            // just when the input spells out "Unknown".
            if (lang == SystemLanguage::Unknown && name != "Unknown")
                return "simulator input: /device/language: unknown language \"" + name + "\"";
            device->setLanguage(lang);
        }
        if (d->contains("online")) device->setReachable(online);
        if (d->contains("now")) {
            LocalDateTime t;
            if (!parseDateTime(now, t))
                return "simulator input: /device/now: expected \"YYYY-MM-DDTHH:MM:SS\", found \"" +
                       now + "\"";
            device->setNow(t);
        }
    }
    if (!in.ok()) return in.error();

    if (const json* stop = in.member(input, "", "stopWhen")) {
        if (!in.string(*stop, "/stopWhen", "scene", sim->stopScene_) ||
            !in.number(*stop, "/stopWhen", "after", sim->stopAfter_, 0, lim::kMaxSeconds))
            return in.error();
    }
    if (const json* events = in.member(input, "", "events")) {
        if (!events->is_array())
            return "simulator input: /events: expected an array, found " + jsonTypeName(*events);
        for (size_t i = 0; i < events->size(); ++i) {
            const json& e = (*events)[i];
            if (!checkEvent(in, e, "/events/" + std::to_string(i), dt)) return in.error();
            // The entry is copied whole, because applyEvents reads the remaining members when the
            // event falls due. A missing "at" counts as time 0.
            sim->events_.push_back({e.value("at", 0.0), e, false});
        }
        // In time order, equal times in input order: the frame loop consumes them with an index.
        std::stable_sort(sim->events_.begin(), sim->events_.end(),
                         [](const Timed& a, const Timed& b) { return a.at < b.at; });
    }
    if (const json* probes = in.member(input, "", "probes")) {
        if (!probes->is_array())
            return "simulator input: /probes: expected an array, found " + jsonTypeName(*probes);
        for (size_t i = 0; i < probes->size(); ++i) {
            const json& p = (*probes)[i];
            if (!checkProbe(in, p, "/probes/" + std::to_string(i))) return in.error();
            Probe probe;
            probe.at = p.value("at", 0.0);
            probe.every = p.value("every", 0.0);
            probe.entry = p;
            // Without "until" a repeating probe goes on to the end of the run, since no time
            // exceeds infinity.
            probe.until = p.value("until", std::numeric_limits<double>::infinity());
            sim->probes_.push_back(std::move(probe));
        }
    }
    bool traceReads = false;
    if (!in.boolean(input, "", "traceReads", traceReads)) return in.error();
    std::filesystem::path settingsFile;
    if (std::string file; !in.string(input, "", "settingsFile", file)) {
        return in.error();
    } else if (!file.empty()) {
        settingsFile = file;
    }
    const json* settings = in.member(input, "", "settings");
    if (settings != nullptr && !settings->is_object())
        return "simulator input: /settings: expected an object, found " + jsonTypeName(*settings);
    if (settings != nullptr) {
        // Settings are checked here, before a store is opened, so malformed input leaves an
        // existing settings file untouched. Numbers are limited to the int range because they are
        // later stored with writeInt.
        for (auto it = settings->begin(); it != settings->end(); ++it) {
            long long v = 0;
            if (!it->is_string() &&
                !in.integerValue(*it, "/settings/" + it.key(), v, INT_MIN, INT_MAX))
                return in.error() + " (a setting is an integer or a string)";
        }
    }

    // The raw pointer is taken before ownership moves into the engine options. Moving a unique_ptr
    // does not move the device, so this pointer and the reference held by the services stay valid.
    sim->device_ = device.get();
    std::string servicesError;
    sim->services_ = SimServices::create(input, *device, contentRoot, servicesError);
    if (!sim->services_) return servicesError;
    options.device = std::move(device);
    if (settingsFile.empty()) {
        // Without a settingsFile the run gets an empty store of its own, removed with the
        // simulator. A named file keeps what the run writes.
        sim->tempDir_ = makeTempDir();
        if (sim->tempDir_.empty()) return std::string("simulator: cannot create a temporary directory");
        settingsFile = sim->tempDir_ / "settings.db";
    }
    auto opened = SettingsStore::open(settingsFile);
    if (!opened.warning.empty()) std::fprintf(stderr, "%s\n", opened.warning.c_str());
    options.settings = std::move(opened.store);
    // These writes happen before the settings observer is installed, so the starting values do not
    // show up in the trace as writes by the build. Going through double is exact for any 32-bit
    // integer.
    if (settings != nullptr) {
        for (auto it = settings->begin(); it != settings->end(); ++it) {
            if (it->is_string())
                options.settings->writeString(it.key(), it->get<std::string>());
            else
                options.settings->writeInt(it.key(), int(it->get<double>()));
        }
    }

    auto created = Engine::create(std::move(options));
    if (auto* err = std::get_if<std::string>(&created)) return *err;
    sim->engine_ = std::move(std::get<std::unique_ptr<Engine>>(created));
    // The callbacks below keep this raw pointer. It stays good after create returns because the
    // unique_ptr is moved, not the object. They are installed before start(), so whatever loading
    // the first scene logs, writes or opens is recorded at frame 0.
    Simulator* self = sim.get();
    Engine& eng = *sim->engine_;

    // record() appends to this array, so it must exist before the first callback can fire.
    sim->trace_ = {{"events", json::array()}};
    sim->services_->giveTo(eng);
    sim->services_->attach([self](json e) { self->record(std::move(e)); });
    eng.log().addSink([self](std::string_view line) {
        self->record({{"kind", "log"}, {"line", std::string(line)}});
    });
    eng.settings().setObserver([self](const SettingsChange& c) {
        json e{{"kind", "settings"}, {"key", c.key}};
        switch (c.kind) {
            case SettingsChange::Kind::WriteInt:
                e["op"] = "writeInt", e["value"] = c.intValue;
                break;
            case SettingsChange::Kind::WriteString:
                e["op"] = "writeString", e["value"] = c.stringValue;
                break;
            case SettingsChange::Kind::Delete:
                e["op"] = "delete";
                break;
            case SettingsChange::Kind::DeleteAll:
                // Deleting everything concerns no single key, so the member set above is taken out
                // again.
                e["op"] = "deleteAll", e.erase("key");
                break;
        }
        self->record(std::move(e));
    });
    sim->device_->setUrlObserver([self](const std::string& url) {
        self->record({{"kind", "url"}, {"url", url}});
    });
    eng.scene().addLoadObserver([self](const Scene& s) {
        self->record({{"kind", "scene"},
                      {"name", s.info().name},
                      {"path", s.info().path},
                      {"index", s.info().buildIndex}});
    });

    if (traceReads) {
        eng.settings().setReadObserver([self](std::string_view key, bool isString) {
            self->record({{"kind", "settings"},
                          {"op", "read"},
                          {"key", std::string(key)},
                          {"as", isString ? "string" : "int"}});
        });
    }
    // The engine keeps a pointer to the tracer member. Its sim pointer must be set before start(),
    // as an event list invoked during the first load would otherwise reach a null simulator.
    eng.setTracer(&sim->tracer_);
    // A load read by a worker thread is awaited by the loader, so it lands in the same frame
    // however fast the machine is.
    if (sim->realLoads_) eng.loader().setAwaitReads(true);

    // The loader's own reason goes into the error, not only into the log.
    sim->tracer_.sim = self;
    if (!eng.start(first)) {
        std::string reason;
        // No break here: the last log line recorded so far wins, being the one closest to the
        // failure.
        for (const json& e : sim->trace_["events"]) {
            if (e.value("kind", std::string()) == "log") reason = " (" + e.value("line", std::string()) + ")";
        }
        return "simulator: cannot load the first scene" +
               (first.empty() ? std::string() : " \"" + first + "\"") + reason;
    }
    return sim;
}

// Stamps an event with the frame and clock at the moment of recording, replacing members of those
// names. Time is rounded to microseconds to hide the float time step: frame 90 at 1/60 comes to
// about 1.50000008 and is written as 1.5.
void Simulator::record(json event) {
    event["frame"] = frame_;
    event["time"] = std::round(clock() * 1e6) / 1e6;
    trace_["events"].push_back(std::move(event));
}

// frame_ counts completed frames, so a limit of 0 is finished before the first step.
bool Simulator::finished() const {
    return stopped_ || frame_ >= frames_;
}

// Half a frame of tolerance puts an event on the nearest frame. With a dt of 0.1, frame 5 starts
// at 0.5 and takes events up to 0.55: one at 0.54 runs there, one at 0.56 waits for frame 6.
// nextEvent_ only moves forward over the sorted list, so an event runs once and a late one is not
// lost.
void Simulator::applyEvents() {
    const double now = clock() + dt_ * 0.5;  // events due within this frame
    for (; nextEvent_ < events_.size() && events_[nextEvent_].at <= now; ++nextEvent_) {
        Timed& t = events_[nextEvent_];
        t.done = true;
        const json& e = t.entry;
        const std::string what = e.value("do", std::string());
        Scene& scene = engine_->scene();
        if (what == "pause") {
            scene.applicationPause(e.value("value", true));
        } else if (what == "focus") {
            scene.applicationFocus(e.value("value", true));
        } else if (what == "language") {
            device_->setLanguage(languageOf(e.value("value", std::string())));
        } else if (what == "online") {
            device_->setReachable(e.value("value", true));
        } else if (what == "now") {
            LocalDateTime dt;
            if (parseDateTime(e.value("value", std::string()), dt)) device_->setNow(dt);
        } else if (what == "timeScale") {
            scene.setTimeScale(e.value("value", 1.0f));
        } else if (what == "pointerDown" || what == "pointerMove" || what == "pointerUp") {
            const PointerStep::Kind kind = what == "pointerDown"   ? PointerStep::Kind::Down
                                           : what == "pointerMove" ? PointerStep::Kind::Move
                                                                   : PointerStep::Kind::Up;
            // Without x the pointer stays where it was before this frame's steps, because
            // applyPointerSteps runs after this loop.
            const Vec2 at = e.contains("x") ? Vec2{e["x"].get<float>(), e["y"].get<float>()}
                                            : engine_->input().pointerPosition;
            // The step is queued for the current frame and used up by applyPointerSteps in the
            // same step().
            pointerSteps_.push_back({frame_, kind, at});
        } else if (what == "drag") {
            // Down at `from`, one move per frame along the line, up at `to` in the frame after.
            const long moves =
                std::max(1L, long(std::llround(e.value("duration", 0.0) / double(dt_))));
            // A duration of 0.5 at a dt of 0.1 gives 5 moves: down in frame s, moves in s+1 to
            // s+5, up in s+6. A zero duration still gets one move, which also keeps the division
            // by moves valid.
            drags_.push_back({frame_, moves, pointOf(e["from"]), pointOf(e["to"])});
        } else if (what == "key") {
            const std::string key = e.value("value", std::string());
            if (key == "R" || key == "r") {
                // Lasts for one frame: step() clears it before the next events are applied.
                engine_->input().keyRDown = true;
            } else {
                record({{"kind", "error"}, {"line", "unknown key \"" + key + "\""}});
            }
        } else if (what == "call") {
            applyCall(e);
        } else if (services_->apply(e)) {
        } else {
            // Reached when the services have declined the event too. Their apply() does its work
            // inside the condition above, which is why that branch is empty.
            record({{"kind", "error"}, {"line", "unknown input event \"" + what + "\""}});
        }
    }
}

// Runs an operation of a component now, between input and the frame, as a binding would.
void Simulator::applyCall(const json& e) {
    // A call that cannot be made does not end the run: it is recorded as an error event with the
    // reason. The checks go from entity to component to operation to argument, so the message
    // names the first thing that failed.
    const std::string path = e.value("entity", std::string());
    const std::string type = e.value("component", std::string());
    const std::string name = e.value("operation", std::string());
    json traced{{"kind", "call"}, {"entity", path}, {"component", type}, {"operation", name}};
    if (e.contains("argument")) traced["argument"] = e["argument"];
    // Moves traced away, so it must be the last use of it; callers return at once.
    auto refuse = [&](std::string why) {
        traced["kind"] = "error";
        traced["line"] = "call " + type + "." + name + " on \"" + path + "\": " + why;
        record(std::move(traced));
    };
    Scene& scene = engine_->scene();
    Entity* entity = scene.find(path);
    if (entity == nullptr) return refuse("no such entity");
    Component* target = nullptr;
    // With several components of the same type, the first on the entity is called.
    for (Component* c : entity->components()) {
        if (c->type().name == type) {
            target = c;
            break;
        }
    }
    if (target == nullptr) return refuse("the entity has no " + type);
    const OperationInfo* op = target->type().operation(name);
    if (op == nullptr) return refuse(type + " has no operation \"" + name + "\"");
    // A missing argument becomes null, so it is the same as an explicit null: right for an
    // operation without argument, and "no entity" for one that takes an entity.
    const json arg = e.value("argument", json());
    OpArg value;
    switch (op->argument) {
        case ArgType::None:
            if (!arg.is_null()) return refuse("it takes no argument");
            break;
        case ArgType::Bool:
            if (!arg.is_boolean()) return refuse("it takes true or false");
            value = arg.get<bool>();
            break;
        case ArgType::Int: {
            // 0.5 stands in for a non-number so that it fails the same whole-number test as a
            // fraction. 3.0 passes and 2147483648 does not; the range test must come before the
            // cast to int.
            const double d = arg.is_number() ? arg.get<double>() : 0.5;
            if (!(std::floor(d) == d && d >= INT_MIN && d <= INT_MAX)) return refuse("it takes an integer");
            value = int(d);
            break;
        }
        case ArgType::Float:
            // Finiteness is tested after narrowing to float: 1e39 is an ordinary double but too
            // large for a float, and is refused.
            if (!arg.is_number() || !std::isfinite(float(arg.get<double>()))) return refuse("it takes a number");
            value = arg.get<float>();
            break;
        case ArgType::String:
            if (!arg.is_string()) return refuse("it takes a string");
            value = arg.get<std::string>();
            break;
        case ArgType::Entity: {
            if (!arg.is_string() && !arg.is_null()) return refuse("it takes an entity path");
            // A null argument passes an empty reference, whereas a path that finds nothing is
            // refused, so a typing error cannot act as a deliberate null.
            Entity* other = arg.is_string() ? scene.find(arg.get<std::string>()) : nullptr;
            if (arg.is_string() && other == nullptr) return refuse("no entity \"" + arg.get<std::string>() + "\"");
            value = EntityRef(other);
            break;
        }
    }
    // Recorded before the call, so the log lines, settings writes and invocations it causes follow
    // it in the trace.
    record(std::move(traced));
    op->invoke(target->type().self(target), value);
}

// The list does not know its owner, so the owner is found by comparing addresses across the active
// scene. If no field matches, the event is still recorded, without entity, component and field.
// Bindings passed in must have a live target and an operation, since both are dereferenced
// unchecked.
void Simulator::Tracer::invoked(const EventList& list, const std::vector<const EventBinding*>& calls) {
    json out{{"kind", "invoke"}};
    // The field that holds the list: a direct EventList field of a component of the scene.
    const Scene& scene = sim->engine().scene();
    bool found = false;
    for (std::vector<Entity*> stack(scene.roots().rbegin(), scene.roots().rend());
         !stack.empty() && !found;) {
        // Depth-first search with an explicit stack. Roots and children are pushed in reverse, so
        // they are popped in scene order, parents before children.
        Entity* e = stack.back();
        stack.pop_back();
        for (Component* c : e->components()) {
            const void* self = c->type().self(c);
            for (const FieldInfo& f : c->type().fields) {
                // Fields without an address function cannot be compared and are skipped. The type
                // name is checked first, so the pointer comparison is made on EventList fields
                // alone.
                if (!f.address || f.typeName != "EventList" || f.address(self) != &list) continue;
                out["entity"] = e->path(), out["component"] = c->type().name, out["field"] = f.name;
                found = true;
            }
        }
        for (auto it = e->children().rbegin(); it != e->children().rend(); ++it) stack.push_back(*it);
    }
    json made = json::array();
    for (const EventBinding* b : calls) {
        const Component* c = b->target.get();
        json call{{"entity", c->entity().path()},
                  {"call", c->type().name + "." + b->operation->name}};
        // A binding without argument holds monostate and gets no "argument" member. An entity
        // argument is written as its path, or null when the reference is empty, which keeps "none"
        // and "empty" apart.
        std::visit(
            [&](const auto& x) {
                using X = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<X, EntityRef>)
                    call["argument"] = x.get() ? json(x.get()->path()) : json(nullptr);
                else if constexpr (!std::is_same_v<X, std::monostate>)
                    call["argument"] = x;
            },
            b->argument);
        made.push_back(std::move(call));
    }
    out["calls"] = std::move(made);
    sim->record(std::move(out));
}

// Must run after applyEvents, so that a drag begun in this frame gets its down at once. Drag steps
// are appended after single pointer steps, and since the steps are applied in order, a drag has
// the last word on the position.
void Simulator::applyPointerSteps() {
    for (auto it = drags_.begin(); it != drags_.end();) {
        const long k = frame_ - it->start;
        if (k == 0) {
            pointerSteps_.push_back({frame_, PointerStep::Kind::Down, it->from});
        } else if (k <= it->moves) {
            // The share is measured from the start rather than added up, so errors do not build
            // up. From x 0 to 100 in 4 moves gives 25, 50, 75 and 100: the last move already lands
            // on the target, and the up follows there a frame later.
            pointerSteps_.push_back({frame_, PointerStep::Kind::Move,
                                     it->from + (it->to - it->from) * (float(k) / float(it->moves))});
        } else {
            pointerSteps_.push_back({frame_, PointerStep::Kind::Up, it->to});
            // erase returns the next drag, so the increment at the loop's end must be skipped.
            it = drags_.erase(it);
            continue;
        }
        ++it;
    }
    InputState& in = engine_->input();
    for (const PointerStep& s : pointerSteps_) {
        if (s.frame != frame_) continue;
        in.pointerPosition = s.position;
        if (s.kind == PointerStep::Kind::Down) {
            in.pointerHeld = true;
            // Pressed and released are separate flags, so a down and an up in the same frame are
            // both seen, with the pointer no longer held.
            in.pointerPressed = true;
        } else if (s.kind == PointerStep::Kind::Up && in.pointerHeld) {
            // An up while nothing is held just moves the pointer and reports no release.
            in.pointerHeld = false;
            in.pointerReleased = true;
        }
    }
    std::erase_if(pointerSteps_, [this](const PointerStep& s) { return s.frame <= frame_; });
}

// Reads one value without changing the scene. A value that cannot be read is no error: the result
// has a null value and "missing" names what was not found, which sets it apart from a value that
// is truly null, such as the parent of a root.
json Simulator::probe(const json& p) const {
    const Scene& scene = engine_->scene();
    if (p.contains("probe")) {
        const std::string what =
            p["probe"].is_string() ? p["probe"].get<std::string>() : std::string();
        json out{{"kind", "probe"}, {"probe", what}};
        auto pathOf = [](const Entity* e) { return e ? json(e->path()) : json(nullptr); };
        if (what == "selected") {
            out["value"] = pathOf(selectedElement(scene).get());
        } else if (what == "hit" && p.contains("x") && p["x"].is_number() && p.contains("y") &&
                   p["y"].is_number()) {
            out["x"] = p["x"], out["y"] = p["y"];
            out["value"] =
                pathOf(raycastElement(scene, {p["x"].get<float>(), p["y"].get<float>()}));
        } else {
            // Covers an unknown probe name as well as a "hit" without numeric coordinates.
            out["value"] = nullptr;
            out["missing"] = "probe";
        }
        return out;
    }
    const std::string path = p.value("entity", std::string());
    const std::string field = p.value("field", std::string());
    json out{{"kind", "probe"}, {"entity", path}, {"field", field}};
    Entity* e = scene.find(path);
    if (p.contains("component")) out["component"] = p["component"];
    if (e == nullptr) {
        // Absence is a valid answer to "exists" on an entity, so it gives false here instead of
        // "missing". With a component named, the entity is reported missing.
        if (field == "exists" && !p.contains("component")) {
            out["value"] = false;  // removed, or never there
            return out;
        }
        out["value"] = nullptr;
        out["missing"] = "entity";
        return out;
    }
    if (p.contains("component")) {
        const std::string type = p["component"].get<std::string>();
        for (Component* c : e->components()) {
            if (c->type().name != type) continue;
            // Tested before the type's own fields, so a field also called "enabled" would be
            // hidden by the component's flag.
            if (field == "enabled") {
                out["value"] = c->enabled();
                return out;
            }
            if (const FieldInfo* f = c->type().field(field)) {
                out["value"] = f->write(c->type().self(c));
                return out;
            }
            // The first component of the type decides: a second one is not searched for the field.
            out["value"] = nullptr;
            out["missing"] = "field";
            return out;
        }
        out["value"] = nullptr;
        out["missing"] = "component";
        return out;
    }
    // These names belong to the entity itself. An empty or absent field is read like "exists".
    if (field == "active")
        out["value"] = e->activeSelf();
    else if (field == "activeInHierarchy")
        out["value"] = e->activeInHierarchy();
    else if (field == "position")
        out["value"] = vec3Json(e->localPosition());
    else if (field == "worldPosition")
        out["value"] = vec3Json(e->worldPosition());
    else if (field == "rotation")
        out["value"] = vec3Json(e->localEuler());
    else if (field == "scale")
        out["value"] = vec3Json(e->localScale());
    else if (field == "childCount")
        out["value"] = e->childCount();
    else if (field == "siblingIndex")
        out["value"] = e->siblingIndex();
    else if (field == "tag")
        out["value"] = e->tag();
    else if (field == "parent")
        out["value"] = e->parent() ? json(e->parent()->path()) : json(nullptr);
    else if (field == "screenPosition")
        out["value"] = screenPositionJson(*e);
    else if (field == "exists" || field.empty())
        out["value"] = true;
    else {
        out["value"] = nullptr;
        out["missing"] = "field";
    }
    return out;
}

void Simulator::runProbes() {
    // The small margin lets a probe run on its frame even if the clock falls a rounding error
    // short of its time.
    const double now = clock() + 1e-9;
    for (Probe& p : probes_) {
        if (p.done || p.at > now) continue;
        record(probe(p.entry));
        if (p.every > 0) {
            // A step finer than the frame reads once per frame.
            p.at = std::max(p.at + p.every, now);
            // With at 0, every 0.5 and until 1, reads fall at 0, 0.5 and 1, then the next time,
            // 1.5, ends the probe. The limit is checked after a read, so a first read happens even
            // when "at" lies beyond "until".
            p.done = p.at > p.until + 1e-9;
        } else {
            p.done = true;
        }
    }
}

// The order matters: input is complete before the engine frame sees it, and the counter rises
// before the probes, so they are stamped with the time the frame has reached. Events applied in
// that frame carry the time it began.
bool Simulator::step() {
    if (finished()) return false;
    if (realTime_) {
        // Frames wait for absolute times counted from the first one, so a slow frame is made up
        // for by shorter waits later instead of delaying the rest.
        if (frame_ == 0) started_ = std::chrono::steady_clock::now();
        std::this_thread::sleep_until(started_ + std::chrono::duration<double>(clock()));
    }
    // Per-frame input state: what went down or up, or was pressed, belongs to one frame only.
    InputState& in = engine_->input();
    // Saved before any input is applied, so the delta is the net movement of the whole frame,
    // however many steps it had.
    const Vec2 before = in.pointerPosition;
    in.pointerPressed = in.pointerReleased = in.keyRDown = false;
    applyEvents();
    applyPointerSteps();
    in.pointerDelta = in.pointerPosition - before;
    engine_->frame(dt_);
    ++frame_;
    runProbes();
    if (!stopScene_.empty()) {
        // The first sighting is remembered even if the scene is left again. Seen at 2.0 with an
        // "after" of 1.5, the run stops once the clock reaches 3.5; with 0 it stops in the same
        // step.
        if (stopSeenAt_ < 0 && engine_->scene().info().name == stopScene_) stopSeenAt_ = clock();
        if (stopSeenAt_ >= 0 && clock() >= stopSeenAt_ + stopAfter_) stopped_ = true;
    }
    return !finished();
}

const json& Simulator::run() {
    // This happens here and not in step(), so a caller that steps by hand gets those probes after
    // the first frame.
    runProbes();  // probes "at": 0 see the scene as loaded
    while (step()) {
    }
    // The totals are written once the loop has ended; a trace read while stepping lacks them. The
    // returned reference lives as long as the simulator.
    trace_["frames"] = frame_;
    trace_["time"] = std::round(clock() * 1e6) / 1e6;
    trace_["scene"] = engine_->scene().info().name;
    return trace_;
}

namespace {

// A member as text: strings as they are, anything else as JSON.
std::string text(const json& e, const char* name) {
    // A missing member gives an empty string, so callers can print it without checking. Strings
    // skip dump() because it would add quotes and escapes.
    const auto it = e.find(name);
    if (it == e.end()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

}  // namespace

// Accepts any JSON, not just a finished trace: without an events array it says so, and entries
// that are not objects are skipped.
std::string traceToText(const json& trace) {
    std::ostringstream out;
    const auto events = trace.find("events");
    if (events == trace.end() || !events->is_array()) return "-- not a trace\n";
    for (const json& e : *events) {
        if (!e.is_object()) continue;
        const auto time = e.find("time"), frame = e.find("frame");
        char head[64];
        // The types are checked because get would throw on text; a missing or odd stamp prints as
        // 0. A time of 1.5 in frame 90 begins the line with "1.500 [f90]", padded on the left so
        // the times line up.
        std::snprintf(head, sizeof head, "%8.3f [f%lld] ",
                      time != e.end() && time->is_number() ? time->get<double>() : 0.0,
                      frame != e.end() && frame->is_number_integer() ? frame->get<long long>() : 0LL);
        out << head;
        const std::string kind = text(e, "kind");
        if (kind == "scene") {
            out << "scene " << text(e, "name") << " (build index " << text(e, "index") << ")";
        } else if (kind == "settings") {
            out << "settings " << text(e, "op");
            if (e.contains("key")) out << " " << text(e, "key");
            // dump() keeps the quotes on strings, so the text "1" and the number 1 stay distinct.
            if (e.contains("value")) out << " = " << e["value"].dump();
        } else if (kind == "log" || kind == "error") {
            out << kind << " " << text(e, "line");
        } else if (kind == "url") {
            out << "url " << text(e, "url");
        } else if (kind == "probe" && e.contains("probe")) {
            // Both probe forms share one kind, so the one with a "probe" member must be tested
            // before the entity form.
            out << "probe " << text(e, "probe") << " = " << e.value("value", json()).dump();
        } else if (kind == "probe") {
            out << "probe " << text(e, "entity");
            if (e.contains("component")) out << " " << text(e, "component");
            out << "." << text(e, "field") << " = " << e.value("value", json()).dump();
        } else if (kind == "call") {
            out << "call " << text(e, "entity") << " " << text(e, "component") << "."
                << text(e, "operation");
            if (e.contains("argument")) out << "(" << e["argument"].dump() << ")";
        } else if (kind == "invoke") {
            out << "invoke";
            if (e.contains("field"))
                out << " " << text(e, "entity") << " " << text(e, "component") << "." << text(e, "field");
            out << ":";
            // value() returns a copy, which the range-for keeps alive for the whole loop; without
            // "calls" it is an empty array.
            for (const json& c : e.value("calls", json::array())) {
                out << " " << text(c, "entity") << " " << text(c, "call");
                if (c.contains("argument")) out << "(" << c["argument"].dump() << ")";
                out << ";";
            }
        } else {
            // Kinds without a layout of their own, such as the services' ad, notify and analytics
            // events, are printed as raw JSON, so nothing is dropped.
            out << e.dump();
        }
        out << "\n";
    }
    // For a trace whose run has not ended, these totals come out as empty text.
    out << "-- " << text(trace, "frames") << " frames, " << text(trace, "time")
        << " s, ends in scene " << text(trace, "scene") << "\n";
    return out.str();
}

}  // namespace pimpo
