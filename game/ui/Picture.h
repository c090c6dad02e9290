#pragma once
// An image element of a screen: the interface toolkit's image under the game's own name. `color` (with
// alpha as the opacity) and the fill amount are what the controller and the screens change.
#include "engine/ui/Image.h"

class Picture : public engine::ui::Image {};
