#pragma once
// DragTriggerScrollBar: operations the scene binds to a tray's buttons and EventLists: an arrow
// that pushes the tray content up or down, picture changes of groups of images, and showing a
// list of entities. A missing reference makes that one change do nothing.
#include <string>
#include <vector>

#include "dragdrop/changesprite.h"
#include "platform/core/Script.h"

namespace pimpo {

class Image;

class DragTriggerScrollBar : public Script {
public:
    EntityRef sliding;        // the tray; its first child is the content the arrow moves
    EntityRef scrollBar;      // carried for the scenes; no operation reads it
    bool onlyOneObj = false;  // carried for the scenes; no operation reads it
    std::vector<EntityRef> activeObjects;
    std::vector<changesprite> change;
    Ref<Image> onlyImg;
    bool playImagAnimation = false;  // ChangeOnlyImgSprite restarts onlyImg's ClipPlayer

    // Moves the content by `force` canvas units along y (positive up) over 0.3 s, from wherever
    // it stands at the press, so presses during a move add up.
    void arrow(float force);
    // Activates every entity of activeObjects, in order.
    void Active();
    // Applies every record of `change` whose index is `count`, in list order.
    void ChangeSprite(int count);
    // Shows `sprite` (a content-relative path) on onlyImg.
    void ChangeOnlyImgSprite(std::string sprite);

    static void describe(TypeBuilder<DragTriggerScrollBar>& t);
};

}  // namespace pimpo
