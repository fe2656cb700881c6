/*
 * Takes a label's text apart in awake and lets a Routine put it back piece by piece. awake has to
 * run before Dialogue, which starts typing only when there is a label and at least one character.
 */
#include "app/DialogueSystem.h"

#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

namespace pimpo {

namespace {

// UTF-8 code points; a stray continuation byte stays with the character before it.
std::vector<std::string> characters(const std::string& s) {
    std::vector<std::string> out;
    for (unsigned char c : s) {
        // Bytes of the form 10xxxxxx continue a character, so the pair D0 9F becomes one entry,
        // not two.
        if ((c & 0xC0) == 0x80 && !out.empty())
            out.back() += char(c);
        else
            out.emplace_back(1, char(c));
    }
    return out;
}

}  // namespace

void DialogueSystem::describe(TypeBuilder<DialogueSystem>& t) {
    t.name("DialogueSystem")
        .internal("txt", &DialogueSystem::txt)
        .internal("letter", &DialogueSystem::letter)
        .field("time", &DialogueSystem::time)
        .internal("everyChar", &DialogueSystem::everyChar)
        .operation("Dialogue", &DialogueSystem::Dialogue);
}

void DialogueSystem::awake() {
    Text* label = entity().get<Text>();
    txt = Ref<Text>(label);
    if (label == nullptr) {
        debugLog("DialogueSystem on \"" + entity().path() + "\" has no label");
        return;
    }
    letter = characters(label->text);
    // The test avoids dividing by zero for an empty label. A time of 2 with 10 characters gives
    // 0.2 s each.
    everyChar = letter.empty() ? 0 : time / float(letter.size());
    label->text.clear();
}

void DialogueSystem::start() {
    Dialogue();
}

void DialogueSystem::Dialogue() {
    if (txt && !letter.empty()) startRoutine(typing());
}

Routine DialogueSystem::typing() {
    for (size_t i = 0; i < letter.size(); ++i) {
        // Looked up again after each wait, since the label may have gone meanwhile; the Routine
        // then runs on without writing.
        if (Text* label = txt.get()) label->text += letter[i];
        co_await seconds(everyChar);
    }
}

}  // namespace pimpo
