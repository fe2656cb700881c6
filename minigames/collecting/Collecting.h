#pragma once
// Collecting: on the drag canvas of the fruit-collecting game. It picks the goal fruit at random
// and shows it on every `allFruits` picture; once `timeAfterActive` has run out and the child has
// moved the basket (`Play`, set by Basket), the label `txt` counts `txtCount` seconds down (3, 2,
// 1), then disappears and the Routine `Inst` drops a fruit every `instantTime` seconds until the
// bar `fill` is at 0.95. Every third fruit is the goal fruit; the others carry a random picture of
// `allSprites` and are right only when that picture is the goal's glow form (its file name with
// `addGlowName` added before ".png").
//
// Sprites are content paths ("sprites/fruit_apple.png"); a sprite's name is its file name without
// the folder and ".png". Positions are anchored x in canvas units; times seconds of scaled time.
// `fruit` is a Template entity kept in the scene; the Routine writes its sprite, tag and x before
// each copy, as the copies start from it.
#include <string>
#include <vector>

#include "platform/core/Script.h"

namespace pimpo {

class Text;
class AudioSource;
class Image;

class Collecting : public Script {
public:
    bool once = true;   // internal: the Routine has not started yet
    bool Play = false;  // internal: the basket has been moved
    Ref<Text> txt;      // the countdown label (with a ClipPlayer on its entity)
    float timeAfterActive = 0;
    float txtCount = 0;  // seconds of countdown; 1 is added at the start
    bool enableAudio = false;
    Ref<AudioSource> audioTimer;
    std::vector<std::string> neededSprites;  // the possible goal fruits
    std::vector<Ref<Image>> allFruits;       // pictures showing the goal
    std::vector<std::string> allSprites;     // pictures of falling fruits
    float instantTime = 0;
    std::string fruitTag;
    std::string addGlowName;
    int x = 0;     // internal: goal index in neededSprites
    int a = 0;     // internal: last index picked from allSprites
    int smth = 0;  // internal: fruits dropped
    EntityRef fruit;
    Ref<Image> fill;  // the bar that stops the dropping
    float minusX = 0;
    float plusX = 0;
    float rand = 0;  // internal: last drawn x

    static void describe(TypeBuilder<Collecting>& t);

    void start() override;
    void update() override;

private:
    Routine Inst();
};

// "sprites/catching/fruit_apple_glow.png" -> "fruit_apple_glow".
std::string spriteName(const std::string& path);

}  // namespace pimpo
