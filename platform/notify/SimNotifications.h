#pragma once
// SimNotifications: the notification service of the simulator. Postings, cancellations and
// channel registrations go to the recorder (the simulator traces them as `notify` events); a
// notification whose fire time the simulated clock passes while the game runs reaches the
// handlers, and the simulator can hand one over or say which one opened the game.
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/notify/LocalNotifications.h"

namespace pimpo {

class SimNotifications final : public LocalNotifications {
public:
    using Recorder = std::function<void(const nlohmann::json&)>;
    void setRecorder(Recorder recorder) { recorder_ = std::move(recorder); }

protected:
    void channelRegistered(const NotificationChannel& c) override;
    void posted(const Scheduled& s) override;
    void cancelling(const std::vector<Scheduled>& all) override;

private:
    void record(nlohmann::json entry) const {
        if (recorder_) recorder_(entry);
    }
    Recorder recorder_;
};

}  // namespace pimpo
