// Skeletal animation state: setting animations, the loop flag and completion, unknown names,
// skins, and unreadable skeleton files.
#include <gtest/gtest.h>

#include "platform/media/SkeletalAnimation.h"
#include "tests/media/MediaFixture.h"

namespace pimpo::test {
namespace {

class SkeletalAnimationTest : public MediaTest {
protected:
    SkeletalAnimationTest() {
        content.write(
            "skeletons/cat.json",
            {{"animations",
              {{{"name", "idle"}, {"duration", 1.5}}, {{"name", "jump"}, {"duration", 0.75}}}},
             {"skins", {"default", "hat", "scarf"}}});
    }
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
    s->setAnimation(0, "idle", false);
    EXPECT_FLOAT_EQ(s->trackTime(), 0.5f);
    EXPECT_TRUE(s->currentLoops());
    s->setAnimation(1, "jump", false);  // other tracks do not matter
    EXPECT_EQ(s->currentAnimation(), "idle");
    s->setAnimation(0, "jump", false);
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
        scene.frame(0);
    }
}

TEST_F(SkeletalAnimationTest, UnknownNamesAreLoggedOnceAndStillRecorded) {
    SkeletalAnimation* s = cat("idle");
    s->setAnimation(0, "jupm", false);
    EXPECT_EQ(s->currentAnimation(), "jupm");
    EXPECT_TRUE(s->isComplete());  // no length: nothing to wait for
    s->setAnimation(0, "idle", true);
    s->setAnimation(0, "jupm", false);
    s->setSkin({"hat", "scraf"});
    s->setSkin({"scraf"});
    EXPECT_EQ(s->skin(), std::vector<std::string>{"scraf"});
    EXPECT_EQ(take(), (Lines{
                          "SkeletalAnimation on Cat: skeletons/cat.json has no animation \"jupm\" "
                          "(did you mean \"jump\"?)",
                          "SkeletalAnimation on Cat: skeletons/cat.json has no skin \"scraf\" (did "
                          "you mean \"scarf\"?)",
                      }));
}

TEST_F(SkeletalAnimationTest, UnreadableSkeletonIsReportedOnceAndNamesStillRecorded) {
    content.writeText("skeletons/bad.json",
                      R"({"animations": [{"name": "idle", "duration": "long"}]})");
    SkeletalAnimation* a = cat("idle", "skeletons/bad.json");
    SkeletalAnimation* b = cat("jump", "skeletons/bad.json");
    EXPECT_EQ(a->data(), nullptr);
    EXPECT_EQ(b->currentAnimation(), "jump");
    frames(2);
    EXPECT_EQ(a->animationTime(), 0);
    const Lines logged = take();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("skeletons/bad.json: /animations/0/duration: expected a number"),
              std::string::npos)
        << logged[0];
}

TEST_F(SkeletalAnimationTest, DisabledCursorStandsStillAndTheInitialAnimationIsSetOnce) {
    SkeletalAnimation* s = cat("idle");
    scene.frame(kStep);
    s->setAnimation(0, "jump", false);
    s->setEnabled(false);
    frames(2);
    EXPECT_EQ(s->trackTime(), 0);
    s->setEnabled(true);
    EXPECT_EQ(s->currentAnimation(), "jump");
    scene.frame(kStep);
    EXPECT_FLOAT_EQ(s->trackTime(), 0.25f);
}

}  // namespace
}  // namespace pimpo::test
