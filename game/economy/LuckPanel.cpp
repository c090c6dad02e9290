#include "game/economy/LuckPanel.h"

void LuckPanel::Init(TurntableType _type) {
    type = _type;
    ++inits;
}
