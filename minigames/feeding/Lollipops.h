#pragma once
// Lollipops: a treat that follows the finger, springs back to `initialpos` when let go, and, once
// it touches a trigger area tagged `colliderTag`, stops taking the pointer and hands over to its
// own sequence player (which carries it into the eater's mouth).
//
// Scene bindings on the treat's PointerInput: `drag` -> Drag, `endDrag` -> Drop. Positions are
// anchored positions in canvas units; the spring back takes 0.3 s.
#include <string>

#include "platform/core/Script.h"

namespace pimpo {

class Canvas;
class UiRect;
class AnimationManagerDemo;

class Lollipops : public Script {
public:
    Vec2 initialpos;
    Ref<Canvas> Canvas_Drag;  // the pointer placement's canvas
    Ref<UiRect> rect;         // internal: the treat's own rectangle
    std::string colliderTag;
    Ref<AnimationManagerDemo> amd;  // internal: the treat's own sequence player
    bool setAsFirstSibling = false;
    bool setAsLastSibling = false;

    void Drag();
    void Drop();

    static void describe(TypeBuilder<Lollipops>& t);

    void start() override;
    void onTriggerEnter(const ContactEvent& contact) override;
};

}  // namespace pimpo
