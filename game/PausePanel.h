#pragma once
// PausePanel: what Escape opens in the desktop runner, over any scene: the frozen game dimmed, and
// a card with three pictures, home | continue | quit. The runner runs no game frames while it is
// open and gives it the pointer instead (docs/desktop.md). A picture is chosen by a click on it
// (pressed and released on the same picture); a pressed picture is drawn darker.
//
// Sizes are in the reference units of the canvases (1920 x 1080 fitted to the surface, the same
// scaling as Canvas), so the pictures are 240 units wide on any window.
#include <SDL_rect.h>

#include "platform/core/InputState.h"

struct SDL_Renderer;

namespace pimpo {

class TextureCache;

class PausePanel {
public:
    enum class Choice { None, Home, Continue, Quit };
    static constexpr const char* kHomeSprite = "sprites/button_home.png";
    static constexpr const char* kContinueSprite = "sprites/button_play.png";
    static constexpr const char* kQuitSprite = "sprites/polish/button_quit.png";
    static constexpr const char* kPanelSprite = "sprites/polish/pause_panel.png";

    // Where things go on a w x h pixel surface: SDL pixels, origin top-left, y down.
    struct Layout {
        SDL_FRect panel;
        SDL_FRect pictures[3];  // home, continue, quit
    };
    static Layout layout(int w, int h);

    void open();
    void close();
    bool isOpen() const { return open_; }

    // One frame of pointer input while open (screen pixels, origin bottom-left, y up, as the
    // InputState gives them): the picture clicked, if any.
    Choice pointer(const InputState& in, int w, int h);
    // Over what is drawn already; textures come from `textures` (a plain rectangle if missing).
    void draw(SDL_Renderer* target, TextureCache& textures, int w, int h) const;

private:
    int pictureAt(Vec2 screen, int w, int h) const;

    bool open_ = false;
    int pressed_ = -1;  // the picture the pointer went down on
};

}  // namespace pimpo
