/*
 * Keeps the trail's entity at the pointer and turns a matching contact into a connection.
 * Wire::PickUp() fills collider_name, object_name and plug_obj, and onTriggerEnter() checks them
 * before it changes anything. A connection then swaps the wire's pictures, removes the socket,
 * resets the names through Wire::Drop() and lowers the count.
 */
#include "minigames/wires/plug.h"

#include "app/MainCanvas.h"
#include "minigames/wires/Wire.h"
#include "platform/core/InputState.h"
#include "platform/core/Scene.h"
#include "platform/media/ClipPlayer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerPlacement.h"

namespace pimpo {

void plug::describe(TypeBuilder<plug>& t) {
    t.name("plug")
        .field("Canvas_Drag", &plug::Canvas_Drag)
        .field("playEnd", &plug::playEnd)
        .field("mainCanvas", &plug::mainCanvas)
        .internal("collider_name", &plug::collider_name)
        .internal("object_name", &plug::object_name)
        .internal("plug_obj", &plug::plug_obj)
        .field("cw", &plug::cw)
        .field("count", &plug::count)
        .field("events", &plug::events);
}

void plug::update() {
    const Canvas* canvas = Canvas_Drag.get();
    if (canvas == nullptr || context().input == nullptr) return;
    entity().setWorldPosition(pointerPlacement(*canvas, context().input->pointerPosition, 0));
}

void plug::onTriggerEnter(const ContactEvent& e) {
    Entity* socket = e.other;
    // The held end carries the accepted tag itself, so its name is what tells it apart from a
    // socket.
    if (socket == nullptr || socket->name() == object_name) return;
    if (e.otherTag != collider_name) return;
    // The held end gone since the pick-up: no wire goes in, so nothing is connected or counted.
    const Entity* end = plug_obj.get();
    Entity* wire = end ? end->parent() : nullptr;
    if (wire == nullptr) return;
    if (Entity* loose = wire->child(0)) loose->setActive(false);
    if (Entity* plugged = wire->child(1)) plugged->setActive(true);
    events.invoke();
    wire->setAsFirstSibling();
    // Removal waits for the frame's end: the socket still counts among its device's children.
    Entity* device = socket->parent();
    // This socket plus the device's picture makes 2, so no other socket is left; 3 would mean that
    // one remains.
    const bool lastSocket = device && device->childCount() == 2;
    scene().destroy(socket);
    if (lastSocket) {
        if (ClipPlayer* clip = device->get<ClipPlayer>()) clip->play();
    }
    // Blanks the names at once, so a further contact in the same drag is rejected and not counted.
    if (Wire* w = cw.get()) w->Drop();
    --count;
    if (count <= 0 && playEnd) {
        if (MainCanvas* m = mainCanvas.get()) m->endScene();
    }
}

}  // namespace pimpo
