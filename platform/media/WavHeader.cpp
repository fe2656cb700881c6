/*
 * Walks a RIFF stream chunk by chunk until the sample data starts, so the format has to be
 * collected on the way and is checked before the data length is accepted. The path overload only
 * opens the file and hands the stream to the other one. The samples themselves are not read: their
 * length comes from stream positions, so the stream has to be seekable.
 */
#include "platform/media/WavHeader.h"

#include <array>
#include <cstring>
#include <fstream>

namespace pimpo {

namespace {

uint32_t le32(const unsigned char* p) {
    // Widened before shifting: as a plain int, a top byte of 0x80 or more would be shifted into
    // the sign bit.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const unsigned char* p) {
    return uint16_t(p[0] | p[1] << 8);
}

bool readBytes(std::istream& in, unsigned char* out, size_t n) {
    in.read(reinterpret_cast<char*>(out), std::streamsize(n));
    return size_t(in.gcount()) == n;
}

}  // namespace

LoadResult<WavHeader> readWavHeader(std::istream& in, const std::string& name) {
    auto fail = [&](std::string message) { return LoadError{name, "", std::move(message)}; };
    std::array<unsigned char, 12> riff{};
    if (!readBytes(in, riff.data(), riff.size())) return fail("too short for a WAV file");
    if (std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
        return fail("not a RIFF/WAVE file");

    WavHeader h;
    bool haveFormat = false;
    for (;;) {
        std::array<unsigned char, 8> chunk{};
        // Running out of chunks ends the loop, and the message depends on which chunk was still
        // awaited.
        if (!readBytes(in, chunk.data(), chunk.size())) {
            return fail(haveFormat ? "has no \"data\" chunk" : "has no \"fmt \" chunk");
        }
        const uint32_t size = le32(chunk.data() + 4);
        if (std::memcmp(chunk.data(), "fmt ", 4) == 0) {
            if (size < 16) return fail("\"fmt \" chunk is too short");
            std::array<unsigned char, 40> fmt{};
            // Reads at most 40 bytes of the chunk; a 16-byte one leaves the rest of `fmt` zero.
            const size_t take = size < fmt.size() ? size : fmt.size();
            if (!readBytes(in, fmt.data(), take)) return fail("\"fmt \" chunk is cut short");
            h.format = le16(fmt.data());
            h.channels = le16(fmt.data() + 2);
            h.sampleRate = int(le32(fmt.data() + 4));
            h.blockAlign = le16(fmt.data() + 12);
            h.bitsPerSample = le16(fmt.data() + 14);
            // Extensible: the real format is the first two bytes of the sub-format GUID.
            if (h.format == 0xFFFE && take >= 26) h.format = le16(fmt.data() + 24);
            // A rate of 2^31 or more turns negative in the int and is refused here too.
            if (h.channels <= 0 || h.sampleRate <= 0 || h.blockAlign <= 0)
                return fail("\"fmt \" chunk has no channels, rate or frame size");
            haveFormat = true;
            // Chunks are padded to an even length: a size of 17 is followed by one extra byte.
            in.seekg(std::streamoff(size - take + (size & 1)), std::ios::cur);
        } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
            if (!haveFormat) return fail("\"data\" comes before \"fmt \"");
            // A header written before recording ended may claim more (or 0xFFFFFFFF): the file
            // holds what it holds.
            const std::streampos here = in.tellg();
            in.seekg(0, std::ios::end);
            const std::streampos end = in.tellg();
            // A failed tellg gives -1, which counts as no data. With 1000 bytes left, a claimed
            // 0xFFFFFFFF becomes 1000.
            const uint64_t present = here >= 0 && end >= here ? uint64_t(end - here) : 0;
            h.dataBytes = size < present ? size : present;
            return h;
        } else {
            in.seekg(std::streamoff(size + (size & 1)), std::ios::cur);
        }
        // Catches a seek the stream refused; a stream that accepts a position past its end fails
        // at the next chunk read instead.
        if (!in) return fail("a chunk runs past the end of the file");
    }
}

LoadResult<WavHeader> readWavHeader(const std::filesystem::path& file, const std::string& name) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return LoadError{name, "", "no such file"};
    std::ifstream in(file, std::ios::binary);
    if (!in) return LoadError{name, "", "cannot be opened for reading"};
    return readWavHeader(in, name);
}

}  // namespace pimpo
