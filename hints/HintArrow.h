#pragma once
// HintArrow: points at something on demand. CallArrow(index) shows every record with that key
// whose element is active: its pointer image fades in next to the element, taps twice towards it
// (out and back, each leg a quarter of `duration`) and fades out, 0.3 s each fade. While any
// pointer it started runs, CallArrow does nothing; the first one to finish makes it ready again.
// Records without `anotherFinger` share `finger` and `seq`: a newer one takes the shared image
// over from the older (which stops where it is), so OffArrow reaches every pointer on screen.
//
// Durations are seconds of scaled game time; positions are anchored positions in canvas units.
// Pointer images are image elements that stay at alpha 0 between hints; they are not re-parented.
#include <string>
#include <vector>

#include "hints/HelpArrow.h"
#include "platform/core/Script.h"
#include "platform/tween/TweenSequenceField.h"

namespace pimpo {

class HintArrow : public Script {
public:
    Ref<UiRect> finger;  // the shared pointer image
    float duration = 0;  // four strokes
    std::vector<pimpo::HelpArrow> help;

    bool check = true;  // internal: ready, no pointer running
    TweenSequence seq;  // internal: the animation of the shared pointer image

    void CallArrow(std::string index);
    // Finishes every running pointer at once: the images end faded out and the script is ready.
    void OffArrow();

    static void describe(TypeBuilder<HintArrow>& t);
};

}  // namespace pimpo
