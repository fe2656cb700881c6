// Frame-animation clips: keyed values written over time, looping and stopping, bad clip files,
// and targets that are missing, late or destroyed.
#include <gtest/gtest.h>

#include "platform/media/ClipPlayer.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "tests/media/MediaFixture.h"

namespace pimpo::test {
namespace {

using nlohmann::json;

json curve(const char* path, const char* property, json keys) {
    return {{"path", path}, {"property", property}, {"keys", std::move(keys)}};
}
// The value stays free-form JSON because its shape depends on the property: an array for a vector,
// a number for an alpha, a string for a sprite, a bool for activation.
json key(float time, json value) {
    return {{"time", time}, {"value", std::move(value)}};
}

class ClipPlayerTest : public MediaTest {
protected:
    // The braced list of curves stays a JSON array because its elements are objects;
    // nlohmann::json would turn a list of name/value pairs into an object instead.
    void writeClip(const std::string& path, json curves, float duration, bool loop = false) {
        content.write(path,
                      {{"duration", duration}, {"loop", loop}, {"properties", std::move(curves)}});
    }
    // Both fields are set before the component is attached, so an automatic player already knows
    // its clip when it starts. The scene owns the component; the returned pointer is good only
    // while that component lives.
    ClipPlayer* player(Entity* e, const std::string& clip, bool automatically = false) {
        return add<ClipPlayer>(e, [&](ClipPlayer& p) {
            p.clip = clip;
            p.playAutomatically = automatically;
        });
    }
};

// Numbers are blended between the two keys around the current time, while sprites and activation
// hold the latest key reached.
TEST_F(ClipPlayerTest, NumbersInterpolateWhileSpritesAndActivationStep) {
    writeClip("clips/walk.json",
              {curve("", "localPosition", {key(0, {0, 0, 0}), key(1, {100, -40, 0})}),
               curve("Face", "Image.sprite",
                     {key(0, "open.png"), key(0.5f, "shut.png"), key(0.75f, "open.png")}),
               curve("Hat", "active", {key(0, true), key(0.5f, false)})},
              1);
    // Curve paths are child names below the player's entity, and an empty path means that entity
    // itself, so "Face" and "Hat" have to be children of this root.
    Entity* root = scene.createEntity("Kitten");
    Entity* face = scene.createEntity("Face", root);
    Entity* hat = scene.createEntity("Hat", root);
    auto* image = add<Image>(face);
    ClipPlayer* p = player(root, "clips/walk.json");
    // Switched off first, so that finding it on again right after play() can only come from the
    // key at time 0.
    hat->setActive(false);
    p->play();  // the first values are written at once
    EXPECT_TRUE(hat->activeSelf());
    EXPECT_EQ(image->sprite, "open.png");

    struct Check {
        float x;
        const char* sprite;
        bool hat, playing;
    };
    // One row per frame, at 0.25, 0.5, 0.75 and 1 s. A key counts from its exact time: at 0.5 the
    // sprite is already shut.png and the hat is off. The frame that reaches 1 s still writes the
    // final position and also ends the playing.
    const Check after[] = {
        {25, "open.png", true, true},
        {50, "shut.png", false, true},
        {75, "open.png", false, true},
        {100, "open.png", false, false},
    };
    for (const Check& c : after) {
        scene.frame(kStep);
        SCOPED_TRACE(scene.time().time);
        EXPECT_FLOAT_EQ(root->localPosition().x, c.x);
        // y goes to -40 while x goes to 100, so x = 25 pairs with y = -10.
        EXPECT_FLOAT_EQ(root->localPosition().y, c.x * -0.4f);
        EXPECT_EQ(image->sprite, c.sprite);
        EXPECT_EQ(hat->activeSelf(), c.hat);
        EXPECT_EQ(p->isPlaying(), c.playing);
    }
}

// Each row gets a one-second clip of its own with two keys, read back after two frames, at 0.5 s.
TEST_F(ClipPlayerTest, EveryPropertyReachesItsTarget) {
    using Read = std::function<json(Entity&)>;
    // The readers return json so that numbers and sprite names fit the same expected column.
    // Vectors and colours are judged by one component that changes between the keys.
    const Read euler = [](Entity& e) { return e.localEuler().z; };
    const Read scale = [](Entity& e) { return e.localScale().x; };
    const Read anchored = [](Entity& e) { return e.get<UiRect>()->anchoredPosition().x; };
    const Read sizeDelta = [](Entity& e) { return e.get<UiRect>()->sizeDelta.x; };
    const Read imageAlpha = [](Entity& e) { return e.get<Image>()->color.a; };
    const Read fill = [](Entity& e) { return e.get<Image>()->fillAmount; };
    const Read textGreen = [](Entity& e) { return e.get<Text>()->color.g; };
    const Read groupAlpha = [](Entity& e) { return e.get<CanvasGroup>()->alpha; };
    const Read spriteRed = [](Entity& e) { return e.get<SpriteRenderer>()->color.r; };
    const Read sprite = [](Entity& e) { return e.get<SpriteRenderer>()->sprite; };
    struct Case {
        const char* property;
        json from, to;
        Read read;
        json halfway;
    };
    // Halfway is the plain mean for numbers, such as 1 to 3 giving 2, and still the first key for
    // a sprite. These halves are exact in floating point, and json compares 45 and 45.0 as equal,
    // so the check below needs no tolerance.
    const Case cases[] = {
        {"localEuler", {0, 0, 0}, {0, 0, 90}, euler, 45},
        {"localScale", {1, 1, 1}, {3, 1, 1}, scale, 2},
        {"UiRect.anchoredPosition", {0, 0}, {20, 10}, anchored, 10},
        {"UiRect.sizeDelta", {100, 100}, {200, 100}, sizeDelta, 150},
        {"Image.color", {1, 1, 1, 1}, {1, 1, 1, 0}, imageAlpha, 0.5},
        {"Image.fillAmount", 0, 1, fill, 0.5},
        {"Text.color", "#000000", "#FFFFFF", textGreen, 0.5},
        {"CanvasGroup.alpha", 1, 0, groupAlpha, 0.5},
        {"SpriteRenderer.color", {0, 0, 0, 1}, {1, 0, 0, 1}, spriteRed, 0.5},
        {"SpriteRenderer.sprite", "a.png", "b.png", sprite, "a.png"},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.property);
        // A new file name per row, so that no row depends on whether an already loaded clip would
        // be read again.
        const std::string path = "clips/p" + std::to_string(n++) + ".json";
        writeClip(path, {curve("Target", k.property, {key(0, k.from), key(1, k.to)})}, 1);
        Entity* root = scene.createEntity("Root");
        Entity* target = scene.createEntity("Target", root);
        // The target carries the components of all rows, so one setup serves the whole table.
        add<UiRect>(target);
        add<Image>(target);
        add<CanvasGroup>(target);
        add<Text>(target);
        add<SpriteRenderer>(target);
        player(root, path)->play();
        frames(2);
        EXPECT_EQ(k.read(*target), k.halfway);
        EXPECT_EQ(take(), Lines{});
        // The destroyed tree goes away during a frame; a step of 0 s lets that happen before the
        // next row creates its own Root.
        scene.destroy(root);
        scene.frame(0);
    }
}

TEST_F(ClipPlayerTest, LoopingWrapsAndStopHoldsTheLastValues) {
    writeClip("clips/bob.json", {curve("", "localPosition", {key(0, {0, 0}), key(1, {100, 0})})}, 1,
              true);
    // 0.6 s is no multiple of the frame step: the frames fall at 0.5 and 0.75, never on the end
    // itself.
    writeClip("clips/once.json", {curve("", "localPosition", {key(0, {0, 0}), key(0.6f, {60, 0})})},
              0.6f);
    Entity* bob = scene.createEntity("Bob");
    Entity* once = scene.createEntity("Once");
    ClipPlayer* looping = player(bob, "clips/bob.json", true);
    ClipPlayer* single = player(once, "clips/once.json", true);
    // 1.25 s in total. The looping clip has wrapped to 0.25 s, hence x = 25, while the single one
    // ended in the third frame.
    frames(5);
    EXPECT_TRUE(looping->isPlaying());
    EXPECT_FLOAT_EQ(bob->localPosition().x, 25);
    // The frame step overshoots the end: the last values are still written exactly.
    EXPECT_FALSE(single->isPlaying());
    EXPECT_FLOAT_EQ(once->localPosition().x, 60);
    // Stopping neither rewinds nor restores anything: x stays at 25 through two more frames. Only
    // the next play() starts over, and it writes the value of time 0 without waiting for a frame.
    looping->stop();
    frames(2);
    EXPECT_FALSE(looping->isPlaying());
    EXPECT_FLOAT_EQ(bob->localPosition().x, 25);
    looping->play();
    EXPECT_FLOAT_EQ(bob->localPosition().x, 0);
}

TEST_F(ClipPlayerTest, BadClipFileIsReportedOnceWithItsPlaceAndPlaysNothing) {
    struct Case {
        const char* name;
        std::string text;
        const char* place;  // in the one log line
    };
    // The places are JSON pointers into the file. The names bad0 and bad7 follow from a row's
    // position in this table, so inserting or moving rows means renumbering them. The misspelt
    // "localPositon" is deliberate, since the suggestion in the message depends on it.
    const Case cases[] = {
        {"syntax", "{\"duration\": 1,", "clips/bad0.json"},
        {"unknown property",
         R"({"properties": [{"path": "", "property": "localPositon",)"
         R"( "keys": [{"time": 0, "value": [0, 0]}]}]})",
         "/properties/0/property: unknown property \"localPositon\" (did you mean "
         "\"localPosition\"?)"},
        {"keys out of order",
         R"({"properties": [{"property": "Image.fillAmount",)"
         R"( "keys": [{"time": 1, "value": 0}, {"time": 0.5, "value": 1}]}]})",
         "/properties/0/keys/1/time"},
        {"value of the wrong kind",
         R"({"properties": [{"property": "active", "keys": [{"time": 0, "value": 1}]}]})",
         "/properties/0/keys/0/value: expected true or false"},
        {"no keys", R"({"properties": [{"property": "active", "keys": []}]})",
         "/properties/0/keys"},
        {"unknown member", R"({"duration": 1, "lop": true, "properties": []})",
         "/lop: unknown member"},
        {"negative duration", R"({"duration": -1, "properties": []})", "/duration"},
        {"missing file", "", "clips/bad7.json: no such file"},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const std::string path = "clips/bad" + std::to_string(n++) + ".json";
        // An empty text stands for a file that is never written, which makes the last row the
        // missing one.
        if (!k.text.empty()) content.writeText(path, k.text);
        // Drops earlier lines so that the count below covers this row alone.
        take();
        // Two players name the same bad file, yet a single line is expected: the report belongs to
        // the file, not to each component that asks for it.
        for (int copy = 0; copy < 2; ++copy) {
            Entity* e = scene.createEntity("Bad");
            ClipPlayer* p = player(e, path, true);
            EXPECT_FALSE(p->isPlaying());
            EXPECT_EQ(p->loadedClip(), nullptr);
            frames(2);
            EXPECT_EQ(e->localPosition(), Vec3{});
        }
        const Lines logged = take();
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find(path), std::string::npos) << logged[0];
        EXPECT_NE(logged[0].find(k.place), std::string::npos) << logged[0];
    }
}

// The missing child costs one log line, however many frames pass without it.
TEST_F(ClipPlayerTest, MissingTargetIsReportedOnceAndPickedUpWhenItAppears) {
    writeClip("clips/paw.json",
              {curve("Body/Paw", "localEuler", {key(0, {0, 0, 0}), key(1, {0, 0, 40})})}, 1, true);
    Entity* root = scene.createEntity("Kitten");
    Entity* body = scene.createEntity("Body", root);
    ClipPlayer* p = player(root, "clips/paw.json", true);
    frames(2);
    const Lines logged = take();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("\"Body/Paw\", which does not exist"), std::string::npos) << logged[0];
    Entity* paw = scene.createEntity("Paw", body);
    // The third frame, at 0.75 s: 40 * 0.75 = 30. The clip's time ran on while the target was
    // missing, so the paw joins at the current angle and not at the start.
    scene.frame(kStep);
    EXPECT_FLOAT_EQ(paw->localEuler().z, 30);
    EXPECT_TRUE(p->isPlaying());
}

TEST_F(ClipPlayerTest, TargetDestroyedMidwayIsSkippedQuietly) {
    writeClip("clips/two.json",
              {curve("A", "Image.fillAmount", {key(0, 0), key(1, 1)}),
               curve("B", "localScale", {key(0, {1, 1, 1}), key(1, {2, 2, 2})})},
              1);
    Entity* root = scene.createEntity("Root");
    Entity* a = scene.createEntity("A", root);
    Entity* b = scene.createEntity("B", root);
    add<Image>(a);
    player(root, "clips/two.json", true);
    scene.frame(kStep);
    // Removed by a Script during the frame: written once more (still alive), then skipped.
    addProbe(scene.createEntity("Remover"), "remover", [&](Probe& pr) {
        pr.whenUpdate = [&](Probe& self) {
            // The frame check makes this a single call; a later one would pass a pointer to an
            // entity that is already gone.
            if (self.time().frameCount == 2) self.scene().destroy(a);
        };
    });
    frames(2);
    // Three frames make 0.75 s, so the scale has gone from 1 to 1.75: losing A does not hold up
    // the curve of B.
    EXPECT_FLOAT_EQ(b->localScale().x, 1.75f);
    // Only the probe's own lines are allowed here; unlike a target that never existed, a destroyed
    // one is not reported.
    EXPECT_EQ(take(), (Lines{"remover:awake", "remover:enable", "remover:start", "remover:update",
                             "remover:update"}));
}

TEST_F(ClipPlayerTest, ClipThatDeactivatesItsOwnEntityStopsAndRestartsOnReactivation) {
    // The activation curve comes first on purpose: switching the entity off must not cut short the
    // sample that is being written.
    writeClip("clips/vanish.json",
              {curve("", "active", {key(0, true), key(0.5f, false)}),
               curve("", "localPosition", {key(0, {0, 0}), key(1, {100, 0})})},
              1);
    Entity* e = scene.createEntity("Star");
    ClipPlayer* p = player(e, "clips/vanish.json", true);
    frames(2);  // the activation curve switches its own entity off halfway
    EXPECT_FALSE(e->activeSelf());
    EXPECT_FALSE(p->isPlaying());
    EXPECT_FLOAT_EQ(e->localPosition().x, 50);  // the other curves of that sample were written too
    frames(2);
    EXPECT_FLOAT_EQ(e->localPosition().x, 50);
    // playAutomatically takes effect again on activation. The clip restarts from 0 instead of
    // resuming at 0.5 s, and its first values are there before any frame runs.
    e->setActive(true);
    EXPECT_TRUE(p->isPlaying());
    EXPECT_FLOAT_EQ(e->localPosition().x, 0);
}

}  // namespace
}  // namespace pimpo::test
