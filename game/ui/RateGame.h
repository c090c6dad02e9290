#pragma once
// The rate prompt, carried by the rate panel; the controller fetches it on its first frame.
#include "engine/scene/Component.h"

class RateGame : public engine::Component {};
