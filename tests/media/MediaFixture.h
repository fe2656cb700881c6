#pragma once
// A SceneTest with a media system over a temporary content folder and an audio mixer, plus
// builders for WAV files and components configured before they are attached.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/media/AudioMixer.h"
#include "platform/media/MediaSystem.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/SimFixture.h"

namespace pimpo::test {

inline void putLe(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

inline std::string riffChunk(const char* id, const std::string& body,
                             uint32_t claimed = UINT32_MAX) {
    std::string c(id, 4);
    putLe(c, claimed == UINT32_MAX ? uint32_t(body.size()) : claimed, 4);
    c += body;
    if (body.size() % 2 == 1) c.push_back('\0');
    return c;
}

inline std::string fmtBody(int format, int channels, int rate, int bits) {
    std::string b;
    const int block = channels * bits / 8;
    putLe(b, uint32_t(format), 2);
    putLe(b, uint32_t(channels), 2);
    putLe(b, uint32_t(rate), 4);
    putLe(b, uint32_t(rate * block), 4);
    putLe(b, uint32_t(block), 2);
    putLe(b, uint32_t(bits), 2);
    return b;
}

inline std::string riffFile(const std::string& chunks) {
    std::string f = "RIFF";
    putLe(f, uint32_t(4 + chunks.size()), 4);
    return f + "WAVE" + chunks;
}

// A silent 16-bit mono PCM file of `frames` frames.
inline std::string silentWav(uint32_t frames, int rate = 22050) {
    return riffFile(riffChunk("fmt ", fmtBody(1, 1, rate, 16)) +
                    riffChunk("data", std::string(frames * 2, '\0')));
}

class MediaTest : public SceneTest {
protected:
    MediaTest() {
        scene.context().audio = &mixer;
        scene.addSystem(std::make_unique<MediaSystem>(content.root(), &log));
    }
    ~MediaTest() override { scene.context().audio = nullptr; }  // the mixer goes before the scene

    MediaSystem& media() { return *scene.system<MediaSystem>(); }

    // A component configured before it is attached, as a scene file would set it.
    template <class T>
    T* add(Entity* e, const std::function<void(T&)>& configure = {}) {
        std::unique_ptr<Component> c = typeInfoOf<T>().create();
        T* t = static_cast<T*>(c.get());
        if (configure) configure(*t);
        scene.addComponent(*e, std::move(c));
        return t;
    }

    TempContent content;
    AudioMixer mixer;
};

}  // namespace pimpo::test
