/*
 * On start, exempts its own node from destruction by scene loads.
 */
#include "game/core/Game.h"

#include "engine/scene/Node.h"

void Game::Start() { node().DontDestroyOnLoad(); }
