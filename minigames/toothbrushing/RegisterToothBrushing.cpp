/*
 * Hands the registry the three scripts and the two plain records, tooth and randomPos, whose
 * describe() functions list their fields.
 */
#include "minigames/toothbrushing/RegisterToothBrushing.h"

#include "minigames/toothbrushing/Brush.h"
#include "minigames/toothbrushing/Microbe.h"
#include "minigames/toothbrushing/MicrobeMousePos.h"
#include "platform/core/Registry.h"

namespace pimpo {

void registerToothBrushing(Registry& r) {
    r.add<tooth>();
    r.add<Brush>();
    r.add<randomPos>();
    r.add<Microbe>();
    r.add<MicrobeMousePos>();
}

}  // namespace pimpo
