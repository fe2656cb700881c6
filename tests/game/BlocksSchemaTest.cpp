// The scene building blocks are described under the names scene files and bindings use.
#include <gtest/gtest.h>

#include "game/Registration.h"
#include "platform/core/Registry.h"

namespace pimpo {
namespace {

// Registers all types and looks up the building blocks, their fields and their operations by the
// exact names that scene files rely on. It then checks the authoring marks twice, on the
// registered operations and in the JSON that schema() produces. Renaming a listed member makes
// this test fail, and such a rename would also break the scenes that use the name.
TEST(BlocksSchema, TypesFieldsAndOperationsBearTheirNames) {
    Registry registry;
    registerAll(registry);
    // The lists name what must be present; additional fields or operations on a type do not fail
    // the test.
    struct Case {
        const char* type;
        std::vector<const char*> fields;
        std::vector<const char*> operations;
    };
    const Case cases[] = {
        {"UiButtonAnimation",
         {"type", "punch", "strength", "vibrato", "elasticity", "randomness", "duration", "can"},
         {"Play"}},
        {"DotsAnimation",
         {"scale", "fade", "useColor", "color", "endScale", "endFade", "endColor", "duration",
          "play", "end", "renderer", "transform", "startFade", "startScale", "startColor", "check"},
         {}},
        {"Dot_moveleft",
         {"time_after_animate", "Position", "duration", "rect", "rebondX", "rebondY",
          "rebond_duration"},
         {"animate"}},
        {"AnimatorState", {"setInteger", "index"}, {}},
        {"ShadowScaling", {"target"}, {}},
        {"EyeFollow", {"target"}, {}},
        {"FlashLight", {"target"}, {}},
        {"EventByTime", {"time", "fixtime", "loop", "events"}, {}},
        {"DeactiveObjectsByTime", {"time", "fixtime"}, {"Deactive"}},
        {"DestroyByTime", {"time"}, {}},
        {"DestroyCollided", {"tag", "destroyThis", "destroyCollidedObject", "destroyTime"}, {}},
        {"DestroyObjects", {"positionn", "lock_panel", "starParticle", "once"}, {}},
        {"InstantiateByIndex", {"instantiate"}, {"CreateEntity"}},
        {"Instantiate",
         {"index", "obj", "scale", "position", "parents", "offRaycastTarget", "removeAnimationPro",
          "removeAllComponent"},
         {}},
        {"PrefsEvents",
         {"prefsName", "prefsValue", "awake", "start", "update", "equals", "notEqual"},
         {"DeletePrefs"}},
        {"CountWithText",
         {"play", "txt", "count", "enableAudio", "audio", "endEvent", "once", "au"},
         {}},
        {"DialogueSystem", {"txt", "letter", "time", "everyChar"}, {"Dialogue"}},
        {"FpsShow", {"fpsText", "deltaTime"}, {}},
        {"LoadXML", {"path"}, {"LoadXml"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const TypeInfo* t = registry.find(c.type);
        // Fatal, because t is dereferenced on the next lines, while the checks on members carry on
        // and report each missing name.
        ASSERT_NE(t, nullptr);
        for (const char* f : c.fields) EXPECT_NE(t->field(f), nullptr) << f;
        for (const char* o : c.operations) EXPECT_NE(t->operation(o), nullptr) << o;
    }
    // The find and operation results are used unchecked here, so a pair may be listed only if both
    // names are registered. The types all and someAnimation do not appear in the table above.
    for (const auto& [type, op] : {std::pair{"PrefsEvents", "DeletePrefs"},
                                   {"LoadXML", "LoadXml"},
                                   {"all", "Dot"},
                                   {"all", "Skeletal"},
                                   {"someAnimation", "Trigger"}})
        EXPECT_TRUE(registry.find(type)->operation(op)->authoring) << type << "." << op;
    // The opposite case: an operation that is registered but not marked.
    EXPECT_FALSE(registry.find("UiButtonAnimation")->operation("Play")->authoring);
    const auto schema = registry.schema();
    // Starts false, so the check fails alike when the type, the operation or the mark is absent
    // from the schema; an entry without the key reads as false.
    bool marked = false;
    for (const auto& t : schema["types"])
        for (const auto& o : t["operations"])
            if (t["name"] == "LoadXML" && o["name"] == "LoadXml")
                marked = o.value("authoring", false);
    EXPECT_TRUE(marked) << "pimpo schema shows the mark";
}

}  // namespace
}  // namespace pimpo
