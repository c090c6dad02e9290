#pragma once
// One price step of the shop's random unlock: `id` is the number of unlocks bought, from 1.

struct UnlockPrice {
    int id = 0;
    int price = 0;  ///< coins
};
