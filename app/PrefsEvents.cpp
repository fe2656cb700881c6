/*
 * Turns one stored integer into a choice between two event lists. Each lifecycle hook checks its
 * own flag and shares test(), which remembers nothing, so with onUpdate set the chosen list fires
 * again every frame, not only on a change.
 */
#include "app/PrefsEvents.h"

#include "platform/core/Context.h"
#include "platform/io/SettingsStore.h"

namespace pimpo {

void PrefsEvents::describe(TypeBuilder<PrefsEvents>& t) {
    t.name("PrefsEvents")
        .field("prefsName", &PrefsEvents::prefsName)
        .field("prefsValue", &PrefsEvents::prefsValue)
        .field("awake", &PrefsEvents::onAwake)
        .field("start", &PrefsEvents::onStart)
        .field("update", &PrefsEvents::onUpdate)
        .field("equals", &PrefsEvents::equals)
        .field("notEqual", &PrefsEvents::notEqual)
        .operation("DeletePrefs", &PrefsEvents::DeletePrefs)
        .authoring();
}

void PrefsEvents::awake() {
    if (onAwake) test();
}

void PrefsEvents::start() {
    if (onStart) test();
}

void PrefsEvents::update() {
    if (onUpdate) test();
}

void PrefsEvents::test() const {
    const SettingsStore* store = context().settings;
    // Without a store the value counts as 0, so a prefsValue of 0 fires `equals`.
    const int value = store ? store->readInt(prefsName) : 0;
    if (value == prefsValue)
        equals.invoke();
    else
        notEqual.invoke();
}

void PrefsEvents::DeletePrefs() {
    if (SettingsStore* store = context().settings) store->deleteKey(prefsName);
}

}  // namespace pimpo
