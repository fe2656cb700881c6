#pragma once
// RateUs: the rate-us panel. Pressing a star of the row lights the stars up to it, one new fade
// to full alpha per frame (0.3 s each), and plays the pressed star's clip; releasing fades them
// back to the pressed star's alpha at the press. The rate button opens the Manager's store page
// when online; `offRateUs` switches the prompt off for good ("deleterateus" = 1).
//
// Scene bindings: each star's PointerInput pointerDown -> RateUsStars, pointerUp -> RateUsStarsUp;
// the rate button -> RateUsLink; a "never" button -> offRateUs. The stars are the children of one
// row, in order, each with an Image and optionally a ClipPlayer.
#include "platform/core/EventList.h"
#include "platform/core/Script.h"

namespace pimpo {

class Manager;

class RateUs : public Script {
public:
    EntityRef star;               // internal: the star pressed last
    float startAlpha = 0;         // internal: its image's alpha when pressed
    EntityRef parent;             // internal: the row of stars
    int starIndex = 0;            // internal: stars to light
    EventList internetLoaded;     // after the store page was opened
    EventList internetNotLoaded;  // instead, offline
    Ref<Manager> manager;         // internal

    void RateUsStars();
    void RateUsStarsUp();
    void RateUsLink();
    void offRateUs();

    static void describe(TypeBuilder<RateUs>& t);

    void awake() override;

private:
    Routine startAnim();
    Routine stopAnim();
};

}  // namespace pimpo
