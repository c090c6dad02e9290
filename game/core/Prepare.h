#pragma once
// The start-up scene's component. For now its once-per-process flag: the controller asks the
// advertisement bridge to load advertisements once and sets it.
#include "engine/scene/Component.h"

class Prepare : public engine::Component {
public:
    static bool isLoadAd;
};
