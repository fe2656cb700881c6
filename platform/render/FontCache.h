#pragma once
// FontCache: DejaVu Sans at the pixel sizes asked for, each size opened once, plus the textures of
// recently drawn strings (a label that does not change is rasterised once, not every frame).
// Owns fonts and textures; must go before its renderer. The font comes from the content folder
// (fonts/DejaVuSans.ttf) or the system's fonts-dejavu-core.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace pimpo {

class Log;

class FontCache {
public:
    FontCache(SDL_Renderer* renderer, const std::filesystem::path& contentRoot, const Log* log);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    bool available() const { return !fontPath_.empty(); }
    const std::filesystem::path& fontPath() const { return fontPath_; }

    struct Label {
        SDL_Texture* texture = nullptr;  // white glyphs; tint with the vertex colour
        int width = 0;                   // pixels
        int height = 0;
    };
    // UTF-8 `text` at `pixelSize`, wrapped at `wrapWidth` pixels (0: one line), lines aligned by
    // `align` (0 left, 1 centre, 2 right). An empty label when the text or font is missing.
    Label label(const std::string& text, int pixelSize, int wrapWidth, int align);
    // Drops labels not asked for since the previous call; call once per frame.
    void endFrame();
    int fontsOpened() const { return int(fonts_.size()); }

private:
    TTF_Font* font(int pixelSize);

    SDL_Renderer* renderer_;
    const Log* log_;
    std::filesystem::path fontPath_;
    bool ttfStarted_ = false;
    std::map<int, TTF_Font*> fonts_;
    struct Entry {
        Label label;
        bool used = true;
    };
    std::map<std::tuple<std::string, int, int, int>, Entry> labels_;
};

}  // namespace pimpo
