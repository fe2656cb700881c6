/*
 * Applies the chosen language by polling: update reads the language keys on every frame, so
 * nothing has to tell this Script that the choice changed. start looks up the Text once, and
 * ChangeSprite is there for the event lists to call with a picture.
 */
#include "app/Language.h"

#include <array>

#include "app/LanguageCheck.h"
#include "app/LanguageKeys.h"
#include "platform/core/Scene.h"
#include "platform/io/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace pimpo {

void Language::describe(TypeBuilder<Language>& t) {
    t.name("Language")
        .field("English", &Language::English)
        .field("englishEvent", &Language::englishEvent)
        .field("Russian", &Language::Russian)
        .field("russianEvent", &Language::russianEvent)
        .field("Spain", &Language::Spain)
        .field("spainEvent", &Language::spainEvent)
        .field("Italian", &Language::Italian)
        .field("italianEvent", &Language::italianEvent)
        .field("Deutsch", &Language::Deutsch)
        .field("deutschEvent", &Language::deutschEvent)
        .internal("txt", &Language::txt)
        .operation("ChangeSprite", &Language::ChangeSprite)
        .contentCheck(&checkLanguageLists);
}

void Language::start() {
    txt = Ref<Text>(entity().get<Text>());
}

void Language::update() {
    const SettingsStore* settings = context().settings;
    if (settings == nullptr) return;
    // Both arrays follow the order of keys::languages, since one index picks from both: 1 gives
    // Russian and russianEvent. A new language needs the same position in each.
    const std::array<const std::string*, 5> texts{&English, &Russian, &Spain, &Italian, &Deutsch};
    const std::array<EventList*, 5> events{&englishEvent, &russianEvent, &spainEvent, &italianEvent,
                                           &deutschEvent};
    // Every key at 1, in turn: the text and the list are applied again on every frame.
    forEachChosenLanguage(*settings, [&](size_t language) {
        if (Text* t = txt.get()) t->text = *texts[language];
        // Fires even without a Text, so an entity that only swaps pictures works too. Whatever is
        // bound must bear being repeated each frame, as setting the same sprite does.
        events[language]->invoke();
    });
}

void Language::ChangeSprite(std::string sprite) {
    if (Image* image = entity().get<Image>()) image->sprite = std::move(sprite);
}

}  // namespace pimpo
