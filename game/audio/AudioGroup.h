#pragma once
// The sound groups: PlaySfx of a group plays one of its clips, drawn at random each time.
#include <cstdint>

enum class AudioGroup : int32_t { ArrowHitShield = 0, ArrowShootFlyFast = 1, ArrowShootUp = 2, FireArrowShoot = 3 };
