#pragma once
// Renderer: draws a Scene as a player sees it onto an SDL renderer (a window or an
// OffscreenTarget). Order: the main camera's background, world-space renderers (SpriteRenderer,
// LineRenderer, ParticleSystem outside canvases) by sortingOrder, then root canvases by
// Canvas::sortingOrder, each through its camera, elements in tree order (children after parents,
// later siblings on top; a ParticleSystem inside a canvas draws with its element).
// Inactive entities and disabled components are skipped.
//
// Owns its texture and font caches; must be destroyed before the SDL renderer. The target size
// should match the Scene's Context screen, since canvas sizes follow that screen.
#include <filesystem>
#include <memory>

#include "platform/render/FontCache.h"
#include "platform/render/TextureCache.h"

struct SDL_Renderer;

namespace pimpo {

class Scene;
class Log;
class StampCache;
class MaterialLibrary;

class Renderer {
public:
    Renderer(SDL_Renderer* target, const std::filesystem::path& contentRoot, const Log* log);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws one whole frame (clearing first). Does not present: a window calls
    // SDL_RenderPresent itself. Call outside Scene::frame.
    void draw(const Scene& scene);

    TextureCache& textures() { return textures_; }
    FontCache& fonts() { return fonts_; }

private:
    struct Frame;
    SDL_Renderer* target_;
    TextureCache textures_;
    FontCache fonts_;
    std::unique_ptr<StampCache> stamps_;          // StampLayer pictures
    std::unique_ptr<MaterialLibrary> materials_;  // Image materials
};

}  // namespace pimpo
