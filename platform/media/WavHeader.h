#pragma once
// WavHeader: what the game needs from a RIFF/WAVE file without decoding it — the format and the
// length of the sample data, hence the clip's duration.
#include <cstdint>
#include <filesystem>
#include <istream>
#include <string>

#include "platform/io/SceneFile.h"

namespace pimpo {

struct WavHeader {
    int format = 0;  // 1 integer PCM, 3 float, from the extensible header's sub-format too
    int channels = 0;
    int sampleRate = 0;  // frames per second
    int bitsPerSample = 0;
    int blockAlign = 0;      // bytes per frame, all channels
    uint64_t dataBytes = 0;  // sample data present in the file (a header claiming more is cut)

    // Seconds of sound.
    double duration() const {
        return blockAlign > 0 && sampleRate > 0
                   ? double(dataBytes / uint64_t(blockAlign)) / sampleRate
                   : 0;
    }
};

// Reads the chunks up to the sample data; `name` is used in error messages.
LoadResult<WavHeader> readWavHeader(std::istream& in, const std::string& name);
LoadResult<WavHeader> readWavHeader(const std::filesystem::path& file, const std::string& name);

}  // namespace pimpo
