#pragma once
// AnimationPro: an interface element the child drags, which plays one of its `someAnimation`
// entries when something happens to it: a contact with a trigger area tagged like a triggered
// entry's `name`, CallByName, a container reaching a child count, or a start request. Steps are
// played by the StepExecutor on the selected entry's list.
//
// Dragging: the scene binds PointerDown, Drag and Drop to the element's PointerInput lists
// (pointerDown, drag, endDrag). The element then follows the pointer 100 canvas units above the
// finger and springs back to `initialpos` (anchored position, canvas units) when released.
#include <string>
#include <vector>

#include "platform/core/Script.h"
#include "sequencing/StepExecutor.h"
#include "sequencing/someAnimation.h"

namespace pimpo {

class Canvas;

class AnimationPro : public Script, public StepState {
public:
    bool defaultInitialPos = false;  // take initialpos from the element before its first frame
    Vec2 initialpos;                 // home anchored position
    bool draggable = false;          // editor grouping only
    Ref<Canvas> Canvas_Drag;         // the canvas the pointer is placed on while dragging
    bool useDragParent = false;      // move under dragParent while dragged
    EntityRef dragParent;
    std::vector<pimpo::someAnimation> someAnimation;

    EntityRef defaultParent;  // internal: the parent before the first frame
    bool drag_check = false;  // internal: dragging armed by PointerDown, disarmed by a contact
    int mainIndex = 0;        // internal: the selected entry
    EntityRef coll;           // internal: the latest touching entity (or its replacement)

    // Requests every triggered entry named `indexName` (its playOnStart is set).
    void CallByName(std::string indexName);
    // Pointer bindings: arm dragging; follow the pointer; spring back home in 0.1 s.
    void PointerDown();
    void Drag();
    void Drop();
    // The step executor's callbacks, on the selected entry's list.
    void Complete();
    void frameWait();
    void Skeletal();

    static void describe(TypeBuilder<AnimationPro>& t);

    // Frame-loop hooks.
    void start() override;
    void update() override;
    void onTriggerEnter(const ContactEvent& contact) override;

private:
    pimpo::someAnimation* selected();
    void switchInput(bool enabled);
};

}  // namespace pimpo
