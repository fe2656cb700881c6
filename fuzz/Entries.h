#pragma once
// One fuzz input through each reader the game exposes to content and test writers. Shared by the
// libFuzzer targets (fuzz/*.cpp, built with -DPIMPO_FUZZ=ON) and by the regression test that
// replays fuzz/regressions/ in the ordinary test suite.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace pimpo::fuzz {

// The content folder the targets read Templates, sprites and the build from.
std::filesystem::path contentRoot();

void sceneFile(const uint8_t* data, size_t size);      // the scene-file reader
void templateFile(const uint8_t* data, size_t size);   // the Template reader
void scenePlay(const uint8_t* data, size_t size);      // a scene that loads, played 45 frames
void simulatorInput(const uint8_t* data, size_t size);  // the simulator's input, a few frames
void clip(const uint8_t* data, size_t size);           // frame-animation clips
void skeleton(const uint8_t* data, size_t size);       // skeleton data
void wavHeader(const uint8_t* data, size_t size);      // WAV headers

// The entry of a target by its name ("scene_file", ...), or null.
using Entry = void (*)(const uint8_t*, size_t);
Entry entryNamed(const std::string& name);

}  // namespace pimpo::fuzz
