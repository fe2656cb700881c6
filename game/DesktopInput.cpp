/*
 * Turns SDL events into pointer steps and a remembered R key, then deals them out frame by frame.
 * handle() takes events as they come, decides through owner_ whether the mouse or a finger holds
 * the pointer, and queues steps already converted to pixels. beginFrame() later drains that queue
 * into an InputState, stopping early where two steps must not share a frame. setSurface() has to
 * run before the first pointer event, because the conversion uses its sizes.
 */
#include "game/DesktopInput.h"

#include <SDL_touch.h>

#include <utility>

namespace pimpo {

// Affects only events handled from now on: steps already queued keep the position worked out with
// the old sizes.
void DesktopInput::setSurface(Screen pixels, Screen window) {
    pixels_ = pixels;
    window_ = window;
}

// With a 400x800 window on an 800x1600 drawable both scales are 2, so the top left pixel (0, 0)
// becomes (1, 1599).
Vec2 DesktopInput::fromWindow(int x, int y) const {
    // A window size of zero falls back to scale 1 instead of dividing by zero.
    const float sx = window_.width > 0 ? float(pixels_.width) / float(window_.width) : 1;
    const float sy = window_.height > 0 ? float(pixels_.height) / float(window_.height) : 1;
    // The centre of the pixel under the pointer, with y turned to point up.
    return {(float(x) + 0.5f) * sx, float(pixels_.height) - (float(y) + 0.5f) * sy};
}

// Fractions need no half pixel shift: (0.25, 0.25) on 800x1600 gives (200, 1200).
Vec2 DesktopInput::fromFinger(float x, float y) const {
    // SDL gives touches as fractions of the window, y down.
    return {x * float(pixels_.width), (1 - y) * float(pixels_.height)};
}

void DesktopInput::queue(PointerStep::Kind kind, Vec2 position) {
    steps_.push_back({kind, position});
    lastQueued_ = position;
}

// Clearing the owner also makes handle() drop the real button or finger release if it still
// arrives, so one press yields one Up.
void DesktopInput::letGo() {
    if (owner_ == Owner::None) return;
    owner_ = Owner::None;
    queue(PointerStep::Kind::Up, lastQueued_);
}

DesktopInput::Notice DesktopInput::pause(bool paused) {
    if (paused == paused_) return Notice::None;  // minimised and backgrounded say it twice
    paused_ = paused;
    if (paused) letGo();
    return paused ? Notice::Paused : Notice::Resumed;
}

DesktopInput::Notice DesktopInput::handle(const SDL_Event& e) {
    using Kind = PointerStep::Kind;
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            return Notice::Quit;
        case SDL_APP_WILLENTERBACKGROUND:
            return pause(true);
        case SDL_APP_DIDENTERFOREGROUND:
            return pause(false);
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            return Notice::RenderReset;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    return Notice::Quit;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    return Notice::FocusGained;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // The button or finger may come up elsewhere, unseen: a drag must not stick.
                    letGo();
                    return Notice::FocusLost;
                case SDL_WINDOWEVENT_MINIMIZED:
                    return pause(true);
                case SDL_WINDOWEVENT_RESTORED:  // also after maximising: only a minimise counts
                    return pause(false);
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    return Notice::Resized;
                default:
                    return Notice::None;
            }
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_ESCAPE)
                return e.key.repeat ? Notice::None : Notice::Escape;
            // The key labelled R, whatever the keyboard layout (a Russian one gives no 'r').
            if (!e.key.repeat &&
                (e.key.keysym.scancode == SDL_SCANCODE_R || e.key.keysym.sym == SDLK_r))
                keyR_ = true;
            return Notice::None;
        case SDL_MOUSEMOTION:
            // Moves without an owner still pass, as hovering; while a finger holds the pointer
            // they would make it jump between the two.
            if (e.motion.which == SDL_TOUCH_MOUSEID || owner_ == Owner::Finger) return Notice::None;
            queue(Kind::Move, fromWindow(e.motion.x, e.motion.y));
            return Notice::None;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                owner_ != Owner::None)
                return Notice::None;
            owner_ = Owner::Mouse;
            queue(Kind::Down, fromWindow(e.button.x, e.button.y));
            return Notice::None;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                owner_ != Owner::Mouse)
                return Notice::None;
            owner_ = Owner::None;
            queue(Kind::Up, fromWindow(e.button.x, e.button.y));
            return Notice::None;
        case SDL_FINGERDOWN:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || owner_ != Owner::None)
                return Notice::None;
            owner_ = Owner::Finger;
            touch_ = e.tfinger.touchId;
            finger_ = e.tfinger.fingerId;
            queue(Kind::Down, fromFinger(e.tfinger.x, e.tfinger.y));
            return Notice::None;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // Both ids must match the finger that went down, or another finger could drag or
            // release the piece.
            if (owner_ != Owner::Finger || e.tfinger.touchId != touch_ ||
                e.tfinger.fingerId != finger_)
                return Notice::None;
            // A second finger already resting on the screen does not inherit the pointer; it needs
            // its own SDL_FINGERDOWN.
            if (e.type == SDL_FINGERUP) owner_ = Owner::None;
            queue(e.type == SDL_FINGERUP ? Kind::Up : Kind::Move,
                  fromFinger(e.tfinger.x, e.tfinger.y));
            return Notice::None;
        default:
            return Notice::None;
    }
}

// Queued Down, Move, Up take three frames: the press; the move, still held; the release. With an
// empty queue the position and held state stay and the delta is zero.
void DesktopInput::beginFrame(InputState& state) {
    const Vec2 before = position_;
    state.pointerPressed = state.pointerReleased = false;
    bool movedHeld = false;
    while (!steps_.empty()) {
        const PointerStep s = steps_.front();
        // A piece carried this frame meets its target in this frame's physics step: letting go
        // waits for the next frame, or a quick flick would drop it before the contact is seen.
        if (s.kind == PointerStep::Kind::Up && movedHeld) break;
        steps_.pop_front();
        position_ = s.position;
        if (s.kind == PointerStep::Kind::Down) {
            held_ = state.pointerPressed = true;
            break;
        }
        if (s.kind == PointerStep::Kind::Up) {
            held_ = false;
            state.pointerReleased = true;
            break;
        }
        // Moves do not end the loop, so a run of them collapses into the last position.
        movedHeld = held_;
    }
    state.pointerPosition = position_;
    // Covers the steps taken this frame together, including the jump to where a new press landed.
    state.pointerDelta = position_ - before;
    state.pointerHeld = held_;
    // Reading clears the key, so one frame sees it, however many presses came since the last.
    state.keyRDown = std::exchange(keyR_, false);
}

}  // namespace pimpo
