#pragma once
// The simulator's platform services: adverts, notifications and analytics on the simulated
// device, traced as `ad`, `notify` and `analytics` events, with the input members and events
// that steer them (docs/simulator.md, "Services").
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace pimpo {

class Engine;
class SimDevice;
class SimAds;
class SimNotifications;
class SimAnalytics;

class SimServices {
public:
    using Record = std::function<void(nlohmann::json)>;
    SimServices();
    ~SimServices();

    // Reads the input's "ads" and "notifications" members; null with `error` set when they are
    // malformed. `device` must outlive the services.
    static std::unique_ptr<SimServices> create(const nlohmann::json& input, const SimDevice& device,
                                               const std::filesystem::path& contentRoot,
                                               std::string& error);
    // Hands the providers to the engine; this object keeps steering them.
    void giveTo(Engine& engine);
    // Where trace events go, from now on.
    void attach(Record record);
    // Applies an input event of the services ("adClose", "adFailLoad", "notification"); false
    // when the event is not one of them.
    bool apply(const nlohmann::json& event);

private:
    std::unique_ptr<SimAds> ownAds_;
    std::unique_ptr<SimNotifications> ownNotifications_;
    std::unique_ptr<SimAnalytics> ownAnalytics_;
    SimAds* ads_ = nullptr;
    SimNotifications* notifications_ = nullptr;
    SimAnalytics* analytics_ = nullptr;
    Record record_;
};

}  // namespace pimpo
