#pragma once
// plug: on the wiring scene's trail entity (with a trigger area), the plug cursor. It follows the
// pointer every frame through `Canvas_Drag`; when a trigger area tagged like the held wire end
// (`collider_name`) enters its own, the wire is connected: its loose picture (the wire's child 0)
// gives way to the plugged one (child 1), `events` run, the wire goes behind its siblings, the
// socket goes, its device (the socket's parent) plays its clip when the socket was its last one
// besides the device's picture, the wire is dropped and `count` goes down; at 0 or below, with
// `playEnd`, the scene controller's endScene runs (again on every later connection).
#include <string>

#include "platform/core/EventList.h"
#include "platform/core/Script.h"

namespace pimpo {

class Canvas;
class MainCanvas;
class Wire;

class plug : public Script {
public:
    Ref<Canvas> Canvas_Drag;
    bool playEnd = false;
    Ref<MainCanvas> mainCanvas;
    std::string collider_name;  // internal: the held end's tag, the accepted socket tag
    std::string object_name;    // internal: the held end's name
    EntityRef plug_obj;         // internal: the held end
    Ref<Wire> cw;
    int count = 0;  // connections still to make
    EventList events;

    static void describe(TypeBuilder<plug>& t);

    void update() override;
    void onTriggerEnter(const ContactEvent& e) override;
};

}  // namespace pimpo
