#include "platform/media/AudioMixer.h"

#include "platform/core/Math.h"

namespace pimpo {

void AudioMixer::setMasterVolume(float volume) {
    // NaN would silence everything for good; treat it as silence now instead.
    masterVolume_ = volume == volume ? clamp01(volume) : 0;
}

}  // namespace pimpo
