#pragma once
// PromoAd: cross-promotion. Every start of its scene counts ("PromoCount"); on every
// `afterTimes`-th start, one second after it, the first entry of `promos` whose link was not yet
// followed online animates in ("start" of its AnimationPro, and of the background's). The entry's
// button binds Link(store link), its close button Exit. An entry is named by its entity: the key
// of that name is 1 once its link was followed online, and EachPromo on the entry removes it from
// every later scene.
#include <string>
#include <vector>

#include "platform/core/Script.h"

namespace pimpo {

class PromoAd : public Script {
public:
    int afterTimes = 0;  // 0: never shown
    EntityRef bg;        // optional background with an AnimationPro
    bool useAnalytics = false;
    std::string startEvent;    // sent when the panel is shown
    std::string clickedEvent;  // sent when the link is followed
    std::vector<EntityRef> promos;
    int index = 0;    // internal: the entry chosen at start
    int count = 0;    // internal: this start's number
    bool nol = true;  // internal: no entry left

    void Promo();
    void Link(std::string url);
    void Exit();

    static void describe(TypeBuilder<PromoAd>& t);

    void start() override;

private:
    void send(const std::string& name) const;
    Entity* entry() const;
};

// EachPromo: on a promotion entry; removes the entry when it is created if its link was followed.
class EachPromo : public Script {
public:
    static void describe(TypeBuilder<EachPromo>& t);
    void awake() override;
};

}  // namespace pimpo
