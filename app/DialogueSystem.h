#pragma once
// DialogueSystem: typewriter text. When created it takes the text of the label on its own entity
// and empties it; from its first frame the Routine `Dialogue` types it back, one character every
// `time` / (number of characters) seconds, the first at once. Characters are whole UTF-8 code
// points, so Russian text types letter by letter. Seconds of scaled game time.
#include <string>
#include <vector>

#include "platform/core/Script.h"

namespace pimpo {

class Text;

class DialogueSystem : public Script {
public:
    Ref<Text> txt;                    // internal: the own label
    std::vector<std::string> letter;  // internal: the characters to type
    float time = 0;                   // total typing time
    float everyChar = 0;              // internal: seconds per character

    // Starts the typing Routine; runs before the first frame.
    void Dialogue();

    static void describe(TypeBuilder<DialogueSystem>& t);

private:
    void awake() override;
    void start() override;
    Routine typing();
};

}  // namespace pimpo
