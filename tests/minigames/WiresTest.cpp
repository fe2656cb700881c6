// Wires and plugs: a wire end dragged with its trail, connected only to the socket of its own
// tag, the plugged picture, the device's clip when its last socket goes, the end at the count;
// and a child plugging in three lamps from the menu's button to the way back.
#include <SDL.h>

#include "minigames/wires/Wire.h"
#include "minigames/wires/plug.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ClipPlayer.h"
#include "platform/media/ParticleSystem.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/Renderer.h"
#include "platform/ui/PointerEventSystem.h"
#include "platform/ui/Raycast.h"
#include "tests/minigames/PaintingFixture.h"

namespace pimpo::test {
namespace {

using nlohmann::json;

const char* const kColours[] = {"Red", "Blue", "Green"};

// endOf("Red") gives "Canvas/Board/RedWire/RedEnd". The end hangs under its wire while the socket
// hangs under the lamp, so the two can be hidden or removed separately.
std::string endOf(const std::string& c) {
    return "Canvas/Board/" + c + "Wire/" + c + "End";
}
std::string socketOf(const std::string& c) {
    return "Canvas/Board/" + c + "Lamp/Socket";
}

class Wires : public PaintingTest {
protected:
    // Where each end and socket is, from a scene of its own.
    void measure() {
        // The drags are aimed before the scene that replays them is opened, so the positions have
        // to come from an earlier run of the same scene.
        open("Wires");
        for (const char* c : kColours) {
            ends[c] = screenOf(endOf(c));
            sockets[c] = screenOf(socketOf(c));
        }
    }
    // The component sits on the trail, which is inactive while no wire is held, and it can still
    // be read then.
    plug& cursor() { return *get<plug>("Canvas/Trail"); }
    int plugSounds() { return get<AudioSource>("Sounds/Plug")->oneShotsStarted(); }
    // Screen positions keyed by colour name. They are empty until measure() has run, and
    // operator[] would then quietly insert a default Vec2 instead of failing.
    std::map<std::string, Vec2> ends, sockets;
};

TEST_F(Wires, OnlyTheSocketOfTheSameTagConnectsAndTheThirdEndsTheScene) {
    measure();
    json events = json::array();
    // Each drag lasts 0.6 s and the starts are a second apart, so the checks at 1.2, 2.2 and 3.2
    // fall between one release and the next press.
    dragAt(events, 0.3, ends["Red"], sockets["Blue"], 0.6);   // wrong socket: ignored
    dragAt(events, 1.3, ends["Red"], sockets["Red"], 0.6);    // first
    dragAt(events, 2.3, ends["Blue"], sockets["Blue"], 0.6);  // second
    dragAt(events, 3.3, ends["Green"], sockets["Green"], 0.6);
    open("Wires", {{"events", events}});

    until(0.6);  // mid-drag: the trail follows the finger in the red wire's colour
    ParticleSystem* trail = get<ParticleSystem>("Canvas/Trail");
    EXPECT_TRUE(find("Canvas/Trail")->activeSelf());
    EXPECT_TRUE(trail->isPlaying());
    EXPECT_EQ(trail->startColor, get<Wire>("Wiring")->part_color[0]);
    until(1.2);
    EXPECT_TRUE(find(socketOf("Blue"))) << "the wrong socket went";
    EXPECT_FALSE(find("Canvas/Trail")->activeSelf()) << "the trail stays after the release";
    // With no wire in hand the name holds a single space, not an empty string.
    EXPECT_EQ(cursor().collider_name, " ");
    // The count is of connections still to make: it starts at 3, and the wrong socket must not
    // lower it.
    EXPECT_EQ(cursor().count, 3);

    until(2.2);
    // The end is only hidden and can still be found, whereas the socket leaves the scene
    // altogether.
    EXPECT_FALSE(find(endOf("Red"))->activeSelf());
    EXPECT_TRUE(find("Canvas/Board/RedWire/Plugged")->activeSelf());
    EXPECT_EQ(find("Canvas/Board/RedWire")->siblingIndex(), 0);
    EXPECT_EQ(scene().find(socketOf("Red")), nullptr);
    EXPECT_TRUE(get<ClipPlayer>("Canvas/Board/RedLamp")->isPlaying());
    EXPECT_EQ(cursor().count, 2);
    // One sound in all, so the earlier touch of the blue socket was silent too.
    EXPECT_EQ(plugSounds(), 1);
    until(3.2);
    EXPECT_EQ(cursor().count, 1);
    EXPECT_FALSE(find("Canvas/Done")->activeSelf()) << "ended before the last wire";
    // The last drag ends at 3.9, which leaves about a second for the end of the scene to show.
    until(5.0);
    EXPECT_EQ(cursor().count, 0);
    EXPECT_EQ(plugSounds(), 3);
    EXPECT_TRUE(find("Canvas/Done")->activeSelf());
}

TEST_F(Wires, ADeviceWithAnotherSocketLeftDoesNotPlayAndABarePointerConnectsNothing) {
    measure();
    json events = json::array();
    dragAt(events, 0.3, ends["Blue"], ends["Blue"] + Vec2{200, 0}, 0.3);  // let go short of it
    // This press begins away from the wires and then moves onto the socket. The finger is down
    // over it, but nothing was picked up, so the count has to stay at 3.
    events.push_back({{"at", 1.0}, {"do", "pointerDown"}, {"x", 640}, {"y", 700}});
    events.push_back(
        {{"at", 1.1}, {"do", "pointerMove"}, {"x", sockets["Blue"].x}, {"y", sockets["Blue"].y}});
    events.push_back({{"at", 1.4}, {"do", "pointerUp"}});
    // The drag starts from the measured place again, so an end let go short of its socket must
    // still be there to grab.
    dragAt(events, 2.0, ends["Blue"], sockets["Blue"], 0.6);
    open("Wires", {{"events", events}});
    // A second socket on the blue lamp: three children, so plugging one does not light it.
    scene().createEntity("SecondSocket", find("Canvas/Board/BlueLamp"));
    until(1.9);
    EXPECT_TRUE(find(socketOf("Blue"))) << "connected without a wire in hand";
    EXPECT_EQ(cursor().count, 3);
    until(3.0);
    EXPECT_EQ(scene().find(socketOf("Blue")), nullptr);
    // The plugged socket is gone but the bulb and SecondSocket remain, so the clip stays still.
    // The count drops from 3 to 2 all the same, because it follows connections and not lit lamps.
    EXPECT_FALSE(get<ClipPlayer>("Canvas/Board/BlueLamp")->isPlaying());
    EXPECT_EQ(cursor().count, 2);
}

TEST_F(Wires, ASecondPickUpReplacesTheHeldEndAndTheRKeyStartsAgain) {
    json events = json::array({{{"at", 1.0}, {"do", "key"}, {"value", "R"}}});
    open("Wires", {{"events", events}});
    Wire& w = *get<Wire>("Wiring");
    // PickUp() is given only a colour index. The end it takes is the one the event system has
    // selected, so the selection must be set first.
    currentPointerEventSystem(scene())->setSelected(find(endOf("Red")));
    w.PickUp(0);
    currentPointerEventSystem(scene())->setSelected(find(endOf("Green")));
    w.PickUp(2);
    w.PickUp(99);  // no such colour: the trail keeps its colour
    // These fields describe one held end and have to change together: after the second pick-up
    // none may still refer to the red one.
    EXPECT_EQ(cursor().collider_name, "green");
    EXPECT_EQ(cursor().object_name, "GreenEnd");
    EXPECT_EQ(cursor().plug_obj.get(), find(endOf("Green")));
    EXPECT_EQ(get<ParticleSystem>("Canvas/Trail")->startColor, w.part_color[2]);
    // The R key at 1.0 loads the scene again while an end is held. w belongs to the scene being
    // replaced and must not be used after this.
    until(1.2);
    EXPECT_EQ(sceneNames(sim->trace()), (std::vector<std::string>{"Wires", "Wires"}));
    EXPECT_FALSE(find("Canvas/Trail")->activeSelf());
}

TEST_F(Wires, ASocketTouchedAfterTheHeldEndWentConnectsNothing) {
    open("Wires");
    currentPointerEventSystem(scene())->setSelected(find(endOf("Red")));
    get<Wire>("Wiring")->PickUp(0);
    scene().destroy(find("Canvas/Board/RedWire"));
    // Removal happens at the end of a frame, so one must pass before the held end is really gone.
    frames(1);
    Entity* socket = find(socketOf("Red"));
    // The contact is handed over directly with the matching tag, which leaves the missing end as
    // the only reason to refuse it.
    cursor().onTriggerEnter(ContactEvent{socket, socket->tag()});
    // Without this frame a socket wrongly marked for removal would still be found, and the check
    // below would pass.
    frames(1);
    EXPECT_TRUE(find(socketOf("Red")));
    EXPECT_EQ(cursor().count, 3);
    EXPECT_EQ(plugSounds(), 0);
}

TEST_F(Wires, MissingReferencesDoNothing) {
    TempContent dir;
    dir.write("build.json", {{"scenes", {"scenes/Bare.json"}}});
    dir.write("scenes/Bare.json", json::parse(R"({"entities": [
        {"name": "EventSystem", "components": [{"type": "PointerEventSystem"}]},
        {"name": "W", "components": [{"type": "Wire"}]},
        {"name": "P", "components": [{"type": "plug", "playEnd": true, "count": 1}]}]})"));
    open("Bare", json::object(), dir.root());
    Wire& w = *get<Wire>("W");
    w.PickUp(0);
    w.Drop();
    frames(2);
    // The count of 3 shows that nothing was created or removed by the calls or by the two frames
    // after them.
    EXPECT_EQ(scene().entityCount(), 3u);
}

TEST_F(Wires, AChildLightsThreeLampsAndGoesBackToTheMenu) {
    measure();
    json events = json::array();
    dragAt(events, 3.0, ends["Green"], sockets["Green"], 0.8);
    dragAt(events, 4.2, ends["Red"], sockets["Red"], 0.8);
    dragAt(events, 5.4, ends["Blue"], sockets["Blue"], 0.8);
    json probes = json::array({probeAt(7.0, "Canvas/Done", "", "active")});
    openFromMenu("Wires", {{"events", events}, {"probes", probes}, {"seconds", 14}});
    // The last drag ends at 6.2, so by now the lamps are lit and the scene has not yet left for
    // the menu.
    until(6.6);
    ASSERT_EQ(scene().info().name, "Wires");

    auto made = OffscreenTarget::create(1280, 720);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<OffscreenTarget>>(made));
    auto& target = *std::get<std::unique_ptr<OffscreenTarget>>(made);
    {
        // The inner block ends the Renderer's life before the target it draws to is read.
        Renderer renderer(target.renderer(), repoContent(), nullptr);
        renderer.draw(scene());
    }
    for (const char* c : kColours) {
        // The bulb lit: warm yellow where the grey glass was.
        const Entity* bulb = find(std::string("Canvas/Board/") + c + "Lamp/Bulb");
        const Vec2 at = *elementScreenCentre(*bulb) + Vec2{0, 15};
        const Rgba p = target.pixel(int(at.x), int(at.y));
        // A grey has nearly equal channels, so it cannot have red above 230 and blue below 150 at
        // once.
        EXPECT_TRUE(p.r > 230 && p.g > 190 && p.b < 150)
            << c << " lamp not lit: " << int(p.r) << "," << int(p.g) << "," << int(p.b);
    }
    // This plays the remaining time and ends in the menu, so the picture had to be taken first.
    const json trace = unshifted(sim->run());
    EXPECT_EQ(probesByKey(trace, 1).at("Canvas/Done .active@7.0"), true);
    EXPECT_EQ(sceneNames(trace), (std::vector<std::string>{"Menu", "Wires", "Loading", "Menu"}));
}

}  // namespace
}  // namespace pimpo::test
