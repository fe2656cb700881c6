#pragma once
// Language: makes its entity follow the chosen language. Every frame it shows the chosen
// language's string in the entity's Text (when it has one) and fires that language's EventList,
// so a choice made in the menu shows on the next frame. Pictures follow through the EventLists,
// bound to ChangeSprite with each language's sprite.
//
// The language is the key among "EN", "RU", "SP", "IT", "DE" that is 1. With none at 1 nothing is
// shown or fired; with several, each is applied in that order and the last one's text stays.
#include <string>

#include "platform/core/EventList.h"
#include "platform/core/Script.h"

namespace pimpo {

class Text;

class Language : public Script {
public:
    std::string English;
    EventList englishEvent;
    std::string Russian;
    EventList russianEvent;
    std::string Spain;
    EventList spainEvent;
    std::string Italian;
    EventList italianEvent;
    std::string Deutsch;
    EventList deutschEvent;
    Ref<Text> txt;  // internal: the Text of the same entity, found before the first frame

    // The sprite (content-relative path) of the Image on this entity.
    void ChangeSprite(std::string sprite);

    static void describe(TypeBuilder<Language>& t);

private:
    void start() override;
    void update() override;
};

}  // namespace pimpo
