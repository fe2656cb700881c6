#pragma once
// ToScrollBar: the tray of a tidy-up game. A piece arrives when its trigger area enters the
// tray's, or when MoveToScrollBar runs for a tap on it (the piece is then the selected element);
// it flies into its slot over `duration` (world position and rotation, size delta, local scale,
// all together) and becomes the slot's child at anchored (0, 0).
//
// One piece flies at a time: arrivals during a flight are dropped, not queued. The slots from
// sibling index `count` on start hidden and their pieces take no touches; `count` accepted
// arrivals reveal them: 1.3 s later the content scrolls left by the width of the hidden slots
// over duration / 2. Arrivals of entities that are no piece are ignored and not counted.
//
// Durations are seconds of scaled game time, positions canvas units. Pieces or slots that are
// gone make their own step do nothing; the tray stays open for the others.
#include <vector>

#include "dragdrop/TTRGKO.h"
#include "platform/core/Script.h"

namespace pimpo {

class UiRect;

class ToScrollBar : public Script {
public:
    float duration = 0;
    Ref<UiRect> scroll;    // the tray content; its children are the slots, at equal spacing along x
    int count = 0;         // arrivals before the reveal; also the first hidden slot
    int countChecker = 0;  // internal: arrivals accepted so far
    std::vector<TTRGKO> objects;
    int index = 0;     // internal: position in `objects` of the piece in flight
    bool once = true;  // internal: the reveal has not started
    bool can = true;   // internal: no piece in flight

    // A tap on a piece: the selected element arrives.
    void MoveToScrollBar();
    // End of a flight: the piece of record `index` settles into its slot and the tray reopens.
    void Complete();

    static void describe(TypeBuilder<ToScrollBar>& t);

    void update() override;
    void onTriggerEnter(const ContactEvent& contact) override;

private:
    void arrive(Entity* arriving);
};

}  // namespace pimpo
