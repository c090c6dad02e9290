#pragma once
// The lucky draw's small manager: the rotation rule of a spin and the list of goods not yet owned. One per
// scene, reached through instance(), which makes one on a scene object of its own when there is none.
#include <string>
#include <vector>

#include "engine/scene/Component.h"

class LuckManage : public engine::Component {
public:
    static LuckManage* Instance;  ///< the live manager, or nullptr
    int luckNum = 0;              ///< carried; nothing depends on it
    int rotationNum = 8;          ///< whole turns of every spin

    /// The live manager; made on a new scene object of the running world when there is none.
    static LuckManage* instance();
    /// Degrees a spin turns to bring slot _num - 1 under the pointer: rotationNum x 360 + 60 x (_num - 1)
    /// for _num 2..6, rotationNum x 360 for anything else (1 included).
    int RewardNumber(int _num) const;
    /// The goods not owned yet and in the unlock sequence ("unlockOrder" not 0), as "type:iconName", for
    /// each of `types` in turn ("skin", "shield"), in the order of the unlock table.
    static std::vector<std::string> GetLockItemsName(const std::vector<std::string>& types);

    void Awake() override;
    void OnDestroy() override;
};
