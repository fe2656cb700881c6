#pragma once
// HideAndSeek: kittens hide in hiding places (the children of each `personsParents` entity). Every
// `time` seconds a random kitten peeks out through its own sequence player; a tapped kitten is
// found: the bar grows by one share, `part` sparkles where it was, the skeletal picture on its
// first child fades out over 1 s, and then every kitten of its name leaves every hiding place.
// The scene ends the game through its own bindings (for example when the hiding places are
// empty).
//
// Scene bindings: every kitten's Button -> PersonClick (the kitten is the selected element).
// The bar's share is 1 / the number of kittens in the first hiding place. Seconds are scaled game
// time.
#include <string>
#include <vector>

#include "platform/core/Script.h"

namespace pimpo {

class Image;
class ParticleSystem;

class HideAndSeek : public Script {
public:
    float time = 0;  // interval between peeks; counted down in place
    Ref<ParticleSystem> part;
    std::vector<EntityRef> personsParents;
    Ref<Image> bar;
    float fixtime = 0;    // internal: the configured interval
    EntityRef child;      // internal: the kitten that peeked last
    EntityRef obj;        // internal: the kitten tapped last
    float fillCount = 0;  // internal: the bar's share per kitten found

    void Seek();
    void PersonClick();
    void Complete();
    void disableThisScript();

    static void describe(TypeBuilder<HideAndSeek>& t);

    void start() override;
    void update() override;

private:
    void removeNamed(const std::string& name);

    std::vector<EntityRef> found_;  // kittens fading out: a second tap does not count them again
};

}  // namespace pimpo
