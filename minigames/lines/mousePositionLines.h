#pragma once
// mousePositionLines: the line-drawing cursor. It sits under the pointer (main camera, world
// units); while the finger is down its circle trigger area is on, the current segment's free end
// follows the finger (line mode) and the figure's trail plays (trail mode). Reaching the live dot
// (tag `dotTag`) fixes the segment there, starts a new one ("New Created Line") and makes the next
// dot live — its trigger area on and its DotsAnimation `play` set, the reached dot's trigger off
// and its `end` set. A closed figure is finished back at its first dot, an open one at its last;
// then its `events` run and the next figure of `list` becomes current. Lifting the finger drops
// the unfinished segment (line mode) or restarts the figure from dot 1 (trail mode).
//
// Needs a circle trigger area on its own entity. Every dot: a circle trigger area, the tag
// `dotTag`, and (for trail figures at least) a DotsAnimation.
#include <string>
#include <vector>

#include "minigames/lines/Lines.h"
#include "platform/core/Script.h"

namespace pimpo {

class AudioSource;

class mousePositionLines : public Script {
public:
    static constexpr const char* kNewLineName = "New Created Line";

    std::string dotTag;
    std::vector<Lines> list;              // the figures, in drawing order
    Ref<LineRenderer> anotherLine;        // internal: the segment being drawn
    Ref<AudioSource> audio;               // a reached dot's sound (line mode)
    Ref<ParticleSystem> anotherParticle;  // internal: the current figure's trail
    bool follow = true;                   // internal: the free end follows the finger
    int count = 0;                        // internal: the current figure
    bool once = true;                     // internal: the trail not started in this touch

    static void describe(TypeBuilder<mousePositionLines>& t);

    void onTriggerEnter(const ContactEvent& e) override;

private:
    void start() override;
    void update() override;
    Lines* current();
    void finished(Lines& figure);
};

}  // namespace pimpo
