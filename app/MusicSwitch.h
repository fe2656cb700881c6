#pragma once
// MusicSwitch: the music switch of a mini-game scene, the same two buttons as the menu's. Every
// frame it shows `musicOn` while "music_check" is 1 and `musicOff` while it is 2 (otherwise it
// leaves both); `MusicOn` (the handler of the music-on button) writes 2 and `MusicOff` writes 1.
// The scene controller applies the key to the master volume on its next frame, so switching the
// music off here silences the whole scene, as it does from the menu.
#include "platform/core/Script.h"

namespace pimpo {

class MusicSwitch : public Script {
public:
    EntityRef musicOn;   // the button shown while music is on
    EntityRef musicOff;  // the button shown while music is off

    // Handler of the music-on button: music off.
    void MusicOn();
    // Handler of the music-off button: music on.
    void MusicOff();

    static void describe(TypeBuilder<MusicSwitch>& t);

    void update() override;

private:
    void show(bool on);
};

}  // namespace pimpo
