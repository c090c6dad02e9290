#pragma once
// What a shop tile shows of its item.
#include <cstdint>

enum class ItemStatus : int32_t {
    Picked = 0,  ///< owned and worn
    Got = 1,     ///< owned
    Locked = 2,
};
