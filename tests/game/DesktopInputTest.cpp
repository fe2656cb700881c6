// DesktopInput: SDL event sequences as a mouse, a finger and the system send them, turned into
// the InputState of each frame and into the runner's application notices.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/DesktopInput.h"

namespace pimpo::test {
namespace {

using Notice = DesktopInput::Notice;

// Feeds hand-made SDL events to DesktopInput and checks what the game would see. The small
// builders zero an event and fill in just the fields a test needs. For pointer and key input, a
// table of cases lists the events before each frame and the state expected in it; one test replays
// them through handle and beginFrame. Application events are checked by the notice handle returns.
// DesktopInput remembers earlier events in both tests, so the order of frames and events matters.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}
// Passing SDL_TOUCH_MOUSEID as which marks the event as one SDL derived from a touch.
SDL_Event down(int x, int y, Uint32 which = 0) {
    return mouseButton(SDL_MOUSEBUTTONDOWN, x, y, SDL_BUTTON_LEFT, which);
}
SDL_Event up(int x, int y, Uint32 which = 0) {
    return mouseButton(SDL_MOUSEBUTTONUP, x, y, SDL_BUTTON_LEFT, which);
}
SDL_Event move(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// SDL gives finger positions as fractions of the window with y downwards, so y 0.25 becomes 75 of
// 100 pixels. The default touch id only has to differ from SDL_MOUSE_TOUCHID, which marks touches
// made up from the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}
// The scancode is the physical key and sym is what the layout makes of it; they are separate so
// that a case can set them apart.
SDL_Event keyDown(SDL_Scancode code, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}
SDL_Event ofType(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// One frame: the events that arrive before it, and the state it must see.
struct Frame {
    std::vector<SDL_Event> events;
    Vec2 at;
    // The flags a case leaves out are false, so a frame with only a position expects an idle
    // pointer.
    bool held = false, pressed = false, released = false, keyR = false;
};

struct Case {
    const char* name;
    std::vector<Frame> frames;
    // A window smaller than the drawable stands for a high-density display. At 100 x 50 the factor
    // is 2: window (10, 10) becomes (10.5 * 2, 100 - 10.5 * 2) = (21, 79).
    Screen window{200, 100};  // window coordinates; the drawable is always 200 x 100 pixels
};

// Lets GoogleTest print a failing case by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.name;
}

// Mouse pixels become pixel centres with y up: window (x, y) -> (x + 0.5, 99.5 - y).
const Case kCases[] = {
    {"a click gets a frame for the press and one for the release",
     {{{down(10, 20), up(10, 20)}, {10.5f, 79.5f}, true, true, false},
      {{}, {10.5f, 79.5f}, false, false, true},
      {{}, {10.5f, 79.5f}}}},
    {"a stall keeps the press where the pointer went down; the moves, then the release, follow",
     {{{move(5, 5), down(10, 10), move(50, 10), move(90, 10), up(90, 10)},
       {10.5f, 89.5f},
       true,
       true,
       false},
      {{}, {90.5f, 89.5f}, true},
      {{}, {90.5f, 89.5f}, false, false, true}}},
    {"a flick that moves and lets go in one frame is let go in the next",
     {{{down(10, 10)}, {10.5f, 89.5f}, true, true, false},
      {{move(60, 10), up(60, 10)}, {60.5f, 89.5f}, true},
      {{}, {60.5f, 89.5f}, false, false, true}}},
    {"a hovering mouse moves the pointer without holding it",
     {{{move(30, 40), move(40, 40)}, {40.5f, 59.5f}}}},
    {"a finger is placed by fractions of the window, y up",
     {{{finger(SDL_FINGERDOWN, 1, 0.25f, 0.25f)}, {50, 75}, true, true, false},
      {{finger(SDL_FINGERMOTION, 1, 0.5f, 0.5f)}, {100, 50}, true},
      {{finger(SDL_FINGERUP, 1, 0.5f, 0.5f)}, {100, 50}, false, false, true}}},
    {"a second finger is ignored while the first holds the pointer",
     {{{finger(SDL_FINGERDOWN, 1, 0.25f, 0.5f), finger(SDL_FINGERDOWN, 2, 0.75f, 0.5f)},
       {50, 50},
       true,
       true,
       false},
      {{finger(SDL_FINGERMOTION, 2, 0.9f, 0.9f), finger(SDL_FINGERUP, 2, 0.9f, 0.9f)},
       {50, 50},
       true},
      {{finger(SDL_FINGERUP, 1, 0.25f, 0.5f)}, {50, 50}, false, false, true}}},
    {"the mouse events SDL makes up from a touch are not a second pointer",
     {{{finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), move(100, 50, SDL_TOUCH_MOUSEID),
        down(100, 50, SDL_TOUCH_MOUSEID)},
       {100, 50},
       true,
       true,
       false},
      {{finger(SDL_FINGERUP, 1, 0.5f, 0.5f), up(100, 50, SDL_TOUCH_MOUSEID)},
       {100, 50},
       false,
       false,
       true},
      {{}, {100, 50}}}},
    {"the touches SDL makes up from the mouse are not a second pointer",
     {{{down(20, 20), finger(SDL_FINGERDOWN, 1, 0.9f, 0.9f, SDL_MOUSE_TOUCHID)},
       {20.5f, 79.5f},
       true,
       true,
       false},
      {{up(20, 20), finger(SDL_FINGERUP, 1, 0.9f, 0.9f, SDL_MOUSE_TOUCHID)},
       {20.5f, 79.5f},
       false,
       false,
       true}}},
    {"only the left button presses",
     {{{mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT),
        mouseButton(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_RIGHT)},
       {}}}},
    {"losing the focus mid-drag lets go where the pointer was last seen",
     {{{down(10, 10)}, {10.5f, 89.5f}, true, true, false},
      {{move(60, 10), windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), up(80, 10)}, {60.5f, 89.5f}, true},
      {{}, {60.5f, 89.5f}, false, false, true},
      {{move(70, 10)}, {70.5f, 89.5f}}}},
    {"minimising mid-drag lets go too",
     {{{down(10, 10)}, {10.5f, 89.5f}, true, true, false},
      {{windowEvent(SDL_WINDOWEVENT_MINIMIZED)}, {10.5f, 89.5f}, false, false, true}}},
    {"on a high-density display window coordinates are scaled to pixels",
     {{{down(10, 10)}, {21, 79}, true, true, false}},
     {100, 50}},
    {"the R key counts in the frame it goes down, whatever the layout, and not on repeat",
     {{{keyDown(SDL_SCANCODE_R, SDLK_r)}, {}, false, false, false, true},
      {{keyDown(SDL_SCANCODE_R, SDLK_r, true)}, {}},
      {{keyDown(SDL_SCANCODE_R, 0x440 /* Cyrillic er */)}, {}, false, false, false, true},
      {{keyDown(SDL_SCANCODE_T, SDLK_t)}, {}}}},
};

class DesktopInputFrames : public ::testing::TestWithParam<Case> {};

TEST_P(DesktopInputFrames, GiveEachFrameItsState) {
    const Case& c = GetParam();
    DesktopInput input;
    input.setSurface({200, 100}, c.window);
    InputState state;
    // Starts at (0, 0), so the first frame's expected movement is its whole position: (10.5, 79.5)
    // in the first case.
    Vec2 before;
    for (size_t f = 0; f < c.frames.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        const Frame& frame = c.frames[f];
        // All of a frame's events go in before beginFrame, which may spread them over several
        // frames. A press and release arriving together give a press in this frame and the release
        // in the next, so frames with no events of their own still have something to check.
        for (const SDL_Event& e : frame.events) input.handle(e);
        // The same state object is passed each time, so the pressed, released and key flags must
        // be cleared again by the frame after they were set.
        input.beginFrame(state);
        EXPECT_FLOAT_EQ(state.pointerPosition.x, frame.at.x);
        EXPECT_FLOAT_EQ(state.pointerPosition.y, frame.at.y);
        // The movement is worked out from the positions rather than listed. In the stall case the
        // second frame jumps from 10.5 to 90.5, so x must report 80.
        EXPECT_FLOAT_EQ(state.pointerDelta.x, frame.at.x - before.x);
        EXPECT_FLOAT_EQ(state.pointerDelta.y, frame.at.y - before.y);
        EXPECT_EQ(state.pointerHeld, frame.held);
        EXPECT_EQ(state.pointerPressed, frame.pressed);
        EXPECT_EQ(state.pointerReleased, frame.released);
        EXPECT_EQ(state.keyRDown, frame.keyR);
        // Taken from the actual state, so after a wrong position the next movement is measured
        // from where the pointer really was.
        before = state.pointerPosition;
    }
}

// Instances are numbered by their place in the table, as the case names hold spaces that test
// names may not.
INSTANTIATE_TEST_SUITE_P(DesktopInput, DesktopInputFrames, ::testing::ValuesIn(kCases));

TEST(DesktopInputNotices, ApplicationEventsReachTheRunnerOnceEach) {
    // One object takes the whole sequence, because the answer depends on what came before: the
    // first RESTORED gives None, but the one after MINIMIZED gives Resumed.
    DesktopInput input;
    // A pause may be told by the window, by the application or by both, and counts once. The
    // window's pair is followed by the application's echo, which gives None; the application's
    // pair then comes alone and gives Paused and Resumed itself.
    const std::pair<SDL_Event, Notice> sequence[] = {
        {windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), Notice::FocusGained},
        {windowEvent(SDL_WINDOWEVENT_RESTORED), Notice::None},  // after maximising: not a return
        {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), Notice::FocusLost},
        {windowEvent(SDL_WINDOWEVENT_MINIMIZED), Notice::Paused},
        {ofType(SDL_APP_WILLENTERBACKGROUND), Notice::None},  // the same pause, told twice
        {windowEvent(SDL_WINDOWEVENT_RESTORED), Notice::Resumed},
        {ofType(SDL_APP_DIDENTERFOREGROUND), Notice::None},
        {ofType(SDL_APP_WILLENTERBACKGROUND), Notice::Paused},
        {ofType(SDL_APP_DIDENTERFOREGROUND), Notice::Resumed},
        {windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), Notice::Resized},
        {ofType(SDL_RENDER_DEVICE_RESET), Notice::RenderReset},
        {keyDown(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), Notice::Escape},  // the pause panel
        {keyDown(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true), Notice::None},  // held: not a second
        {windowEvent(SDL_WINDOWEVENT_CLOSE), Notice::Quit},
        {ofType(SDL_QUIT), Notice::Quit},
        {ofType(SDL_APP_TERMINATING), Notice::Quit},
    };
    for (size_t i = 0; i < std::size(sequence); ++i) {
        SCOPED_TRACE("event " + std::to_string(i));
        // Notices come straight from handle, so no beginFrame is needed, nor a surface size.
        EXPECT_EQ(input.handle(sequence[i].first), sequence[i].second);
    }
}

}  // namespace
}  // namespace pimpo::test
