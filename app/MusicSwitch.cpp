/*
 * Two handlers and a per-frame poll keep a pair of buttons mutually exclusive. A handler swaps
 * them at once and stores the new value, and update() then reads the same key, so a change made
 * elsewhere shows too.
 */
#include "app/MusicSwitch.h"

#include "app/SettingsKeys.h"
#include "platform/core/Scene.h"
#include "platform/io/SettingsStore.h"

namespace pimpo {

void MusicSwitch::describe(TypeBuilder<MusicSwitch>& t) {
    t.name("MusicSwitch")
        .field("musicOn", &MusicSwitch::musicOn)
        .field("musicOff", &MusicSwitch::musicOff)
        .operation("MusicOn", &MusicSwitch::MusicOn)
        .operation("MusicOff", &MusicSwitch::MusicOff);
}

void MusicSwitch::show(bool on) {
    if (Entity* e = musicOn.get()) e->setActive(on);
    if (Entity* e = musicOff.get()) e->setActive(!on);
}

void MusicSwitch::update() {
    SettingsStore* settings = context().settings;
    if (settings == nullptr) return;
    const int music = settings->readInt(keys::musicCheck);
    // Other values, such as the 0 of a missing key, leave both buttons untouched.
    if (music == 1 || music == 2) show(music == 1);
}

void MusicSwitch::MusicOn() {
    show(false);
    if (SettingsStore* settings = context().settings) settings->writeInt(keys::musicCheck, 2);
}

void MusicSwitch::MusicOff() {
    show(true);
    if (SettingsStore* settings = context().settings) settings->writeInt(keys::musicCheck, 1);
}

}  // namespace pimpo
