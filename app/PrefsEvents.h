#pragma once
// PrefsEvents: a stored-value condition. At each moment whose flag is on (`awake`: when created,
// `start`: before the first frame, `update`: every frame) it reads the integer key `prefsName`
// (missing reads 0) and fires `equals` when it is `prefsValue`, `notEqual` otherwise.
#include <string>

#include "platform/core/EventList.h"
#include "platform/core/Script.h"

namespace pimpo {

class PrefsEvents : public Script {
public:
    std::string prefsName;
    int prefsValue = 0;
    // Scene names "awake", "start" and "update": the C++ names cannot be those of the hooks.
    bool onAwake = false;
    bool onStart = false;
    bool onUpdate = false;
    EventList equals;
    EventList notEqual;

    // Authoring action: deletes the key `prefsName` from the settings store.
    void DeletePrefs();

    static void describe(TypeBuilder<PrefsEvents>& t);

private:
    void awake() override;
    void start() override;
    void update() override;
    void test() const;
};

}  // namespace pimpo
