// Stand-in for the coin flight until the flying coins are built: the vibration and the credit, without
// coins on screen (the HUD's trial control and the lucky draw call it).
#include "game/audio/Haptics.h"
#include "game/core/GameManager.h"

void GameManager::FlyCoins(int amount, int count, engine::Vec3 startPos) {
    (void)count;
    (void)startPos;
    Haptics::Feedback(0.5f);
    AddMoney(amount);
}
