#pragma once
// The lucky draw.

struct LuckyDrawConfig {
    int showInterval = 0;  ///< opens after every level whose number is a multiple of it; 0: never
};
