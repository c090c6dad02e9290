#pragma once
// Component-wise comparison of vectors in tests.
#include <gtest/gtest.h>

#include "engine/math/Math.h"

namespace testsupport {

inline void ExpectNear(const engine::Vec3& a, const engine::Vec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace testsupport
