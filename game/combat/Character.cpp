#include "game/combat/Character.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/core/G.h"
#include "game/data/Prefs.h"
#include "game/data/StoredKeys.h"

void Character::ExchangeShield() {
    engine::Node* mount = shieldContainer ? shieldContainer.get() : node().Find("Juese/dunPos");
    if (!mount) return;
    const Shields* record = G::dc.gd.shieldDict.Get(Prefs::Get(StoredKeys::ShieldIndex) + 1);
    const std::string path = "Shields/Models/" + (record ? record->name : std::string("1"));
    if (!world().templates().Has(path)) return;
    for (auto& child : mount->children()) child->SetActive(false);
    shield = world().Instantiate(path, mount);
}
