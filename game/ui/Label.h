#pragma once
// A text element of a screen: the interface toolkit's label under the game's own name, so that screens and
// the controller can name it without the engine's namespace. What the player reads is `text`, drawn while
// its node is active under the scene's "Canvas".
#include "engine/ui/Label.h"

class Label : public engine::ui::Label {};
