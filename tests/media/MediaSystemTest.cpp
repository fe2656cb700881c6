// The media system's bookkeeping: components that are disabled or removed while it steps, scene
// loads, a scene without the system; and the engine's wiring seen through the simulator.
#include <gtest/gtest.h>

#include "platform/media/AudioSource.h"
#include "platform/media/ClipPlayer.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/RegisterMedia.h"
#include "platform/ui/RegisterUi.h"
#include "tests/media/MediaFixture.h"

namespace pimpo::test {
namespace {

using nlohmann::json;

// Follows which components the media system tracks while they are switched off, destroyed or
// replaced by a scene load, and how they behave with no system at all. The fixture supplies a
// half-second sound and a clip that turns off a child named "Child" at 0.25 s, which is the first
// frame of kStep. Later tests leave the fixture: one builds a bare scene, the other runs a whole
// simulated engine over scene files and reads its probes.
class MediaSystemTest : public MediaTest {
protected:
    MediaSystemTest() {
        content.writeText("sounds/half.wav", silentWav(11025));
        content.write(
            "clips/off.json",
            {{"properties",
              {{{"path", "Child"},
                {"property", "active"},
                {"keys", {{{"time", 0}, {"value", true}}, {{"time", 0.25}, {"value", false}}}}}}}});
    }
};

// Components are tracked while active: three at first, then only the root's player once the clip
// has switched the child off.
TEST_F(MediaSystemTest, ComponentSwitchedOffByAnotherMidStepIsSkippedAndDropped) {
    // The clip runs first and switches off the child whose source and particles come later.
    Entity* root = scene.createEntity("Root");
    // The name must match the path in off.json, or the clip would find nothing to switch off.
    Entity* child = scene.createEntity("Child", root);
    add<ClipPlayer>(root, [](ClipPlayer& p) { p.clip = "clips/off.json"; });
    auto* sound = add<AudioSource>(child, [](AudioSource& s) { s.clip = "sounds/half.wav"; });
    auto* sparks = add<ParticleSystem>(child);
    EXPECT_EQ(media().tracked(), 3u);
    scene.frame(kStep);
    EXPECT_FALSE(child->activeSelf());
    EXPECT_EQ(sound->time(), 0);  // stopped before its turn, not advanced after
    EXPECT_EQ(sparks->particleCount(), 0);
    EXPECT_EQ(media().tracked(), 1u);
    // Removed while tracked: the system lets go of it before the memory does.
    scene.destroy(root);
    // The destruction completes within this frame, after which the count must be zero. The further
    // frames would step anything still listed.
    scene.frame(kStep);
    EXPECT_EQ(media().tracked(), 0u);
    frames(2);
}

// One source comes from the loaded prototype and one is created by hand and kept, which makes two.
// Loading an empty prototype takes away the first and must leave the second tracked.
TEST_F(MediaSystemTest, LoadingNewContentLeavesNothingTrackedFromTheOld) {
    registry.add<AudioSource>();
    Prototype first;
    addProtoComponent<AudioSource>(first, addProtoEntity(first, "Old"))->clip = "sounds/half.wav";
    scene.load(std::move(first), {"First", "", 0});
    Entity* kept = scene.createEntity("Music");
    add<AudioSource>(kept, [](AudioSource& s) {
        s.clip = "sounds/half.wav";
        s.loop = true;
    });
    scene.keepAcrossLoads(kept);
    EXPECT_EQ(media().tracked(), 2u);
    scene.load(Prototype{}, {"Second", "", 1});
    EXPECT_EQ(media().tracked(), 1u);
    // 0.75 s is longer than the half-second sound, so it still plays only because it loops.
    frames(3);
    EXPECT_TRUE(kept->get<AudioSource>()->isPlaying());
}

// Built without the fixture, which would add the media system and a mixer; this context holds
// nothing but a log.
TEST(MediaWithoutSystem, ComponentsStayIdleAndReadNothing) {
    Log log;
    std::vector<std::string> lines;
    log.setEcho(false);
    log.addSink([&](std::string_view l) { lines.emplace_back(l); });
    Scene scene(Context{.log = &log});
    Entity* e = scene.createEntity("E");
    auto* s = static_cast<AudioSource*>(scene.addComponent(*e, typeInfoOf<AudioSource>().create()));
    s->clip = "sounds/none.wav";
    // Neither file exists. An empty log at the end shows that play() did not even try to read
    // them, since a failed read would have been reported.
    s->play();
    auto* p = static_cast<ClipPlayer*>(scene.addComponent(*e, typeInfoOf<ClipPlayer>().create()));
    p->clip = "clips/none.json";
    p->play();
    scene.frame(0.25f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(lines, std::vector<std::string>{});
}

// Goes through scene files and the simulator, so the engine has to set up the mixer and the media
// system by itself.
TEST(MediaInTheEngine, SoundsAndClipsPlayFromTheContentFolderAndVolumeOutlivesLoads) {
    TempContent c;
    c.writeText("sounds/pop.wav", silentWav(2205));  // 0.1 s
    c.write("clips/grow.json",
            {{"duration", 1},
             {"properties",
              {{{"property", "localScale"},
                {"keys",
                 {{{"time", 0}, {"value", {1, 1, 1}}}, {{"time", 1}, {"value", {2, 2, 2}}}}}}}}});
    c.write("build.json", {{"scenes", {"scenes/A.json", "scenes/B.json"}}});
    c.write("scenes/A.json",
            {{"entities",
              {{{"name", "Kitten"},
                {"components",
                 {{{"type", "AudioSource"}, {"clip", "sounds/pop.wav"}, {"volume", 0.5}},
                  {{"type", "ClipPlayer"}, {"clip", "clips/grow.json"}}}}}}}});
    c.write("scenes/B.json",
            {{"entities",
              {{{"name", "Other"},
                {"components", {{{"type", "AudioSource"}, {"clip", "sounds/pop.wav"}}}}}}}});
    // The sound lasts 0.1 s, so it is probed on either side of its end, at 0.05 and 0.15 s. At 0.5
    // s the one-second clip is halfway from scale 1 to 2, giving 1.5.
    auto sim = simulate({{"dt", 0.05},
                         {"seconds", 1},
                         {"probes",
                          {{{"at", 0.05},
                            {"entity", "Kitten"},
                            {"component", "AudioSource"},
                            {"field", "isPlaying"}},
                           {{"at", 0.15},
                            {"entity", "Kitten"},
                            {"component", "AudioSource"},
                            {"field", "isPlaying"}},
                           {{"at", 0.5}, {"entity", "Kitten"}, {"field", "scale"}},
                           {{"at", 0.5},
                            {"entity", "Kitten"},
                            {"component", "AudioSource"},
                            {"field", "effectiveVolume"}}}}},
                        c.root());
    ASSERT_TRUE(sim);
    // Set before the run so that the probes see it: the source's own 0.5 times the master's 0.5
    // gives the effective 0.25.
    sim->engine().audio().setMasterVolume(0.5f);
    const json& trace = sim->run();
    const std::vector<json> probes = eventsOf(trace, "probe");
    ASSERT_EQ(probes.size(), 4u);
    EXPECT_EQ(probes[0]["value"], true);
    EXPECT_EQ(probes[1]["value"], false);
    EXPECT_NEAR(probes[2]["value"][0].get<double>(), 1.5, 1e-4);
    EXPECT_NEAR(probes[3]["value"].get<double>(), 0.25, 1e-6);
    EXPECT_EQ(eventsOf(trace, "log"), std::vector<json>{});

    // The master volume belongs to the engine's mixer and not to a scene. This source sets no
    // volume of its own, so after the load its effective volume equals the master's 0.5.
    sim->engine().loader().loadNow("B");
    auto* other = sim->engine().scene().find("Other")->get<AudioSource>();
    EXPECT_FLOAT_EQ(other->effectiveVolume(), 0.5f);
}

}  // namespace
}  // namespace pimpo::test
