/*
 * Draws from two generators with the same seed in the same order and expects equal values within
 * range.
 */
#include <gtest/gtest.h>

#include "engine/time/Random.h"

using engine::Random;

TEST(Random, SeededDrawsRepeatAndStayInRange) {
    Random a(42), b(42);
    bool sawMin = false, sawMaxMinusOne = false;
    for (int i = 0; i < 2000; ++i) {
        float fa = a.Range(-1.f, 1.f);
        EXPECT_EQ(fa, b.Range(-1.f, 1.f));
        EXPECT_GE(fa, -1.f);
        EXPECT_LE(fa, 1.f);
        int n = a.Range(3, 7);
        EXPECT_EQ(n, b.Range(3, 7));
        EXPECT_GE(n, 3);
        EXPECT_LT(n, 7);
        sawMin |= n == 3;
        // Whole-number ranges leave out the maximum, so 6 is the largest draw from 3 to 7. Equal
        // or reversed bounds give the minimum.
        sawMaxMinusOne |= n == 6;
        float v = a.value();
        EXPECT_EQ(v, b.value());
        EXPECT_TRUE(v >= 0.f && v <= 1.f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(5, 2), 5);
}
