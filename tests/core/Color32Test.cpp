// The byte colour of a Hint's `clr` as scene files write it.
#include <gtest/gtest.h>

#include <string>

#include "hints/Hint.h"
#include "platform/core/Registry.h"
#include "platform/io/SceneFile.h"
#include "platform/io/TemplateCache.h"

namespace pimpo::test {
namespace {

// Wraps each colour value in a minimal scene text, parses it with a registry that knows Hint, and
// compares either the resulting bytes or the place of the error. No scene file is read from disk,
// so the template directory need not exist.
TEST(Color32Field, ReadsBytesAndHexAndRejectsWhatIsNotAByte) {
    Registry registry;
    registry.add<Hint>();
    TemplateCache templates("/nonexistent", registry);
    struct Case {
        const char* value;
        bool ok;
        Color32 expected;
    };
    // Three channels get alpha 255. 10.0 passes as a whole number while 0.5 does not, and the hex
    // pair C8 gives 200.
    for (const Case& c :
         {Case{"[255, 128, 0, 200]", true, {255, 128, 0, 200}},
          Case{"[10, 20, 30]", true, {10, 20, 30, 255}},
          Case{"[10.0, 20, 30, 0]", true, {10, 20, 30, 0}},
          Case{"\"#FF8000C8\"", true, {255, 128, 0, 200}},
          Case{"\"#0a0B0c\"", true, {10, 11, 12, 255}}, Case{"[256, 0, 0]", false, {}},
          Case{"[-1, 0, 0]", false, {}}, Case{"[0.5, 0, 0]", false, {}}, Case{"[0, 0]", false, {}},
          Case{"\"#FF80\"", false, {}}, Case{"\"#GG8000\"", false, {}}, Case{"{}", false, {}}}) {
        SCOPED_TRACE(c.value);
        const std::string text = std::string(R"({"entities": [{"name": "Hint", "components": [
            {"type": "Hint", "clr": )") +
                                 c.value + "}]}]}";
        auto read = parseSceneText(text, "scenes/Test.json", registry, templates);
        ASSERT_EQ(read.ok(), c.ok) << (read.ok() ? "" : read.error().text());
        if (!c.ok) {
            // The error has to point at the field itself, not just at its component.
            EXPECT_EQ(read.error().pointer, "/entities/0/components/0/clr");
            continue;
        }
        // The cast holds because the text above declares a single component, a Hint.
        const auto& hint = static_cast<const Hint&>(*read.value().entities[0].components[0]);
        EXPECT_EQ(hint.clr, c.expected);
    }
}

}  // namespace
}  // namespace pimpo::test
