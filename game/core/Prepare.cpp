#include "game/core/Prepare.h"

bool Prepare::isLoadAd = false;
