// In-place edits of JSON text: replaced values, members added in the layout of their object, and
// edits that have no place.
#include <gtest/gtest.h>

#include "platform/io/JsonTextPatch.h"

namespace pimpo {
namespace {

using nlohmann::json;

// All edits of a case go in with one patchJsonText call, and the result is compared byte for byte,
// so the two spaces before "b" in the first case must survive.
TEST(JsonTextPatch, EditsKeepEveryOtherByteAndFollowTheLayout) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<JsonTextEdit> edits;
        std::string expected;
    };
    // Floats must come out in short form: 0.1f widened to double would print as
    // 0.10000000149011612, yet the text expected is 0.1. In the pointers, ~1 stands for a slash in
    // a key and ~0 for a tilde.
    const Case cases[] = {
        {"compact replace and add",
         "{\"a\": [1, 2],  \"b\": {\"x\": 0.5}}",
         {{"/b/x", 0.25f}, {"/b/y", json::array({1.0f, 0.1f})}, {"/a/1", 7}},
         "{\"a\": [1, 7],  \"b\": {\"x\": 0.25, \"y\": [1, 0.1]}}"},
        {"expanded file, member on its own line",
         "{\n  \"v\": [\n    1,\n    2\n  ],\n  \"o\": {\n    \"k\": true\n  }\n}\n",
         {{"/o/s", json::array({1, 1})}},
         "{\n  \"v\": [\n    1,\n    2\n  ],\n  \"o\": {\n    \"k\": true,\n    \"s\": [\n      "
         "1,\n"
         "      1\n    ]\n  }\n}\n"},
        {"members into an empty object",
         "{\"o\": {}, \"p\": [1]}",
         {{"/o/a", true}, {"/o/b", "x/y"}},
         "{\"o\": {\"a\": true, \"b\": \"x/y\"}, \"p\": [1]}"},
        {"escaped keys",
         "{\"a/b\": 1, \"c~d\": 2}",
         {{"/a~1b", 3}, {"/c~0d", 4}},
         "{\"a/b\": 3, \"c~d\": 4}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = patchJsonText(c.text, c.edits, "f.json");
        ASSERT_TRUE(r.ok()) << r.error().text();
        EXPECT_EQ(r.value(), c.expected);
    }
}

TEST(JsonTextPatch, AnEditWithoutAPlaceIsAnError) {
    // In order: the parent is absent, index 5 lies past the single element, x is no array index,
    // and the empty pointer names the whole document.
    for (const char* pointer : {"/missing/x", "/a/5", "/a/x", ""}) {
        SCOPED_TRACE(pointer);
        auto r = patchJsonText("{\"a\": [1]}", {{pointer, 1}}, "f.json");
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().file, "f.json");
    }
    EXPECT_FALSE(patchJsonText("{\"a\": ", {{"/a", 1}}, "f.json").ok());
}

}  // namespace
}  // namespace pimpo
