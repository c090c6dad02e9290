#pragma once
// The lucky-draw panel. For now: the spin count and the set-up the controller calls when it opens.
#include "engine/scene/Component.h"
#include "game/economy/TurntableType.h"

class LuckPanel : public engine::Component {
public:
    int luckyNum = 0;  ///< spins granted
    TurntableType type = TurntableType::SmallTurntable;
    int inits = 0;  ///< wheels set up so far

    /// Sets up a wheel.
    void Init(TurntableType _type);
};
