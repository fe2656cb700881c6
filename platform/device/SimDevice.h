#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/device/Device.h"

namespace pimpo {

// A device whose facts the simulator and tests set; it records URLs instead of opening them.
// Defaults: English, 2024-01-01 12:00:00, reachable.
class SimDevice final : public Device {
public:
    using UrlObserver = std::function<void(const std::string&)>;

    SystemLanguage language() const override { return language_; }
    LocalDateTime now() const override { return now_; }
    bool reachable() const override { return reachable_; }
    // Records every URL as given, including ones a real device would refuse, then tells the
    // observer.
    void openUrl(const std::string& url) override;

    void setLanguage(SystemLanguage language) { language_ = language; }
    void setNow(const LocalDateTime& now) { now_ = now; }
    void setReachable(bool reachable) { reachable_ = reachable; }
    void setUrlObserver(UrlObserver observer) { urlObserver_ = std::move(observer); }

    // Every URL passed to openUrl, oldest first.
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

private:
    SystemLanguage language_ = SystemLanguage::English;
    LocalDateTime now_{2024, 1, 1, 12, 0, 0};
    bool reachable_ = true;
    std::vector<std::string> openedUrls_;
    UrlObserver urlObserver_;
};

}  // namespace pimpo
