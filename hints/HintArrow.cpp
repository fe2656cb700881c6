/*
 * Starts and stops pointer animations by key. One CallArrow can start several matching records,
 * each through tapSequence into either the shared `seq` or the record's own, and it clears `check`
 * as it does so. A finished sequence sets `check` again, and OffArrow completes what the slots
 * hold.
 */
#include "hints/HintArrow.h"

#include "hints/HintTweens.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

namespace {
constexpr float kFade = 0.3f;  // fade in and out of a pointer
}  // namespace

void HintArrow::describe(TypeBuilder<HintArrow>& t) {
    t.name("HintArrow")
        .field("finger", &HintArrow::finger)
        .field("duration", &HintArrow::duration)
        .atLeast(0)
        .field("help", &HintArrow::help)
        .internal("check", &HintArrow::check)
        .internal("seq", &HintArrow::seq)
        .operation("CallArrow", &HintArrow::CallArrow)
        .operation("OffArrow", &HintArrow::OffArrow);
}

void HintArrow::CallArrow(std::string index) {
    if (!check) return;
    for (HelpArrow& record : help) {
        const UiRect* obj = record.obj.get();
        if (record.index != index || obj == nullptr || !obj->entity().activeInHierarchy()) continue;
        // Cleared only when a record matches, so a key that finds no active element leaves the
        // script ready.
        check = false;
        TweenSequence& slot = record.anotherFinger ? record.seq : seq;
        // Two sequences on one image would fight over it, and OffArrow could finish only one.
        slot.kill();
        slot = tapSequence(scene(), record.anotherFinger ? record.finger : finger,
                           obj->anchoredPosition() + record.startDistance, record.indent, duration,
                           kFade);
        // The Ref is resolved when the sequence ends, so a HintArrow that is gone by then is not
        // touched.
        slot.onComplete([self = Ref<HintArrow>(this)] {
            if (HintArrow* h = self.get()) h->check = true;
        });
    }
}

void HintArrow::OffArrow() {
    seq.complete();
    for (HelpArrow& record : help) record.seq.complete();
}

}  // namespace pimpo
