#pragma once
// MaskObject: the search tool of the reveal scenes. While the finger is down the tool glides
// towards a point `indentY` world units above it (a fraction 10 x delta time of the way each
// frame); touching a hidden thing (tag `tag`) lights the tool's first child, and once the tool
// has stayed `time` seconds (counted again from the full time after every leave) the thing is
// found: a sparkle there, `events`, the bar a fifth fuller, its tray item scrolled to and ticked
// (with `scrollBarShadow`), and the thing removed.
//
// Needs a trigger area on the tool's entity and a first child with a ClipPlayer (the effect).
// Times are seconds of scaled game time; positions world units.
#include <string>
#include <vector>

#include "dragdrop/maskScrollBar.h"
#include "platform/core/EventList.h"
#include "platform/core/Script.h"

namespace pimpo {

class CheckScrollBar;
class Image;
class ParticleSystem;

class MaskObject : public Script {
public:
    static constexpr float kBarStep = 0.2f;      // of the bar per thing found
    static constexpr float kFollowRate = 10.0f;  // per second, of the remaining way

    std::string tag;           // of the hidden things
    float time = 0;            // dwell before a find; counts down in place
    Ref<ParticleSystem> part;  // the sparkle at a found thing
    float indentY = 1;         // world units between the finger and the tool
    float fixtime = 0;         // internal: `time` as configured
    Vec3 clickedPosition;      // internal: where the tool heads
    EventList events;          // for every find
    bool scrollBarShadow = false;
    Ref<CheckScrollBar> ccsb;
    std::vector<maskScrollBar> mask;
    int index = 0;   // internal: the tray item last ticked
    Ref<Image> bar;  // the progress bar (filled image)
    // internal "start": a find is being timed (the C++ name differs from the hook start()).
    bool start_ = false;
    EntityRef rm;  // internal: the thing being timed

    static void describe(TypeBuilder<MaskObject>& t);

    void onTriggerEnter(const ContactEvent& e) override;
    void onTriggerExit(const ContactEvent& e) override;

private:
    void start() override;
    void update() override;
    void found();
};

}  // namespace pimpo
