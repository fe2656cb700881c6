/*
 * Wires up one running game and drives it. create reads the build list, fills the registry and a
 * Context of plain pointers to the engine's members, and gives the systems to the Scene. The front
 * end then installs services and audio output, calls start for the first scene and frame for each
 * step. Screen size and banner room meet in withBannerRoom, which both setScreenSize and frame go
 * through.
 */
#include "game/Engine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/Registration.h"
#include "platform/ads/ServicesSystem.h"
#include "platform/io/BuildList.h"
#include "platform/media/MediaSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputSystem.h"

namespace pimpo {

// An empty PIMPO_CONTENT counts as unset. The source tree is used only if build.json is there,
// while the last resort is relative to the working directory and is returned unchecked.
std::filesystem::path defaultContentRoot() {
    if (const char* env = std::getenv("PIMPO_CONTENT"); env && *env) return env;
#ifdef PIMPO_SOURCE_DIR
    std::filesystem::path built = std::filesystem::path(PIMPO_SOURCE_DIR) / "content";
    if (std::filesystem::exists(built / "build.json")) return built;
#endif
    return "content";
}

std::variant<std::unique_ptr<Engine>, std::string> Engine::create(EngineOptions options) {
    auto build = BuildList::load(options.contentRoot);
    if (!build.ok()) return build.error().text();

    std::unique_ptr<Engine> e(new Engine());
    e->contentRoot_ = options.contentRoot;
    registerAll(e->registry_);
    e->log_.setEcho(options.echoLog);
    e->random_.seed(options.seed);
    e->screen_ = options.screen;
    e->settings_ = std::move(options.settings);
    e->device_ = std::move(options.device);
    // These addresses stay valid when the caller moves the unique_ptr, because the Engine itself
    // stays put on the heap. The three service pointers are filled later by setServices.
    Context ctx;
    ctx.registry = &e->registry_;
    ctx.log = &e->log_;
    ctx.settings = e->settings_.get();
    ctx.device = e->device_.get();
    ctx.random = &e->random_;
    ctx.screen = &e->screen_;
    ctx.audio = &e->audio_;
    ctx.input = &e->input_;
    e->scene_ = std::make_unique<Scene>(ctx);
    auto loader = std::make_unique<SceneLoader>(*e->scene_, std::move(build).value());
    // Kept before ownership moves to the scene, so loader_ is valid just as long as scene_ is.
    e->loader_ = loader.get();
    if (options.simulatedLoadFrames > 0)
        e->loader_->setSimulatedLoadFrames(options.simulatedLoadFrames);
    e->scene_->addSystem(std::move(loader));
    // Engine systems. Within a phase they run in this order: media before tweens, so a tween wins
    // over a clip on the same value.
    e->scene_->addSystem(std::make_unique<PhysicsWorld>());
    e->scene_->addSystem(std::make_unique<MediaSystem>(e->contentRoot_, &e->log_));
    // Adverts see the pointer before the scene does.
    e->scene_->addSystem(std::make_unique<ServicesSystem>(&e->input_));
    e->scene_->addSystem(std::make_unique<InputSystem>());
    e->scene_->addSystem(std::make_unique<TweenRunner>());
    return e;
}

Engine::~Engine() {
    // The scene's hooks may still use the services, so it goes first.
    scene_.reset();
}

void Engine::setScreenSize(Screen size) {
    resizeScreen(*scene_, screen_, withBannerRoom(size));
}

void Engine::frame(float dt) {
    scene_->frame(dt);
    // A banner can come or go during the frame, so its room is worked out again. Feeding screen_
    // back in does not add strips up, since withBannerRoom clears both first.
    resizeScreen(*scene_, screen_, withBannerRoom(screen_));
}

Screen Engine::withBannerRoom(Screen size) const {
    size.keptBottom = size.keptTop = 0;
    if (ads_ == nullptr) return size;
    if (const auto strip = ads_->bannerRoom(size)) {
        // The strip's y has its origin at the bottom: y 0 with h 90.4 keeps 90 pixels at the
        // bottom, a y above 0 keeps them at the top. The clamp stops a strip from exceeding the
        // surface.
        const int h = std::clamp(int(std::lround(strip->h)), 0, size.height);
        (strip->y > 0 ? size.keptTop : size.keptBottom) = h;
    }
    return size;
}

void Engine::setServices(std::unique_ptr<AdsService> ads,
                         std::unique_ptr<NotificationService> notifications,
                         std::unique_ptr<AnalyticsService> analytics) {
    ads_ = std::move(ads);
    notifications_ = std::move(notifications);
    analytics_ = std::move(analytics);
    Context& ctx = scene_->context();
    ctx.ads = ads_.get();
    ctx.notifications = notifications_.get();
    ctx.analytics = analytics_.get();
}

void Engine::setAudioOutput(std::unique_ptr<AudioOutput> output) {
    if (auto* media = scene_->system<MediaSystem>()) media->setAudioOutput(std::move(output));
}

bool Engine::start(std::string_view sceneName) {
    if (sceneName.empty()) return loader_->loadNow(0);
    return loader_->loadNow(sceneName);
}

}  // namespace pimpo
