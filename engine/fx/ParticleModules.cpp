/*
 * Turns particle settings into values for single particles: colour and size multipliers at a point
 * of a life, and a place and direction for a birth. The gradient and the curve share one key
 * lookup and differ only in the value they give without keys and in how two values are mixed.
 * Shape sampling draws from the caller's generator, so the same generator state and settings give
 * the same births.
 */
#include "engine/fx/ParticleModules.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
template <class Key, class Value, class Mix>
Value EvaluateKeys(const PoolVector<Key>& keys, float t, Value fallback, Value Key::*field, Mix mix) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return keys.front().*field;
    if (t >= keys.back().time) return keys.back().*field;
    // With sorted keys the two returns above leave t strictly inside the range, so both neighbours
    // exist. Keys at 0, 0.5 and 1 with t = 0.75 mix the last two half and half.
    auto after = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Key& k) { return x < k.time; });
    const Key& a = *(after - 1);
    const Key& b = *after;
    float span = b.time - a.time;
    return mix(a.*field, b.*field, span > 0.f ? (t - a.time) / span : 0.f);
}
}  // namespace

Vec4 ColorGradient::Evaluate(float t) const {
    return EvaluateKeys(keys, t, Vec4(1.f), &Key::color,
                        [](const Vec4& a, const Vec4& b, float f) { return a + (b - a) * f; });
}

float FloatCurve::Evaluate(float t) const {
    return EvaluateKeys(keys, t, 1.f, &Key::value, [](float a, float b, float f) { return Lerp(a, b, f); });
}

void ParticleShape::Sample(ParticleRandom& rng, Vec3& position, Vec3& direction) const {
    if (!enabled) {
        position = Vec3(0.f);
        direction = Forward();
        return;
    }
    switch (type) {
        case ParticleShapeType::Sphere: {
            direction = rng.OnUnitSphere();
            // The cube root spreads births evenly through the volume.
            float r = emitFromShell ? radius : radius * std::cbrt(rng.Value());
            position = direction * r;
            return;
        }
        case ParticleShapeType::Cone: {
            const float halfAngle = std::clamp(angle, 0.f, 90.f) * kDeg2Rad;
            const float phi = rng.Range(0.f, 6.2831853f);
            float tilt;
            if (radius > 1e-5f) {
                // Births on the disc; the further out, the wider they lean.
                const float along = std::sqrt(rng.Value());
                position = Vec3(std::cos(phi), std::sin(phi), 0.f) * (radius * along);
                tilt = halfAngle * along;
            } else {
                // A point source: directions spread evenly over the cone's cap.
                position = Vec3(0.f);
                // An even draw of the cosine between cos(halfAngle) and 1 gives equal areas of the
                // cap equal chances: at 90 degrees a draw of 0.5 leans 60 degrees.
                tilt = std::acos(1.f - rng.Value() * (1.f - std::cos(halfAngle)));
            }
            direction = Vec3(std::sin(tilt) * std::cos(phi), std::sin(tilt) * std::sin(phi), std::cos(tilt));
            return;
        }
        case ParticleShapeType::Box: {
            position = Vec3(rng.Range(-0.5f, 0.5f) * boxSize.x, rng.Range(-0.5f, 0.5f) * boxSize.y,
                            rng.Range(-0.5f, 0.5f) * boxSize.z);
            direction = Forward();
            return;
        }
    }
}

}  // namespace engine
