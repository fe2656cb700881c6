#pragma once
// LocalNotifications: what both notification providers share. The list of scheduled
// notifications, the received-notification handlers (a notification whose fire time passes while
// the game runs is handed to them once, on the frame loop) and the notification that opened the
// game. The providers decide what posting and cancelling do outside the game.
#include <map>
#include <vector>

#include "platform/notify/NotificationService.h"

namespace pimpo {

class LocalNotifications : public NotificationService {
public:
    struct Scheduled {
        int id = 0;
        Notification notification;
        std::string channel;
        bool delivered = false;  // handed to the handlers, or fired before this run
    };

    void registerChannel(const NotificationChannel& channel) override;
    int post(const Notification& notification, const std::string& channelId) override;
    void cancelAll() override;
    void addReceivedHandler(Handler handler, const std::string& key) override;
    std::optional<ReceivedNotification> openedWith() const override { return opened_; }
    void poll(const LocalDateTime& now) override;

    void setOpenedWith(std::optional<ReceivedNotification> n) { opened_ = std::move(n); }
    // Hands a notification to every handler now, as if it had arrived.
    void deliver(const ReceivedNotification& n) const;
    const std::vector<Scheduled>& scheduled() const { return scheduled_; }
    const std::map<std::string, NotificationChannel>& channels() const { return channels_; }

protected:
    virtual int nextId() { return ++lastId_; }
    virtual void channelRegistered(const NotificationChannel&) {}
    virtual void posted(const Scheduled&) {}
    // Before the list is cleared.
    virtual void cancelling(const std::vector<Scheduled>&) {}
    virtual void polled() {}

    std::vector<Scheduled> scheduled_;
    int lastId_ = 0;

private:
    std::map<std::string, NotificationChannel> channels_;
    std::vector<std::pair<std::string, Handler>> handlers_;
    std::optional<ReceivedNotification> opened_;
};

}  // namespace pimpo
