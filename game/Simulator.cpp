#include "game/Simulator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <thread>

#include "game/SimServices.h"
#include "platform/device/SimDevice.h"
#include "platform/ui/PointerEventSystem.h"
#include "platform/ui/Raycast.h"

namespace pimpo {

using nlohmann::json;

namespace {

bool parseDateTime(const std::string& s, LocalDateTime& out) {
    LocalDateTime t{};
    if (std::sscanf(s.c_str(), "%d-%d-%dT%d:%d:%d", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                    &t.second) != 6)
        return false;
    out = t;
    return true;
}

std::filesystem::path makeTempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "pimpo-sim-XXXXXX").string();
    if (mkdtemp(tmpl.data()) == nullptr) return {};
    return tmpl;
}

json vec3Json(Vec3 v) {
    return json::array({v.x, v.y, v.z});
}

bool isPoint(const json& j) {
    return j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number();
}
Vec2 pointOf(const json& j) {
    return {j[0].get<float>(), j[1].get<float>()};
}

json screenPositionJson(const Entity& e) {
    const std::optional<Vec2> c = elementScreenCentre(e);
    return c ? json::array({c->x, c->y}) : json(nullptr);
}

// The pointer events' own members, checked before the run so the frame loop never meets a bad one.
std::string checkPointerEvent(const json& e) {
    const std::string what = e.value("do", std::string());
    auto number = [&](const char* m) { return e.contains(m) && e[m].is_number(); };
    if (what == "pointerDown" || what == "pointerMove") {
        if (!number("x") || !number("y"))
            return what + " needs numbers \"x\" and \"y\" (screen pixels)";
    } else if (what == "pointerUp") {
        if (e.contains("x") != e.contains("y") ||
            (e.contains("x") && (!number("x") || !number("y"))))
            return "pointerUp takes both \"x\" and \"y\" (screen pixels) or neither";
    } else if (what == "drag") {
        if (!e.contains("from") || !isPoint(e["from"]) || !e.contains("to") || !isPoint(e["to"]))
            return "drag needs \"from\": [x, y] and \"to\": [x, y] (screen pixels)";
        if (e.contains("duration") &&
            (!e["duration"].is_number() || e["duration"].get<double>() < 0))
            return "drag \"duration\" must be a number of seconds, 0 or more";
    } else if (what == "key") {
        if (!e.contains("value") || !e["value"].is_string()) return "key needs a \"value\" (\"R\")";
    }
    return {};
}

}  // namespace

Simulator::~Simulator() {
    engine_.reset();
    if (!tempDir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(tempDir_, ec);
    }
}

std::variant<std::unique_ptr<Simulator>, std::string> Simulator::create(
    const json& input, const std::filesystem::path& contentRoot) {
    std::unique_ptr<Simulator> sim(new Simulator());
    std::string error;
    if (!input.is_object()) return std::string("simulator input: expected a JSON object");
    EngineOptions options;
    options.contentRoot = contentRoot;
    options.echoLog = input.value("echoLog", false);

    try {
        sim->dt_ = input.value("dt", 1.0f / 60.0f);
        if (!(sim->dt_ > 0))
            return std::string("simulator input: /dt must be a positive number of seconds");
        if (input.contains("seconds")) {
            sim->frames_ = long(std::ceil(input["seconds"].get<double>() / sim->dt_ - 1e-9));
        } else {
            sim->frames_ = input.value("frames", 600L);
        }
        options.seed = input.value("seed", uint64_t(1));
        if (input.contains("screen")) {
            options.screen.width = input["screen"].at(0).get<int>();
            options.screen.height = input["screen"].at(1).get<int>();
        }
        options.simulatedLoadFrames = input.value("loadFrames", 10);
        sim->realTime_ = input.value("realTime", false);

        auto device = std::make_unique<SimDevice>();
        if (const json* d = input.contains("device") ? &input["device"] : nullptr) {
            if (d->contains("language")) {
                const std::string name = (*d)["language"].get<std::string>();
                const SystemLanguage lang = languageFromName(name);
                if (lang == SystemLanguage::Unknown && name != "Unknown")
                    return "simulator input: /device/language: unknown language \"" + name + "\"";
                device->setLanguage(lang);
            }
            if (d->contains("online")) device->setReachable((*d)["online"].get<bool>());
            if (d->contains("now")) {
                LocalDateTime t;
                if (!parseDateTime((*d)["now"].get<std::string>(), t))
                    return std::string(
                        "simulator input: /device/now: expected \"YYYY-MM-DDTHH:MM:SS\"");
                device->setNow(t);
            }
        }
        sim->device_ = device.get();
        sim->services_ = SimServices::create(input, *device, contentRoot, error);
        if (!sim->services_) return error;
        options.device = std::move(device);

        std::filesystem::path settingsFile;
        if (input.contains("settingsFile")) {
            settingsFile = input["settingsFile"].get<std::string>();
        } else {
            sim->tempDir_ = makeTempDir();
            if (sim->tempDir_.empty())
                return std::string("simulator: cannot create a temporary directory");
            settingsFile = sim->tempDir_ / "settings.db";
        }
        auto opened = SettingsStore::open(settingsFile);
        if (!opened.warning.empty()) std::fprintf(stderr, "%s\n", opened.warning.c_str());
        options.settings = std::move(opened.store);
        if (input.contains("settings")) {
            for (auto it = input["settings"].begin(); it != input["settings"].end(); ++it) {
                if (it->is_number_integer())
                    options.settings->writeInt(it.key(), it->get<int>());
                else if (it->is_string())
                    options.settings->writeString(it.key(), it->get<std::string>());
                else
                    return "simulator input: /settings/" + it.key() +
                           ": expected an integer or a string";
            }
        }

        if (input.contains("stopWhen")) {
            sim->stopScene_ = input["stopWhen"].value("scene", std::string());
            sim->stopAfter_ = input["stopWhen"].value("after", 0.0);
        }
        if (input.contains("events")) {
            size_t index = 0;
            for (const json& e : input["events"]) {
                if (std::string bad = checkPointerEvent(e); !bad.empty())
                    return "simulator input: /events/" + std::to_string(index) + ": " + bad;
                sim->events_.push_back({e.value("at", 0.0), e, false});
                ++index;
            }
        }
        if (input.contains("probes")) {
            for (const json& p : input["probes"])
                sim->probes_.push_back({p.value("at", 0.0), p.value("every", 0.0), p, false});
        }
    } catch (const json::exception& e) {
        return std::string("simulator input: ") + e.what();
    }

    auto created = Engine::create(std::move(options));
    if (auto* err = std::get_if<std::string>(&created)) return *err;
    sim->engine_ = std::move(std::get<std::unique_ptr<Engine>>(created));
    Simulator* self = sim.get();
    Engine& eng = *sim->engine_;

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

    const std::string first = input.value("scene", std::string());
    if (!eng.start(first)) {
        return "simulator: cannot load the first scene" +
               (first.empty() ? std::string() : " \"" + first + "\"");
    }
    return sim;
}

void Simulator::record(json event) {
    event["frame"] = frame_;
    event["time"] = std::round(clock() * 1e6) / 1e6;
    trace_["events"].push_back(std::move(event));
}

bool Simulator::finished() const {
    return stopped_ || frame_ >= frames_;
}

void Simulator::applyEvents() {
    const double now = clock() + dt_ * 0.5;  // events due within this frame
    for (Timed& t : events_) {
        if (t.done || t.at > now) continue;
        t.done = true;
        const json& e = t.entry;
        const std::string what = e.value("do", std::string());
        Scene& scene = engine_->scene();
        if (what == "pause") {
            scene.applicationPause(e.value("value", true));
        } else if (what == "focus") {
            scene.applicationFocus(e.value("value", true));
        } else if (what == "language") {
            device_->setLanguage(languageFromName(e.value("value", std::string())));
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
            const Vec2 at = e.contains("x") ? Vec2{e["x"].get<float>(), e["y"].get<float>()}
                                            : engine_->input().pointerPosition;
            pointerSteps_.push_back({frame_, kind, at});
        } else if (what == "drag") {
            // Down at `from`, one move per frame along the line, up at `to` in the frame after.
            const Vec2 from = pointOf(e["from"]), to = pointOf(e["to"]);
            const long moves = std::max(1L, std::lround(e.value("duration", 0.0) / dt_));
            pointerSteps_.push_back({frame_, PointerStep::Kind::Down, from});
            for (long k = 1; k <= moves; ++k) {
                pointerSteps_.push_back({frame_ + k, PointerStep::Kind::Move,
                                         from + (to - from) * (float(k) / float(moves))});
            }
            pointerSteps_.push_back({frame_ + moves + 1, PointerStep::Kind::Up, to});
        } else if (what == "key") {
            const std::string key = e.value("value", std::string());
            if (key == "R" || key == "r") {
                engine_->input().keyRDown = true;
            } else {
                record({{"kind", "error"}, {"line", "unknown key \"" + key + "\""}});
            }
        } else if (services_->apply(e)) {
        } else {
            record({{"kind", "error"}, {"line", "unknown input event \"" + what + "\""}});
        }
    }
}

void Simulator::applyPointerSteps() {
    InputState& in = engine_->input();
    for (const PointerStep& s : pointerSteps_) {
        if (s.frame != frame_) continue;
        in.pointerPosition = s.position;
        if (s.kind == PointerStep::Kind::Down) {
            in.pointerHeld = true;
            in.pointerPressed = true;
        } else if (s.kind == PointerStep::Kind::Up && in.pointerHeld) {
            in.pointerHeld = false;
            in.pointerReleased = true;
        }
    }
    std::erase_if(pointerSteps_, [this](const PointerStep& s) { return s.frame <= frame_; });
}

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
        out["value"] = nullptr;
        out["missing"] = "entity";
        return out;
    }
    if (p.contains("component")) {
        const std::string type = p["component"].get<std::string>();
        for (Component* c : e->components()) {
            if (c->type().name != type) continue;
            if (field == "enabled") {
                out["value"] = c->enabled();
                return out;
            }
            if (const FieldInfo* f = c->type().field(field)) {
                out["value"] = f->write(c->type().self(c));
                return out;
            }
            out["value"] = nullptr;
            out["missing"] = "field";
            return out;
        }
        out["value"] = nullptr;
        out["missing"] = "component";
        return out;
    }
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
    const double now = clock() + 1e-9;
    for (Probe& p : probes_) {
        if (p.done || p.at > now) continue;
        record(probe(p.entry));
        if (p.every > 0)
            p.at += p.every;
        else
            p.done = true;
    }
}

bool Simulator::step() {
    if (finished()) return false;
    if (realTime_) {
        if (frame_ == 0) started_ = std::chrono::steady_clock::now();
        std::this_thread::sleep_until(started_ + std::chrono::duration<double>(clock()));
    }
    // Per-frame input state: what went down or up, or was pressed, belongs to one frame only.
    InputState& in = engine_->input();
    const Vec2 before = in.pointerPosition;
    in.pointerPressed = in.pointerReleased = in.keyRDown = false;
    applyEvents();
    applyPointerSteps();
    in.pointerDelta = in.pointerPosition - before;
    engine_->frame(dt_);
    ++frame_;
    runProbes();
    if (!stopScene_.empty()) {
        if (stopSeenAt_ < 0 && engine_->scene().info().name == stopScene_) stopSeenAt_ = clock();
        if (stopSeenAt_ >= 0 && clock() >= stopSeenAt_ + stopAfter_) stopped_ = true;
    }
    return !finished();
}

const json& Simulator::run() {
    runProbes();  // probes "at": 0 see the scene as loaded
    while (step()) {
    }
    trace_["frames"] = frame_;
    trace_["time"] = std::round(clock() * 1e6) / 1e6;
    trace_["scene"] = engine_->scene().info().name;
    return trace_;
}

std::string traceToText(const json& trace) {
    std::ostringstream out;
    for (const json& e : trace.value("events", json::array())) {
        char head[64];
        std::snprintf(head, sizeof head, "%8.3f [f%ld] ", e.value("time", 0.0),
                      e.value("frame", 0L));
        out << head;
        const std::string kind = e.value("kind", std::string());
        if (kind == "scene") {
            out << "scene " << e.value("name", std::string()) << " (build index "
                << e.value("index", -1) << ")";
        } else if (kind == "settings") {
            out << "settings " << e.value("op", std::string());
            if (e.contains("key")) out << " " << e["key"].get<std::string>();
            if (e.contains("value")) out << " = " << e["value"].dump();
        } else if (kind == "log" || kind == "error") {
            out << kind << " " << e.value("line", std::string());
        } else if (kind == "url") {
            out << "url " << e.value("url", std::string());
        } else if (kind == "probe" && e.contains("probe")) {
            out << "probe " << e.value("probe", std::string()) << " = " << e["value"].dump();
        } else if (kind == "probe") {
            out << "probe " << e.value("entity", std::string());
            if (e.contains("component")) out << " " << e["component"].get<std::string>();
            out << "." << e.value("field", std::string()) << " = " << e["value"].dump();
        } else {
            out << e.dump();
        }
        out << "\n";
    }
    out << "-- " << trace.value("frames", 0L) << " frames, " << trace.value("time", 0.0)
        << " s, ends in scene " << trace.value("scene", std::string()) << "\n";
    return out.str();
}

}  // namespace pimpo
