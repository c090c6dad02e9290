/*
 * Keeps one live manager per scene and answers two questions for the wheel: how far to turn for a
 * slot, and which goods can still be won. The goods come from joining the unlock table with the
 * outfit or shield record and the stored ownership flag.
 */
#include "game/economy/LuckManage.h"

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/core/G.h"
#include "game/data/Prefs.h"
#include "game/data/StoredKeys.h"

LuckManage* LuckManage::Instance = nullptr;

void LuckManage::Awake() {
    if (Instance && Instance != this) {
        engine::LogWarning("a second LuckManage in '", node().name, "' removes itself");
        world().Destroy(this);
        return;
    }
    Instance = this;
}

void LuckManage::OnDestroy() {
    // A duplicate that removed itself in Awake must not clear the pointer to the live one.
    if (Instance == this) Instance = nullptr;
}

LuckManage* LuckManage::instance() {
    if (Instance) return Instance;
    engine::World* world = engine::World::current();
    if (!world) {
        engine::LogError("LuckManage: no running world to make one in");
        return nullptr;
    }
    return world->CreateNode("LuckManage")->AddComponent<LuckManage>();
}

int LuckManage::RewardNumber(int _num) const {
    const int turns = rotationNum * 360;
    // With 8 turns, _num 3 gives 2880 + 120 = 3000 degrees and _num 1 gives 2880.
    return _num >= 2 && _num <= 6 ? turns + 60 * (_num - 1) : turns;
}

std::vector<std::string> LuckManage::GetLockItemsName(const std::vector<std::string>& types) {
    std::vector<std::string> names;
    const GameData& gd = G::dc.gd;
    for (const std::string& type : types) {
        for (const UnlockGoods& goods : gd.unlockGoodDict) {
            if (goods.type != type || goods.unlockOrder == 0) continue;
            const std::string* icon = nullptr;
            int owned = 0;
            if (type == G::UNLOCK_TYPE_SKIN) {
                if (const Skins* skin = gd.skinDict.Get(goods.typeId)) {
                    icon = &skin->iconName;
                    owned = Prefs::Get(StoredKeys::OutfitOwned, *icon);
                }
            } else if (type == G::UNLOCK_TYPE_SHIELD) {
                if (const Shields* shield = gd.shieldDict.Get(goods.typeId)) {
                    icon = &shield->iconName;
                    owned = Prefs::Get(StoredKeys::ShieldOwned, *icon);
                }
            }
            // A record missing from its table leaves icon null, so such goods are left out, as are
            // those of an unknown type.
            if (icon && owned == 0) names.push_back(type + ":" + *icon);
        }
    }
    return names;
}
