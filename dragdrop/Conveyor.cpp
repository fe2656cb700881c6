/*
 * Keeps a reference to the last matching item that touched the trigger area and lets separate
 * operations act on it. The operations share state: the child number set by
 * PlayTriggeredObjectSiblingAnimation also decides which child ChangeSprite repaints, so that call
 * normally comes first. The checklist works independently of the item, through its own running
 * index.
 */
#include "dragdrop/Conveyor.h"

#include "platform/core/Scene.h"
#include "platform/media/ClipPlayer.h"
#include "platform/ui/Image.h"
#include "sequencing/AnimationPro.h"

namespace pimpo {

void Conveyor::describe(TypeBuilder<Conveyor>& t) {
    t.name("Conveyor")
        .field("triggerName", &Conveyor::triggerName)
        .field("checkChild", &Conveyor::checkChild)
        .field("changeSprite", &Conveyor::changeSprite)
        .internal("sibling", &Conveyor::sibling)
        .internal("obj", &Conveyor::obj)
        .internal("e", &Conveyor::e)
        .operation("PlayTriggeredObjectAnimation", &Conveyor::PlayTriggeredObjectAnimation)
        .operation("PlayTriggeredObjectSiblingAnimation",
                   &Conveyor::PlayTriggeredObjectSiblingAnimation)
        .operation("TriggeredObjectCallByName", &Conveyor::TriggeredObjectCallByName)
        .operation("ChangeSprite", &Conveyor::ChangeSprite)
        .operation("DestroyCheckChild", &Conveyor::DestroyCheckChild);
}

void Conveyor::onTriggerStay(const ContactEvent& contact) {
    // A contact with another tag leaves the earlier item in place; with several matching items
    // inside, the last one reported wins.
    if (contact.other != nullptr && contact.otherTag == triggerName) obj = EntityRef(contact.other);
}

void Conveyor::PlayTriggeredObjectAnimation() {
    const Entity* item = obj.get();
    if (ClipPlayer* clip = item ? item->get<ClipPlayer>() : nullptr) clip->play();
}

void Conveyor::PlayTriggeredObjectSiblingAnimation(int sib) {
    // Stored before the item is looked up, so the choice holds for later ChangeSprite calls even
    // when there is no item yet.
    sibling = sib;
    const Entity* item = obj.get();
    const Entity* child = item ? item->child(sibling) : nullptr;
    if (ClipPlayer* clip = child ? child->get<ClipPlayer>() : nullptr) {
        clip->stop();
        clip->play();
    }
}

void Conveyor::TriggeredObjectCallByName(std::string indexName) {
    const Entity* item = obj.get();
    if (AnimationPro* pro = item ? item->get<AnimationPro>() : nullptr)
        pro->CallByName(std::move(indexName));
}

void Conveyor::ChangeSprite(int indexx) {
    const Entity* item = obj.get();
    const Entity* child = item ? item->child(sibling) : nullptr;
    Image* image = child ? child->get<Image>() : nullptr;
    if (image == nullptr) return;
    // The loop does not stop at a match, so among records with the same index the last one decides
    // the picture.
    for (const ChangeSpriteByIndex& record : changeSprite) {
        if (record.index == indexx) image->sprite = record.sprite;
    }
}

void Conveyor::DestroyCheckChild() {
    // The negative test must precede the cast, which would turn -1 into a huge unsigned value.
    if (e < 0 || size_t(e) >= checkChild.size()) return;
    if (Entity* entry = checkChild[size_t(e)].get()) scene().destroy(entry);
    // Advances even if the entry was already gone, so each call uses up one list slot.
    ++e;
}

}  // namespace pimpo
