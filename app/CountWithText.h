#pragma once
// CountWithText: a countdown in a text label ("3", "2", "1"), with a tick sound once a second and
// `endEvent` at the end. It runs only while `play` is set. With `count` N the label shows N down to
// 1 ("1" for about 0.9 s); the first tick sounds 0.2 s after the start, then once a second;
// `endEvent` fires once, about N seconds after the start, and the Script then leaves its entity.
// While counting it keeps the clip player on the label's entity playing. Seconds of scaled game
// time.
#include "platform/core/EventList.h"
#include "platform/core/Script.h"

namespace pimpo {

class Text;
class AudioSource;

class CountWithText : public Script {
public:
    bool play = false;
    Ref<Text> txt;
    float count = 0;  // seconds to count down from; the running count
    bool enableAudio = false;
    Ref<AudioSource> audio;  // the tick
    EventList endEvent;
    bool once = true;  // internal: the end fires only once
    float au = 0;      // internal: seconds until the next tick

    static void describe(TypeBuilder<CountWithText>& t);

private:
    void start() override;
    void update() override;
    bool told_ = false;
};

}  // namespace pimpo
