// `pimpo shot` as a person runs it: the real executable writes a PNG of the asked size showing the
// scene; wrong options fail without writing anything.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/SimFixture.h"

namespace pimpo::test {
namespace {

int run(const std::string& args) {
    const std::string cmd = std::string(PIMPO_BINARY) + " shot " + args + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ShotCommand, WritesTheFrameAsPng) {
    TempContent dir;
    const auto out = dir.root() / "menu.png";
    ASSERT_EQ(run("--scene Menu --at 0.5 --size 320x180 --content " + repoContent().string() +
                  " --out " + out.string()),
              0);
    SDL_Surface* png = IMG_Load(out.string().c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 320);
    EXPECT_EQ(png->h, 180);
    // Not a blank frame: the camera's sky-blue background fills the corner.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* p = static_cast<const uint8_t*>(rgba->pixels);
    EXPECT_GT(p[2], 200);
    EXPECT_GT(p[2], p[0]);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
}

TEST(ShotCommand, RejectsBadOptions) {
    TempContent dir;
    const auto out = dir.root() / "x.png";
    const std::string cases[] = {
        "--scene Menu --out " + out.string(),                    // no --at
        "--scene Menu --at 1",                                   // no --out
        "--scene Menu --at soon --out " + out.string(),          // not a number
        "--scene Menu --at 1 --size 320 --out " + out.string(),  // not WxH
        "--scene Menu --at 1 --zoom 2 --out " + out.string(),    // unknown option
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args);
        EXPECT_NE(run(args), 0);
        EXPECT_FALSE(std::filesystem::exists(out));
    }
    EXPECT_EQ(run("--scene NoSuchScene --at 1 --out " + out.string()), 1);
    EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
}  // namespace pimpo::test
