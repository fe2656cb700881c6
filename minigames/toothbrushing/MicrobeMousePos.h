#pragma once
// MicrobeMousePos: the catching cursor. It follows the pointer's world point (main camera); its
// circle trigger area and trail are on only while the finger is down. Each germ (tag `tag`) it
// touches fills `bar` by 1 / the initial `howMuch`, refills the countdown `clock`, and once
// `howMuch` germs are caught `endEvent` runs (again on every later catch). The clock empties in
// `clockTime` seconds of scaled time; while it is empty `clockEvent` runs every frame and the
// clock stays hidden.
#include "platform/core/EventList.h"
#include "platform/core/Script.h"

namespace pimpo {

class ParticleSystem;
class AudioSource;
class Image;

class MicrobeMousePos : public Script {
public:
    std::string tag;                   // of the germs
    Ref<ParticleSystem> mainParticle;  // trail, its entity on while the finger is down
    Ref<AudioSource> audio;            // catch sound
    float howMuch = 0;                 // germs still to catch
    Ref<Image> bar;
    Ref<Image> clock;
    float clockTime = 0;  // seconds from full to empty
    Ref<ParticleSystem> part;
    EventList clockEvent;
    EventList endEvent;
    float fillCount = 0;  // internal

    static void describe(TypeBuilder<MicrobeMousePos>& t);

    void start() override;
    void update() override;
    void onTriggerEnter(const ContactEvent& contact) override;
};

}  // namespace pimpo
