#pragma once
// SimAnalytics: the simulator's analytics service; every event goes to the recorder (traced as an
// `analytics` event) and is kept in order.
#include <functional>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsService.h"

namespace pimpo {

class SimAnalytics final : public AnalyticsService {
public:
    using Recorder = std::function<void(const std::string& name)>;
    void send(const std::string& name) override {
        events_.push_back(name);
        if (recorder_) recorder_(name);
    }
    void setRecorder(Recorder r) { recorder_ = std::move(r); }
    const std::vector<std::string>& events() const { return events_; }

private:
    std::vector<std::string> events_;
    Recorder recorder_;
};

}  // namespace pimpo
