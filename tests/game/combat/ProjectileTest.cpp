// Projectiles: placed on a circle round the warrior's aim point and turned at it, shot after their delay
// with a sound by their speed, blocked by the shield (a flinch, a hit sound, a kick, dimming, gravity and the
// end 1 s later), vibrating on every contact but the ground's, never meeting each other.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/Arrow.h"
#include "game/combat/Fruit.h"
#include "tests/game/combat/CombatTestKit.h"
#include "tests/support/VecAsserts.h"

using combatkit::CombatWorld;

namespace {

// A contact with the warrior's shield as the physics step reports it.
engine::Collision ShieldContact(const CombatWorld& c) {
    // Built by hand so a test can call OnCollisionEnter without flying a projectile into the
    // shield. It reads the warrior's body and shield, so the scene must be booted first; only the
    // other node, its collider and the contact point are set.
    engine::Collision hit;
    hit.other = &*c.body()->shield;
    hit.collider = hit.other->GetComponent<engine::Collider>();
    hit.point = hit.other->position();
    return hit;
}

}  // namespace

TEST(Projectile, PlacementPutsItOnACircleRoundTheAimPointTurnedToFlyAtIt) {
    // The angle runs from straight up towards +x, and z is the turn that points the arrow back at
    // the aim point, 90 minus the angle: 30 gives 60, -89 gives 179.
    struct Case {
        float angle, distance, z;
    };
    for (const Case& k : {Case{0.f, 3.f, 90.f}, Case{30.f, 3.f, 60.f}, Case{-30.f, 3.f, 120.f}, Case{60.f, 10.f, 30.f},
                          Case{-89.f, 5.f, 179.f}}) {
        SCOPED_TRACE("angle " + std::to_string(k.angle));
        CombatWorld c;
        c.Boot();
        const engine::Vec3 t = c.aim();
        // The half-second delay holds the arrow where it was placed while position and turn are
        // read.
        Projectile* p = c.ShootArrow(k.angle, k.distance, 8.f, 0.5f);
        // Placement adds 1.5 to the distance asked for: distance 3 at 30 degrees puts it 4.5 away,
        // at an offset of about (2.25, 3.9).
        const float r = k.angle * engine::kDeg2Rad, d = k.distance + 1.5f;
        testsupport::ExpectNear(p->node().position(), t + engine::Vec3(std::sin(r) * d, std::cos(r) * d, 0.f), 1e-4f);
        EXPECT_NEAR(p->AngleZ(), k.z, 1e-3f);
        EXPECT_NEAR(p->node().localEulerAngles().z, k.z, 1e-2f);
        // Just past the delay, so it is flying but has covered only a fraction of the way.
        c.g.Run(0.52);
        const engine::Vec3 v = p->rb->velocity();
        EXPECT_NEAR(glm::length(v), 8.f, 1e-3f);
        testsupport::ExpectNear(glm::normalize(v), glm::normalize(t - p->node().position()), 1e-3f);
    }
}

TEST(Projectile, TheShotWaitsItsDelayAndSoundsByItsSpeed) {
    CombatWorld c;
    c.Boot();
    // 5 and 4.99 sit on either side of the speed at which the sound changes; the fire arrow's 2
    // would count as slow if speed decided its sound.
    Projectile* fast = c.ShootArrow(0.f, 10.f, 5.f, 0.3f);
    c.ShootArrow(20.f, 10.f, 4.99f, 0.3f);
    c.Shoot(ProjectileBuilder::ArrowTemplates()[1], -20.f, 10.f, 2.f, 0.3f, true);
    // Still inside the 0.3 s delay: no movement and no sound, so the sound belongs to the launch
    // and not to the making.
    c.g.Frames(5);
    testsupport::ExpectNear(fast->rb->velocity(), engine::Vec3(0.f), 1e-6f);
    EXPECT_TRUE(c.Sounds().empty());
    c.g.Run(0.3);
    EXPECT_EQ(c.SoundsLike("arrowShootFlyFast"), 1) << "5 is fast";
    EXPECT_EQ(c.SoundsLike("slowArrow"), 1) << "4.99 is slow";
    EXPECT_EQ(c.SoundsLike("fireFast"), 1) << "a fire arrow has its own, whatever its speed";

    const auto spawns = c.Events("spawn");
    ASSERT_EQ(spawns.size(), 3u);
    EXPECT_EQ(spawns[0].fields["kind"], "arrow");
    EXPECT_EQ(spawns[2].fields["kind"], "fireArrow");
    EXPECT_FLOAT_EQ(spawns[1].fields["angle"].get<float>(), 20.f);
    EXPECT_FLOAT_EQ(spawns[1].fields["distance"].get<float>(), 10.f);
    EXPECT_FLOAT_EQ(spawns[1].fields["speed"].get<float>(), 4.99f);
}

TEST(Projectile, ABlockKicksASlowProjectileVerticallyAndFlinchesTheWarriorOnce) {
    // A slow projectile gains 2 in the direction it already moves (4 becomes 6, -4 becomes -6),
    // and 0 counts as upward; 5 and -7 are fast enough to stay as they are.
    struct Case {
        float vy, after;
    };
    for (const Case& k : {Case{4.f, 6.f}, Case{-4.f, -6.f}, Case{0.f, 2.f}, Case{5.f, 5.f}, Case{-7.f, -7.f}}) {
        SCOPED_TRACE("vertical speed " + std::to_string(k.vy));
        CombatWorld c;
        c.Boot();
        // With speed 0 and 40 away it never gets to the shield by itself, so the only contacts are
        // those the test hands over.
        Projectile* p = c.ShootArrow(0.f, 40.f, 0.f);
        // Lets the launch at speed 0 pass first, so that it cannot overwrite the velocity set
        // next.
        c.g.Frames(1);
        p->rb->SetVelocity({1.f, k.vy, 0.f});
        const int haptics = c.Count("haptic");
        p->OnCollisionEnter(ShieldContact(c));
        EXPECT_TRUE(p->IsTouchedByShield());
        EXPECT_FLOAT_EQ(p->rb->velocity().y, k.after);
        EXPECT_TRUE(p->rb->useGravity);
        EXPECT_EQ(c.SoundsLike("arrowHitShield"), 1);
        EXPECT_EQ(c.Count("haptic"), haptics + 1);
        c.g.Frames(1);
        EXPECT_TRUE(c.animator()->IsInState(1, "Hurted")) << "he flinches";

        // A second strike of the same shield: no flinch, no sound, but another vibration and end.
        c.g.Run(0.5);
        // The first flinch must be over, or a second one could not be told from it. Half a second
        // is also short of the removal one second after the block, so p still exists.
        EXPECT_TRUE(c.animator()->IsInState(1, "Empty"));
        p->OnCollisionEnter(ShieldContact(c));
        c.g.Frames(1);
        EXPECT_TRUE(c.animator()->IsInState(1, "Empty"));
        EXPECT_EQ(c.SoundsLike("arrowHitShield"), 1);
        EXPECT_EQ(c.Count("haptic"), haptics + 2);
    }
}

TEST(Projectile, ABlockedProjectileDimsFallsAndGoesOneSecondLater) {
    CombatWorld c;
    c.BootAndPlay();
    c.DragAndHold(0.f);
    Projectile* p = c.ShootArrow(0.f, 3.f, 8.f);
    // The Ref turns false when the projectile is destroyed, which the raw pointer cannot show; p
    // must not be used after the last wait.
    engine::Ref<Projectile> live = p;
    auto* renderer = p->body->GetComponent<engine::MeshRenderer>();
    // Stops on the frame of the block, so the waits below are counted from it: 0.3, 0.6 and 1.1 s.
    for (int i = 0; i < 60 && !p->IsTouchedByShield(); ++i) c.g.Frames(1);
    ASSERT_TRUE(p->IsTouchedByShield());
    EXPECT_EQ(c.HitsOf(p->node().name).front(), "shield");
    EXPECT_TRUE(p->hitFx->activeSelf()) << "the sparks show where it struck";
    EXPECT_FALSE(p->FxParent->activeSelf()) << "the trail is gone";
    c.g.Run(0.3);
    const float alpha = renderer->drawnMaterial()->color.w;
    EXPECT_LT(alpha, 1.f);
    EXPECT_GE(alpha, 0.75f);
    c.g.Run(0.3);
    EXPECT_LT(p->rb->velocity().y, 0.f) << "it falls";
    c.g.Run(0.5);
    EXPECT_FALSE(live) << "removed a second after the block";
}

TEST(Projectile, EveryContactButTheGroundsVibrates) {
    CombatWorld c;
    c.Boot();
    Projectile* p = c.ShootArrow(0.f, 40.f, 0.f);
    p->node().SetPosition({60.f, -28.f, 10.f});  // over no island, just above the haze ground
    // Drops what booting and launching recorded, so the haptic count of 0 below covers the fall
    // alone.
    c.g.world->trace().Clear();
    c.g.Frames(1);
    p->rb->SetVelocity({0.f, -12.f, 0.f});
    c.g.Run(0.5);
    const auto hits = c.HitsOf(p->node().name);
    // Without a hit the loop below would check nothing and still pass.
    ASSERT_FALSE(hits.empty());
    for (const std::string& target : hits) EXPECT_EQ(target, "ground");
    EXPECT_EQ(c.Count("haptic"), 0);
    EXPECT_FALSE(p->IsTouchedByShield()) << "striking something else first only gives it gravity";
    EXPECT_TRUE(p->rb->useGravity);
}

TEST(Projectile, ProjectilesNeverMeetEachOther) {
    CombatWorld c;
    c.BootAndPlay();
    EXPECT_FALSE(c.g.world->GetService<engine::PhysicsWorld>()->GetLayerCollision(ProjectileBuilder::kArrowLayer, ProjectileBuilder::kArrowLayer));
    c.DragAndHold(0.f);
    Projectile* slow = c.ShootArrow(0.f, 3.f, 4.f);
    // It starts 4 units behind and gains 16 a second, so it passes the slow one after about 0.25
    // s, well before the shield. A first hit on anything but the shield would mean the two had
    // met.
    Projectile* fast = c.ShootArrow(0.f, 7.f, 20.f);  // overtakes the slow one on the way
    c.g.Run(1.2);
    EXPECT_EQ(c.HitsOf(slow->node().name).front(), "shield");
    EXPECT_EQ(c.HitsOf(fast->node().name).front(), "shield");
}

TEST(Projectile, AFireArrowBurnsWhereItStrikesOnlyWithSoundOn) {
    for (int audio : {1, 0}) {
        SCOPED_TRACE("Audio " + std::to_string(audio));
        CombatWorld c;
        // Set before Boot, so the scene starts with the setting already in place.
        c.g.prefs().SetInt("Audio", audio);
        c.Boot();
        auto* arrow = static_cast<Arrow*>(c.Shoot(ProjectileBuilder::ArrowTemplates()[1], 0.f, 40.f, 0.f, 0.f, true));
        EXPECT_EQ(arrow->arrowType, ArrowType::Fire);
        c.g.Frames(1);
        arrow->OnCollisionEnter(ShieldContact(c));
        auto* burning = arrow->hitFx->GetComponent<engine::AudioSource>();
        ASSERT_NE(burning, nullptr);
        // The setting switches only the audio source; the effect node that carries it is shown in
        // both cases.
        EXPECT_EQ(burning->enabled(), audio == 1);
        EXPECT_TRUE(arrow->hitFx->activeSelf()) << "its flames show either way";
    }
}

TEST(Projectile, FruitSoundByKindSplashByColourAndSpin) {
    struct Case {
        // The index also decides which class the template builds: the static_cast to Fruit below
        // is unchecked, so only fruit templates belong here.
        int index;  // in ProjectileBuilder::FruitTemplates()
        const char* sound;
        const char* splash;  // "" for none
    };
    for (const Case& k : {Case{0, "watermelonSfx", "fx_green(Clone)"}, Case{1, "tomatoSfx", "fx_red(Clone)"},
                          Case{2, "arrowHitShield", "fx_purple(Clone)"}, Case{3, "arrowHitShield", ""}}) {
        SCOPED_TRACE(ProjectileBuilder::FruitTemplates()[k.index]);
        CombatWorld c;
        c.Boot();
        auto* fruit = static_cast<Fruit*>(c.Shoot(ProjectileBuilder::FruitTemplates()[k.index], 0.f, 40.f, 0.f));
        EXPECT_FALSE(fruit->IsPenetrating());
        const engine::Quat before = fruit->body->localRotation;
        c.g.Frames(3);
        // The dot product of two unit rotations is 1 when they are equal, so any distance from 1
        // means it has turned.
        EXPECT_GT(std::fabs(glm::dot(before, fruit->body->localRotation) - 1.f), 1e-6f) << "it spins";
        fruit->OnCollisionEnter(ShieldContact(c));
        EXPECT_EQ(c.SoundsLike(k.sound), 1);
        EXPECT_FALSE(fruit->body->activeSelf()) << "it bursts";
        engine::Node* texiao = c.g.world->FindIncludingInactive("texiao");
        ASSERT_NE(texiao, nullptr);
        // The models stay hidden because the splash is a copy, hence "(Clone)" in the names
        // expected.
        for (const char* model : {"fx_green", "fx_purple", "fx_red"}) EXPECT_FALSE(texiao->Find(model)->activeSelf());
        engine::Node* splash = *k.splash ? texiao->Find(k.splash) : nullptr;
        if (*k.splash) {
            ASSERT_NE(splash, nullptr);
            EXPECT_TRUE(splash->activeSelf());
            engine::Ref<engine::Node> live = splash;
            c.g.Run(2.5);
            EXPECT_FALSE(live) << "the splash removes itself when its drops are gone";
        } else {
            // The three children are the models themselves; a splash would make a fourth.
            EXPECT_EQ(texiao->childCount(), 3) << "a plain fruit leaves no splash";
        }
    }
}

TEST(Projectile, FruitStopSpinningOnceTheWarriorIsDead) {
    CombatWorld c;
    c.Boot();
    auto* fruit = static_cast<Fruit*>(c.Shoot(ProjectileBuilder::FruitTemplates()[0], 0.f, 40.f, 0.f));
    c.g.Frames(1);
    // Sets the flag directly, without playing a death, so the stop depends on the flag alone.
    c.body()->isDie = true;
    // One frame passes before the reference rotation is taken, so a turn made around the change is
    // not counted.
    c.g.Frames(1);
    const engine::Quat still = fruit->body->localRotation;
    c.g.Frames(5);
    EXPECT_FLOAT_EQ(glm::dot(still, fruit->body->localRotation), 1.f);
}
