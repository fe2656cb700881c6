#pragma once
// ServicesSystem: the platform services' share of the frame, in the input phase before the
// pointer is dispatched. The advertising service's timers advance and its callbacks go out;
// adverts see the pointer first, and while one holds it the scene's Scripts and pointer events
// read a pointer that is neither held nor pressed; notifications that fired reach their
// handlers; what the services' worker threads reported goes to the log.
#include "platform/core/InputState.h"
#include "platform/core/Scene.h"

namespace pimpo {

class ServicesSystem : public SceneSystem {
public:
    // `input`: the front end's own state for the frame, which the Context's input normally is.
    explicit ServicesSystem(const InputState* input) : input_(input) {}
    FramePhase phase() const override { return FramePhase::Input; }
    void step(Scene& scene) override;
    // The pointer belongs to an advert this frame.
    bool pointerTaken() const { return taken_; }

private:
    const InputState* input_;
    InputState withheld_;
    bool taken_ = false;
};

}  // namespace pimpo
