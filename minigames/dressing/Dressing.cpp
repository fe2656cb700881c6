/*
 * Keeps one chosen item name per tray and rebuilds the character's skin from the whole list
 * whenever an item is picked. ScrollName has to run before AnimState, because the stored tray name
 * decides which entry the pick replaces. ChooseScroll only switches which tray is visible and
 * leaves that name alone, while arrow acts on the trays that are active in the hierarchy.
 */
#include "minigames/dressing/Dressing.h"

#include "platform/core/Scene.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/SkeletalAnimation.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiRect.h"

namespace pimpo {

namespace {
constexpr float kScrollSeconds = 0.3f;
constexpr const char* kNewSkin = "my new skin";
constexpr const char* kHatTray = "Hat";
constexpr const char* kBow = "cap_bant";

bool wornWithBow(const std::string& hat) {
    return hat == "cap_diver" || hat == "cap_hero";
}
}  // namespace

void Dressing::describe(TypeBuilder<Dressing>& t) {
    t.name("Dressing")
        .internal("parentName", &Dressing::parentName)
        .field("scrols", &Dressing::scrols)
        .internal("scrolsNames", &Dressing::scrolsNames)
        .field("skeletal", &Dressing::skeletal)
        .field("part", &Dressing::part)
        .internal("lastname", &Dressing::lastname)
        .operation("ScrollName", &Dressing::ScrollName)
        .operation("ChooseScroll", &Dressing::ChooseScroll)
        .operation("AnimState", &Dressing::AnimState)
        .operation("arrow", &Dressing::arrow);
}

void Dressing::start() {
    scrolsNames.assign(scrols.size(), std::string());
}

void Dressing::ScrollName(std::string namee) {
    parentName = std::move(namee);
}

// An entity that is not in the list hides all the trays.
void Dressing::ChooseScroll(EntityRef obj) {
    for (const EntityRef& tray : scrols) {
        if (Entity* e = tray.get()) e->setActive(tray == obj);
    }
}

void Dressing::arrow(float force) {
    for (const EntityRef& tray : scrols) {
        const Entity* e = tray.get();
        if (e == nullptr || !e->activeInHierarchy() || e->childCount() == 0) continue;
        UiRect* content = e->child(0)->get<UiRect>();
        if (content == nullptr) continue;
        const Vec2 at = content->anchoredPosition();
        moveAnchored(Ref<UiRect>(content), {at.x, at.y + force}, kScrollSeconds);
    }
}

void Dressing::AnimState(std::string name) {
    if (ParticleSystem* p = part.get()) p->play();
    // Keeps the earlier choices and makes index i valid for each tray below, whatever length the
    // list had before.
    scrolsNames.resize(scrols.size());
    std::vector<std::string> parts;
    for (size_t i = 0; i < scrols.size(); ++i) {
        const Entity* tray = scrols[i].get();
        if (tray && tray->name() == parentName) scrolsNames[i] = name;
        if (!scrolsNames[i].empty()) parts.push_back(scrolsNames[i]);
    }
    // Picking "cap_hero" in the "Hat" tray adds the bow here and stores the cap in lastname. A
    // later pick from another tray fails this test, and the bow then comes from the lastname test
    // below.
    if (wornWithBow(name)) parts.emplace_back(kBow);
    if (parentName == kHatTray) {
        lastname = name;
    } else if (wornWithBow(lastname) || lastname.empty()) {
        parts.emplace_back(kBow);
    }
    // The skin is assembled from the data and the pose is rebuilt from the setup pose with the
    // running animation on every draw, so the new clothes show at once.
    if (SkeletalAnimation* s = skeletal.get()) s->setSkin(kNewSkin, parts);
}

}  // namespace pimpo
