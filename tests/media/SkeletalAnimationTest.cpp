// Skeletal animation state: setting animations, the loop flag and completion, unknown names,
// skins, unreadable skeleton files, and the pose: bones through their parents, linear and stepped
// keys, slot attachments and colours, skins assembled in order.
#include <gtest/gtest.h>

#include "platform/media/SkeletalAnimation.h"
#include "tests/media/MediaFixture.h"

namespace pimpo::test {
namespace {

// Each test gets one hand-written skeleton whose numbers can be worked out on paper, and cat()
// puts a component that plays it into the scene. Tests then switch tracks or skins, step the scene
// in frames of 0.25 s, and compare either the track cursor or the pose with the expected values.
// Log lines pile up in the fixture until take() collects them, so a test that counts messages has
// to read them after all the calls it judges.
class SkeletalAnimationTest : public MediaTest {
protected:
    SkeletalAnimationTest() {
        // The cases further down rest on these numbers. The arm sits 40 to the right of the root,
        // so turning the root swings it round a circle of radius 40. The hat slot names an
        // attachment that the default skin lacks, so it shows nothing until a skin supplies it.
        // "idle" lasts 1.5 s although its last key is at 1 s, which leaves room to look at the
        // final keys before the loop wraps.
        content.writeText("skeletons/cat.json", R"({
          "bones": [{"name": "root"},
                    {"name": "arm", "parent": "root", "position": [40, 0]}],
          "slots": [{"name": "arm", "bone": "arm", "attachment": "box"},
                    {"name": "hat", "bone": "root", "attachment": "hat"}],
          "skins": {
            "default": {"arm": {"box": {"sprite": "a.png", "size": [10, 10]},
                                "round": {"sprite": "round.png", "size": [10, 10]}}},
            "hat": {"hat": {"hat": {"sprite": "hat.png", "size": [20, 8], "position": [0, 30]}}},
            "scarf": {"arm": {"box": {"sprite": "scarf.png", "size": [12, 12]}}},
            "big": {"arm": {"box": {"sprite": "big.png", "size": [16, 16]}},
                    "hat": {"hat": {"sprite": "big_hat.png", "size": [30, 8]}}}
          },
          "animations": [
            {"name": "idle", "duration": 1.5,
             "bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]}},
             "slots": {"arm": {"attachment": [{"time": 0.5, "value": "round"},
                                              {"time": 1, "value": ""}],
                               "color": [{"time": 0, "value": "#FFFFFF"},
                                         {"time": 1, "value": "#00000000"}]}}},
            {"name": "jump", "duration": 0.75,
             "bones": {"arm": {"translate": [{"time": 0, "value": [0, 0], "stepped": true},
                                             {"time": 0.5, "value": [0, 20]}],
                               "scale": [{"time": 0, "value": [2, 1]}]}}}
          ]})");
    }
    // The loop flag is left at its default, which the first test shows to be true. An empty
    // initial name leaves the component without an animation, in its setup pose. The entity is
    // called Cat, and the expected log lines contain that name.
    SkeletalAnimation* cat(const char* initial = "", const char* skeleton = "skeletons/cat.json") {
        return add<SkeletalAnimation>(scene.createEntity("Cat"), [&](SkeletalAnimation& s) {
            s.skeleton = skeleton;
            s.animationName = initial;
        });
    }
};

TEST_F(SkeletalAnimationTest, SettingTheCurrentAnimationAgainChangesNothing) {
    SkeletalAnimation* s = cat("idle");
    EXPECT_EQ(s->currentAnimation(), "idle");
    frames(2);
    // Asking for the animation that already plays is ignored as a whole: the cursor stays at 2 x
    // 0.25 = 0.5 s, and the false passed here does not replace the loop flag either.
    s->setAnimation(0, "idle", false);
    EXPECT_FLOAT_EQ(s->trackTime(), 0.5f);
    EXPECT_TRUE(s->currentLoops());
    s->setAnimation(1, "jump", false);  // other tracks do not matter
    EXPECT_EQ(s->currentAnimation(), "idle");
    s->setAnimation(0, "jump", false);
    // A different name on track 0 restarts the cursor at zero, and the next frame counts from
    // there rather than from the old 0.5 s.
    EXPECT_EQ(s->trackTime(), 0);
    scene.frame(kStep);
    EXPECT_FLOAT_EQ(s->trackTime(), 0.25f);
}

TEST_F(SkeletalAnimationTest, LoopFlagDecidesWrappingAndCompletion) {
    struct Case {
        const char* name;
        bool loop;
        int frames;
        float animationTime;
        bool complete;
    };
    // With looping, time wraps at the duration: 7 frames are 1.75 s, less the 1.5 s of "idle"
    // gives 0.25 s, and completion stays true once the first cycle is over. Without looping, time
    // stops at the duration: 6 frames are 1.5 s, but "jump" stays at 0.75 s. Reaching the end
    // exactly, as after 3 frames, already counts as complete.
    const Case cases[] = {
        {"jump", false, 2, 0.5f, false}, {"jump", false, 3, 0.75f, true},
        {"jump", false, 6, 0.75f, true},                                  // held at the end
        {"idle", true, 4, 1.0f, false},  {"idle", true, 7, 0.25f, true},  // past the first cycle
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.name << " after " << k.frames);
        SkeletalAnimation* s = cat();
        s->setAnimation(0, k.name, k.loop);
        frames(k.frames);
        EXPECT_FLOAT_EQ(s->animationTime(), k.animationTime);
        EXPECT_EQ(s->isComplete(), k.complete);
        scene.destroy(&s->entity());
        // A frame of zero length lets the scene work through the destroy without moving any clock,
        // so the next case starts with a new Cat.
        scene.frame(0);
    }
}

TEST_F(SkeletalAnimationTest, UnknownNamesAreLoggedOnceAndStillRecorded) {
    SkeletalAnimation* s = cat("idle");
    s->setAnimation(0, "jupm", false);
    EXPECT_EQ(s->currentAnimation(), "jupm");
    EXPECT_TRUE(s->isComplete());  // no length: nothing to wait for
    // Going back to "idle" makes the second "jupm" a real change of animation. Without it the call
    // would be ignored as a repeat, and the test would not show that the message itself is held
    // back.
    s->setAnimation(0, "idle", true);
    s->setAnimation(0, "jupm", false);
    // Both skin lists contain the misspelt name, yet one line is expected for the two calls. The
    // recorded skin is the last list as it was given, unknown name included.
    s->setSkin({"hat", "scraf"});
    s->setSkin({"scraf"});
    EXPECT_EQ(s->skin(), std::vector<std::string>{"scraf"});
    // The four faulty calls leave two lines, in the order in which each name was first met. The
    // whole log is compared, so an extra message from anywhere fails the test too.
    EXPECT_EQ(take(), (Lines{
                          "SkeletalAnimation on Cat: skeletons/cat.json has no animation \"jupm\" "
                          "(did you mean \"jump\"?)",
                          "SkeletalAnimation on Cat: skeletons/cat.json has no skin \"scraf\" (did "
                          "you mean \"scarf\"?)",
                      }));
}

TEST_F(SkeletalAnimationTest, UnreadableSkeletonIsReportedOnceAndNamesStillRecorded) {
    // A duration given as a string makes the whole file unusable, so data() stays null although
    // the JSON itself is well formed.
    content.writeText("skeletons/bad.json",
                      R"({"animations": [{"name": "idle", "duration": "long"}]})");
    SkeletalAnimation* a = cat("idle", "skeletons/bad.json");
    // A second component on the same file must not repeat the report. It asks for a different
    // animation, which shows that the name is recorded without any skeleton to look it up in.
    SkeletalAnimation* b = cat("jump", "skeletons/bad.json");
    EXPECT_EQ(a->data(), nullptr);
    EXPECT_EQ(b->currentAnimation(), "jump");
    frames(2);
    // Without data there is no duration to measure against, and the animation time stays at zero
    // while frames pass.
    EXPECT_EQ(a->animationTime(), 0);
    const Lines logged = take();
    // ASSERT rather than EXPECT, because the next check indexes the first line.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("skeletons/bad.json: /animations/0/duration: expected a number"),
              std::string::npos)
        << logged[0];
}

TEST_F(SkeletalAnimationTest, DisabledCursorStandsStillAndTheInitialAnimationIsSetOnce) {
    SkeletalAnimation* s = cat("idle");
    scene.frame(kStep);
    // Replaces the initial "idle" before the component is disabled. If enabling applied
    // animationName again, the check after setEnabled(true) would find "idle" instead of "jump".
    s->setAnimation(0, "jump", false);
    s->setEnabled(false);
    frames(2);
    // The two frames spent disabled add nothing, so the first frame after enabling brings the
    // cursor to 0.25 s, not 0.75 s.
    EXPECT_EQ(s->trackTime(), 0);
    s->setEnabled(true);
    EXPECT_EQ(s->currentAnimation(), "jump");
    scene.frame(kStep);
    EXPECT_FLOAT_EQ(s->trackTime(), 0.25f);
}

}  // namespace
}  // namespace pimpo::test

namespace pimpo::test {
namespace {

// The centre of the first part of the pose, and its sprite.
struct Posed {
    Vec2 centre;
    std::string sprite;
    float alpha = 0;
    size_t parts = 0;
};

// Runs the attachment's own offset through the bone's transform, which gives the centre of the
// picture in skeleton space. Parts come in slot order, so the first one is the arm whenever the
// arm shows anything. An empty pose returns the defaults, with parts at 0, because front() must
// not be called on an empty list. The returned values follow the field order of Posed.
Posed posed(const SkeletalAnimation& s) {
    SkeletonPose pose;
    s.pose(pose);
    if (pose.parts.empty()) return {};
    const SkeletonPose::Part& p = pose.parts.front();
    return {p.bone.apply(p.attachment->position), p.attachment->sprite, p.color.a,
            pose.parts.size()};
}

TEST_F(SkeletalAnimationTest, PoseFollowsTheKeysThroughTheBoneTree) {
    struct Case {
        const char* animation;
        int frames;  // of 0.25 s
        Vec2 arm;
        const char* sprite;
        float alpha;
    };
    // At 0.5 s "idle" is halfway between its rotation keys, so the root stands at 45 degrees and
    // the arm at 40 x cos 45 = 28.284 on both axes. The colour is halfway from opaque to clear,
    // hence alpha 0.5, and the attachment key at exactly 0.5 s already applies. Translate keys add
    // to the setup position: at 0.5 s "jump" gives (40, 0) + (0, 20). Its scale of 2 does not
    // shift the centre, since the box has no offset of its own.
    const Case cases[] = {
        {"", 0, {40, 0}, "a.png", 1},                        // setup pose
        {"idle", 0, {40, 0}, "a.png", 1},                    // at 0
        {"idle", 2, {28.284f, 28.284f}, "round.png", 0.5f},  // 45 degrees, the second picture
        {"idle", 4, {0, 40}, "", 0},                         // "" hides the slot at 1 s
        {"jump", 1, {40, 0}, "a.png", 1},                    // stepped: held until the next key
        {"jump", 2, {40, 20}, "a.png", 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.animation << " after " << k.frames);
        SkeletalAnimation* s = cat(k.animation);
        frames(k.frames);
        const Posed p = posed(*s);
        // An empty sprite marks a case in which no part may be left. Its position and alpha in the
        // table are not compared.
        if (*k.sprite == 0) {
            EXPECT_EQ(p.parts, 0u);  // the arm shows nothing; the default skin has no hat
        } else {
            EXPECT_EQ(p.sprite, k.sprite);
            // The table holds 28.284 for 28.28427, so the tolerance has to be wider than the
            // rounding.
            EXPECT_NEAR(p.centre.x, k.arm.x, 1e-3);
            EXPECT_NEAR(p.centre.y, k.arm.y, 1e-3);
            EXPECT_NEAR(p.alpha, k.alpha, 1e-4);
        }
        scene.destroy(&s->entity());
        scene.frame(0);
    }
}

TEST_F(SkeletalAnimationTest, ScaleOfABoneStretchesItsPictureAndTheTintMultiplies) {
    SkeletalAnimation* s = cat("jump");
    // The component's tint multiplies the slot colour. "jump" has no colour keys, so the slot is
    // opaque and 1 x 0.5 gives the alpha of 0.5 checked below.
    s->color = {1, 1, 1, 0.5f};
    SkeletonPose pose;
    // Posed at time 0 without a frame: the single scale key at 0 applies at once. The corner (5,
    // 5) becomes (10, 5) in the bone and (50, 5) after the bone's own (40, 0).
    s->pose(pose);
    ASSERT_EQ(pose.parts.size(), 1u);  // the hat slot has no picture in the default skin
    const SkeletonPose::Part& arm = pose.parts[0];
    const Vec2 corner = arm.bone.apply({5, 5});  // the picture's corner, 10 x 10 around the bone
    EXPECT_NEAR(corner.x, 50, 1e-4);             // scaled 2 along x
    EXPECT_NEAR(corner.y, 5, 1e-4);
    EXPECT_FLOAT_EQ(arm.color.a, 0.5f);
}

TEST_F(SkeletalAnimationTest, LaterSkinsWinForTheSameSlotAndNameAndDefaultDressesTheRest) {
    struct Case {
        std::vector<std::string> skins;
        std::vector<std::string> sprites;  // in slot order
    };
    // Skins are laid over the default in list order, entry by entry and not as whole skins. With
    // big then hat, the later hat replaces only the hat picture and the arm keeps big.png; in the
    // other order big supplies both. Where no listed skin has an entry, the default's a.png
    // remains.
    const Case cases[] = {
        {{}, {"a.png"}},
        {{"hat"}, {"a.png", "hat.png"}},
        {{"hat", "scarf"}, {"scarf.png", "hat.png"}},
        {{"big", "hat"}, {"big.png", "hat.png"}},
        {{"hat", "big"}, {"big.png", "big_hat.png"}},
        {{"nothing", "scarf"}, {"scarf.png"}},  // an unknown name adds nothing
    };
    // One component serves all the cases, so each setSkin must replace the previous list. The last
    // case would still show a hat if the skins before it were kept.
    SkeletalAnimation* s = cat();
    for (const Case& k : cases) {
        s->setSkin("my new skin", k.skins);
        SkeletonPose pose;
        s->pose(pose);
        std::vector<std::string> sprites;
        for (const auto& p : pose.parts) sprites.push_back(p.attachment->sprite);
        EXPECT_EQ(sprites, k.sprites) << testing::PrintToString(k.skins);
        EXPECT_EQ(s->skin(), k.skins);
        EXPECT_EQ(s->skinName(), "my new skin");
    }
}

// Parses text directly, without a scene or files. Each message must contain the path to the faulty
// element, built from member names and zero-based indexes, followed by the cause.
TEST(SkeletonFile, ErrorsNameThePlaceAndTheCause) {
    struct Case {
        const char* text;
        const char* error;
    };
    // These inputs fix the rules of the format: a parent is listed before its children, bone names
    // are unique, slots and animations refer to bones that exist, a skin refers to existing slots,
    // an attachment has a size, and key times do not go backwards. In the key case the path ends
    // in index 1, the key that steps back from 1 to 0.5. The last case compares the place alone,
    // so its wording may change.
    const Case cases[] = {
        {R"({"bones": [{"name": "a", "parent": "b"}], "animations": []})",
         "/bones/0/parent: no earlier bone \"b\""},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "x"}], "animations": []})",
         "/slots/0/bone: no bone \"x\""},
        {R"({"bones": [{"name": "a"}, {"name": "a"}], "animations": []})",
         "/bones/1/name: a second bone named \"a\""},
        {R"({"skins": {"default": {"arm": {}}}, "animations": []})", "/skins/default/arm: no slot"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": {"default": {"s": {"x": {"sprite": "x.png"}}}}, "animations": []})",
         "/skins/default/s/x: \"size\" is missing"},
        {R"({"bones": [{"name": "a"}], "animations": [{"name": "i", "duration": 1,
             "bones": {"a": {"rotate": [{"time": 1, "value": 0}, {"time": 0.5, "value": 1}]}}}]})",
         "/animations/0/bones/a/rotate/1/time: keys must be in time order"},
        {R"({"animations": [{"name": "i", "duration": 1, "bones": {"leg": {}}}]})",
         "/animations/0/bones/leg: no bone \"leg\""},
        {R"({"animations": [{"name": "i", "duration": 1, "slots": {}, "events": []}]})",
         "/animations/0"},
    };
    for (const Case& k : cases) {
        const auto r = SkeletonData::parse(k.text, "s.json");
        ASSERT_FALSE(r.ok()) << k.text;
        // Searches for the expected text inside the message, so anything the parser puts around it
        // does not matter.
        EXPECT_NE(r.error().text().find(k.error), std::string::npos)
            << r.error().text() << "\n  wanted: " << k.error;
    }
}

}  // namespace
}  // namespace pimpo::test
