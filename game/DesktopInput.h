#pragma once
// DesktopInput: SDL's events turned into the InputState of each frame and into the application
// events the desktop runner passes on to the Scene.
//
// One pointer, as on a phone: the left mouse button, or the first finger down while nothing else
// holds the pointer (further fingers are ignored until it lifts). SDL's mouse events made up from
// touches, and its touches made up from the mouse, are ignored, so one touch is one pointer.
// Positions become screen pixels, origin bottom-left, y up.
//
// A frame takes the queued pointer events up to and including the first press or release, so a
// quick tap or a stall never merges a press and a release, nor a press and the movement after it,
// into one frame: the press is seen where the pointer went down. A release that follows a held
// move waits for the next frame, so what the move carried meets its target first.
#include <SDL_events.h>

#include <deque>

#include "platform/core/Context.h"
#include "platform/core/InputState.h"

namespace pimpo {

class DesktopInput {
public:
    // What an event means to the runner besides the pointer and key state.
    enum class Notice {
        None,
        Quit,         // the window closed, or the system ends the program
        Escape,       // the Escape key went down (key repeat ignored)
        FocusGained,  // Scene::applicationFocus(true)
        FocusLost,    // Scene::applicationFocus(false)
        Paused,       // minimised or sent to the background: Scene::applicationPause(true)
        Resumed,      // back: Scene::applicationPause(false)
        Resized,      // the drawable size changed: read it and call setSurface
        RenderReset,  // the renderer lost its textures: rebuild them
    };

    // The drawable in pixels and the window in SDL's window coordinates, which mouse positions
    // use. They differ on high-density displays.
    void setSurface(Screen pixels, Screen window);
    Notice handle(const SDL_Event& event);
    // Fills `state` for the coming frame and consumes what it takes of the queue.
    void beginFrame(InputState& state);

    bool paused() const { return paused_; }

private:
    struct PointerStep {
        enum class Kind { Move, Down, Up } kind;
        Vec2 position;
    };
    enum class Owner { None, Mouse, Finger };

    Vec2 fromWindow(int x, int y) const;
    Vec2 fromFinger(float x, float y) const;
    void queue(PointerStep::Kind kind, Vec2 position);
    // The press in progress ends where the pointer was last seen (focus lost, background).
    void letGo();
    Notice pause(bool paused);

    Screen pixels_;
    Screen window_;
    std::deque<PointerStep> steps_;
    Owner owner_ = Owner::None;
    SDL_TouchID touch_ = 0;  // the finger holding the pointer
    SDL_FingerID finger_ = 0;
    Vec2 lastQueued_;  // the newest position queued
    // What the frames have seen so far.
    Vec2 position_;
    bool held_ = false;
    bool keyR_ = false;
    bool paused_ = false;
};

}  // namespace pimpo
