#pragma once
// AudioMixer: the one global master volume. Owned by the Engine, reached through
// Context::audio; it outlives scene loads, so a volume set in a menu holds in every scene.
namespace pimpo {

class AudioMixer {
public:
    // 0..1, multiplied into every source's volume.
    float masterVolume() const { return masterVolume_; }
    // Clamped to 0..1.
    void setMasterVolume(float volume);

private:
    float masterVolume_ = 1;
};

}  // namespace pimpo
