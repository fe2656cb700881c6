/*
 * Adds the menu and its row type, then the two language-dependent types, to the caller's registry.
 */
#include "app/RegisterLanguage.h"

#include "app/AudioChangeByLanguage.h"
#include "app/Language.h"
#include "app/MainMenu.h"
#include "app/MainMenuRow.h"
#include "platform/core/Registry.h"

namespace pimpo {

void registerMenuAndLanguage(Registry& r) {
    r.add<MainMenu>();
    r.add<MenuRow>();
    r.add<Language>();
    r.add<AudioChangeByLanguage>();
}

}  // namespace pimpo
