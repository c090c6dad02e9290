#include "game/throw/DotCloud.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Node.h"

namespace {
constexpr float kStill = 0.f;
constexpr float kLifetime = 1000.f;  // seconds: the dots stay until the effect is cleared
// A length that is a whole number of spacings but for float error (0.45 / 0.15) keeps its last dot.
constexpr float kCountSlack = 1e-4f;
}  // namespace

void DotCloud::AddSegment(engine::Vec3 a, engine::Vec3 b, float spacing, std::vector<engine::Vec3>& dots) {
    const engine::Vec3 d = b - a;
    const float length = glm::length(d);
    if (!(spacing > 0.f) || !(length > 0.f)) return;
    const int n = static_cast<int>(length / spacing + kCountSlack);
    const engine::Vec3 along = d / length;
    for (int i = 0; i < n; ++i) dots.push_back(a + along * (static_cast<float>(i) * spacing));
}

// Emitted, read, placed and written back: the effect's own particle set is replaced, the earlier dots with it.
void DotCloud::Show(engine::ParticleSystem& effect, const std::vector<engine::Vec3>& dots, engine::Vec4 color,
                    float size, std::vector<engine::Particle>& buffer) {
    effect.main.startSpeed = kStill;
    effect.main.startLifetime = kLifetime;
    const int n = static_cast<int>(dots.size());
    effect.main.maxParticles = n;
    effect.Clear();
    effect.Emit(n);
    effect.GetParticles(buffer);
    const bool local =
        !effect.worldSpace();  // the dots are world points: an effect in its node's space takes them there
    for (int i = 0; i < n && i < static_cast<int>(buffer.size()); ++i) {
        engine::Particle& p = buffer[static_cast<size_t>(i)];
        const engine::Vec3 at = dots[static_cast<size_t>(i)];
        p.position = local ? effect.node().InverseTransformPoint(at) : at;
        p.velocity = engine::Vec3(0.f);
        p.color = p.startColor = color;
        p.size = p.startSize = size;
    }
    effect.SetParticles(buffer, n);
}
