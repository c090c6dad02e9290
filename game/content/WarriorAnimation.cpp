/*
 * Makes the warrior's animations in code and wires them into one animator controller. Pose
 * functions describe the whole body at one moment, Key writes such a pose into a clip as keys on
 * every rig part, and Clip and Sweep string poses together. Make then adds the parameters, the
 * states with their clips and the transitions, whose names must agree with each other. Controller
 * runs Make once and shares the result.
 */
#include "game/content/WarriorAnimation.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/render/Primitives.h"
#include "game/content/WarriorRig.h"
#include "game/core/G.h"

namespace {

using engine::AnimationClip;
using engine::Quat;
using engine::Vec3;
using engine::Vec4;

// [SECTION] poses: where every part of the rig is at one moment

struct Pose {
    // The defaults are the rest pose, so a pose function sets only what differs from it. Angles
    // are in degrees; negative x is his left and positive z is ahead of him.
    Vec3 hips = rig::kHips;
    Vec3 hipsAngles{0.f};
    Vec3 legL{0.f}, legR{0.f};  // angles
    Vec3 torso{0.f};
    Vec3 head{0.f};
    Vec3 handL = rig::kHandL, handR = rig::kHandR;  // torso space
    float shieldTurn = 0.f;                         // the pivot about z
    Vec3 mountAt = rig::kShieldRestAt, mountAngles = rig::kShieldRestAngles;
};

// The shortest turn taking unit vector a to unit vector b.
Quat FromTo(Vec3 a, Vec3 b) {
    // Normalising (1 + cos, axis * sin) gives the half-angle quaternion without any trigonometry.
    // From (0, -1, 0) to (1, 0, 0), d is 0 and the cross product is (0, 0, 1), which makes 90
    // degrees about z.
    const float d = glm::dot(a, b);
    // For opposite vectors both 1 + d and the cross product vanish, and normalising would divide
    // by zero. The x axis serves for the half turn because KeyArm's start vector, straight down,
    // is perpendicular to it; other start vectors may need another axis.
    if (d < -0.9999f) return engine::AngleAxis(180.f, {1.f, 0.f, 0.f});
    const Vec3 axis = glm::cross(a, b);
    return glm::normalize(Quat(1.f + d, axis.x, axis.y, axis.z));
}

// The arm hangs from its shoulder towards the hand and stretches to reach it.
void KeyArm(AnimationClip& c, const char* path, float time, Vec3 shoulder, Vec3 hand) {
    const Vec3 d = hand - shoulder;
    const float length = glm::length(d);
    // With the hand on the shoulder there is no direction to divide out, so the arm keeps its
    // unturned position and shrinks to almost nothing.
    const Quat turn = length > 1e-4f ? FromTo({0.f, -1.f, 0.f}, d / length) : engine::IdentityQuat();
    c.AddRotationKey(path, time, turn).AddScaleKey(path, time, {1.f, length / rig::kArmLength, 1.f});
}

// A part at rest gets a key too, so a clip made from poses has a value for every part listed here.
// A new field in Pose needs its own key here or it has no effect.
void Key(AnimationClip& c, float time, const Pose& p) {
    c.AddPositionKey(rig::kHipsPath, time, p.hips)
        .AddEulerKey(rig::kHipsPath, time, p.hipsAngles)
        .AddEulerKey(rig::kLegLPath, time, p.legL)
        .AddEulerKey(rig::kLegRPath, time, p.legR)
        .AddEulerKey(rig::kTorsoPath, time, p.torso)
        .AddEulerKey(rig::kHeadPath, time, p.head)
        .AddPositionKey(rig::kHandLPath, time, p.handL)
        .AddPositionKey(rig::kHandRPath, time, p.handR)
        .AddEulerKey(rig::kShieldArmPath, time, {0.f, 0.f, p.shieldTurn})
        .AddPositionKey(rig::kMountPath, time, p.mountAt)
        .AddEulerKey(rig::kMountPath, time, p.mountAngles);
    // The arms follow from the hand positions, so poses never set them. They are worked out at key
    // times only; between widely spaced keys an arm may part a little from its hand.
    KeyArm(c, rig::kArmLPath, time, rig::kShoulderL, p.handL);
    KeyArm(c, rig::kArmRPath, time, rig::kShoulderR, p.handR);
}

// The shield raised on the sweep at `theta` degrees from straight up (negative: his left). The left hand
// holds it on his left and over his head, the right hand on his right and over his head: both hold it up.
Pose Guard(float theta) {
    Pose p;
    // A positive turn about z carries up towards -x, his left, while a positive theta means his
    // right, hence the sign.
    p.shieldTurn = -theta;
    p.mountAt = {0.f, rig::kShieldRadius, 0.f};
    // 90 degrees about x points the shield's face outward from the pivot; the tilt leans it
    // further, towards his back.
    p.mountAngles = {-(90.f + rig::kShieldTilt), 0.f, 0.f};
    // Repeats the chain of pivot, turn and mount, so that points fixed on the shield come out in
    // the space of the hand positions. If that chain changes in the rig, it must change here too,
    // or the hands miss the shield.
    const engine::Mat4 shield = engine::PartTransform(rig::kShieldArm) *
                                engine::PartTransform(Vec3(0.f), {0.f, 0.f, p.shieldTurn}) *
                                engine::PartTransform(p.mountAt, p.mountAngles);
    const Vec3 gripL = Vec3(shield * Vec4(-0.2f, 0.f, -0.09f, 1.f));
    const Vec3 gripR = Vec3(shield * Vec4(0.2f, 0.f, -0.09f, 1.f));
    // Each hand lets go gradually on the far side. The left holds fully up to theta 30, is halfway
    // at 40 and is back at rest from 50; the right does the same at -30, -40 and -50. Around the
    // top both weights are 1.
    const float left = std::clamp((50.f - theta) / 20.f, 0.f, 1.f);
    const float right = std::clamp((theta + 50.f) / 20.f, 0.f, 1.f);
    p.handL = engine::Lerp(rig::kHandL, gripL, left);
    p.handR = engine::Lerp(rig::kHandR, gripR, right);
    p.head = {-theta * 0.05f - 6.f, 0.f, -theta * 0.12f};  // he looks towards his shield
    return p;
}

// The same pose on his other side (the shield stays in its place: it is let go when he dies).
Pose Mirror(const Pose& p) {
    // Reflecting across x = 0 negates x in positions, but for angles it reverses the turns about y
    // and z and keeps the one about x. A fall with hips at x -0.42 rolled by 84 becomes 0.42 and
    // -84.
    auto flip = [](Vec3 v) { return Vec3(-v.x, v.y, v.z); };
    auto flipAngles = [](Vec3 a) { return Vec3(a.x, -a.y, -a.z); };
    Pose m = p;
    m.hips = flip(p.hips);
    m.hipsAngles = flipAngles(p.hipsAngles);
    // Limbs also change sides: each takes the reflected values of its opposite. Without the swap
    // the left hand would end up on the right of the body.
    m.legL = flipAngles(p.legR);
    m.legR = flipAngles(p.legL);
    m.torso = flipAngles(p.torso);
    m.head = flipAngles(p.head);
    m.handL = flip(p.handR);
    m.handR = flip(p.handL);
    m.mountAt = rig::kShieldRestAt;
    m.mountAngles = rig::kShieldRestAngles;
    return m;
}

Pose Breathe() {
    Pose p;
    p.hips.y -= 0.012f;
    p.head = {3.f, 0.f, 0.f};
    p.handL.y += 0.01f;
    p.handR.y += 0.01f;
    return p;
}

// A `side` of 1 swings the left leg 38 degrees back and the right one forward; -1 exchanges them.
Pose Stride(float side) {
    Pose p;
    p.hips.y += 0.04f;
    p.torso = {8.f, side * 4.f, 0.f};
    p.legL = {side * 38.f, 0.f, 0.f};
    p.legR = {-side * 38.f, 0.f, 0.f};
    p.handL = rig::kHandL + Vec3(0.f, 0.06f, -side * 0.2f);
    p.handR = rig::kHandR + Vec3(0.f, 0.06f, side * 0.2f);
    return p;
}

// Hit from his right, he falls to his left: round his hips onto his side.
Pose FallenLeft() {
    Pose p;
    p.hips = {-0.42f, 0.24f, 0.f};
    p.hipsAngles = {0.f, 0.f, 84.f};
    p.legL = {6.f, 0.f, 4.f};
    p.legR = {-8.f, 0.f, -6.f};
    p.head = {10.f, 0.f, 14.f};
    p.handL = {-0.55f, 0.1f, 0.12f};
    p.handR = {0.5f, 0.25f, -0.1f};
    return p;
}

// A `side` of 1 tips him to his left, -1 to his right and 0 straight back.
Pose Stagger(float side) {
    Pose p;
    p.hipsAngles = {-6.f, 0.f, side * 12.f};
    p.head = {-18.f, 0.f, side * 10.f};
    p.handL = rig::kHandL + Vec3(-0.12f, 0.2f, -0.05f);
    p.handR = rig::kHandR + Vec3(0.12f, 0.2f, -0.05f);
    return p;
}

// Only the sideways lean follows `side`; the left leg is the one brought forward either way, so
// the other knee needs Mirror.
Pose Kneel(float side) {
    Pose p;
    p.hips = {0.f, 0.36f, 0.05f};
    p.hipsAngles = {14.f, 0.f, side * 6.f};
    p.legL = {-80.f, 0.f, 0.f};
    p.legR = {-20.f, 0.f, 0.f};
    p.torso = {12.f, 0.f, 0.f};
    p.head = {22.f, 0.f, 0.f};
    p.handL = {-0.32f, -0.2f, 0.2f};
    p.handR = {0.32f, -0.2f, 0.2f};
    return p;
}

// Hit from above, he falls back, towards the camera.
Pose FallenBack(bool armsUp) {
    Pose p;
    p.hips = {0.f, 0.24f, -0.42f};
    p.hipsAngles = {-84.f, 0.f, 0.f};
    p.legL = {-10.f, 0.f, -6.f};
    p.legR = {4.f, 0.f, 8.f};
    p.head = {-20.f, 0.f, 0.f};
    p.handL = armsUp ? Vec3(-0.45f, 0.55f, 0.1f) : Vec3(-0.55f, 0.05f, 0.05f);
    p.handR = armsUp ? Vec3(0.45f, 0.55f, 0.1f) : Vec3(0.55f, 0.05f, 0.05f);
    return p;
}

Pose Windup() {
    // At 70 degrees the left hand's weight is already 0 and the right hand is on its grip, so only
    // the left is placed anew below. The head turns against the torso to keep his face nearly
    // ahead.
    Pose p = Guard(70.f);
    p.torso = {0.f, 28.f, 0.f};
    p.head = {-4.f, -24.f, 0.f};
    p.handL = rig::kHandL + Vec3(0.05f, 0.15f, 0.2f);
    return p;
}

Pose Release() {
    // Guard supplies the shield's place here; both hands are overwritten, since at -15 degrees it
    // would leave them on the grips.
    Pose p = Guard(-15.f);
    p.torso = {6.f, -26.f, 0.f};
    p.head = {0.f, 20.f, 0.f};
    p.handR = {0.05f, 0.25f, 0.55f};
    p.handL = rig::kHandL + Vec3(0.f, 0.08f, -0.15f);
    return p;
}

Pose EmptyHanded() {
    Pose p = Breathe();
    p.handR = rig::kHandR + Vec3(-0.05f, 0.05f, 0.1f);
    return p;
}

// [SECTION] clips

using ClipPtr = std::shared_ptr<AnimationClip>;

// Key times are in seconds, from 0 up to `length`. A single key, as in the Defend clips, makes a
// still pose.
ClipPtr Clip(const char* name, float length, std::initializer_list<std::pair<float, Pose>> keys) {
    auto clip = std::make_shared<AnimationClip>(name, length);
    for (const auto& [time, pose] : keys) Key(*clip, time, pose);
    return clip;
}

// The sweep: a key every 15 degrees, so that the turn follows t evenly.
ClipPtr Sweep() {
    // A length of 1 makes the time in seconds equal to the fraction t. The close keys also keep
    // the hands near the shield's arc, where a few distant keys would let them cut across it.
    auto clip = std::make_shared<AnimationClip>("180", 1.f);
    constexpr int kSteps = 12;
    for (int k = 0; k <= kSteps; ++k) {
        const float t = static_cast<float>(k) / kSteps;
        Key(*clip, t, Guard(WarriorAnimation::CoveredAngle(t)));
    }
    return clip;
}

ClipPtr Flinch() {
    // Keys the head directly instead of through Key, so the clip holds no values for other parts
    // and can lie over whatever the body is doing.
    auto clip = std::make_shared<AnimationClip>("Hurted", 0.35f);
    clip->AddEulerKey(rig::kHeadPath, 0.f, {0.f, 0.f, 0.f})
        .AddEulerKey(rig::kHeadPath, 0.07f, {-16.f, 0.f, 4.f})
        .AddEulerKey(rig::kHeadPath, 0.35f, {0.f, 0.f, 0.f});
    return clip;
}

std::shared_ptr<engine::AnimatorController> Make() {
    using engine::ConditionMode;
    auto c = std::make_shared<engine::AnimatorController>();
    // These starting values describe a warrior at rest; no condition on them alone leads out of
    // Idle.
    c->AddInt(G::ANIMATION_DIRECTION, G::DIRECTION_DO_NOTHING);
    c->AddBool(G::ANIMATION_IDLE, true);
    for (const char* trigger :
         {G::ANIMATION_CLICK, G::ANIMATION_RUN, G::ANIMATION_RUN_FINISH, G::ANIMATION_THROW_SHILED, G::ANIMATION_YUBEI,
          G::ANIMATION_DIUDUN, G::ANIMATION_DIUDUNDAIJI, G::ANIMATION_DAIJI})
        c->AddTrigger(trigger);
    // Each name with 1 or 2 appended is both a trigger and, further down, the state it leads to.
    // The death states' names must therefore match these constants plus the number exactly.
    const char* deaths[] = {G::ANIMATION_LEFT_DIE, G::ANIMATION_RIGHT_DIE, G::ANIMATION_BEHIND_DIE};
    for (const char* death : deaths)
        for (int n = 1; n <= 2; ++n) c->AddTrigger(death + std::to_string(n));

    const int base = c->AddLayer("Base");
    const Pose rest;
    // Starts and ends on the same pose, so that repeating it shows no jump; Run and the two
    // waiting stands do the same.
    c->AddState(base, "Idle", Clip("idle", 2.f, {{0.f, rest}, {1.f, Breathe()}, {2.f, rest}}));
    c->AddState(base, "Defend", Clip("defend", 0.5f, {{0.f, Guard(0.f)}}));
    c->AddState(base, "DefendLeft", Clip("defendLeft", 0.5f, {{0.f, Guard(-45.f)}}));
    c->AddState(base, "DefendRight", Clip("defendRight", 0.5f, {{0.f, Guard(45.f)}}));
    c->AddState(base, "180", Sweep(), 0.f, false);  // speed 0: it stays where the controller puts it
    c->AddState(base, "Run", Clip("run", 0.5f, {{0.f, Stride(1.f)}, {0.25f, Stride(-1.f)}, {0.5f, Stride(1.f)}}));
    c->AddState(base, "RunFinish", Clip("runFinish", 0.3f, {{0.f, Stride(1.f)}, {0.3f, rest}}), 1.f, false);
    c->AddState(base, "Yubei", Clip("yubei", 0.3f, {{0.f, rest}, {0.3f, Windup()}}), 1.f, false);
    // Begins on the pose that ends Yubei, so the throw carries on from the wind-up.
    c->AddState(base, "Diudun", Clip("diudun", 0.35f, {{0.f, Windup()}, {0.35f, Release()}}), 1.f, false);
    c->AddState(base, "DiuDunDaiJi",
                Clip("diuDunDaiJi", 2.f, {{0.f, EmptyHanded()}, {1.f, rest}, {2.f, EmptyHanded()}}));
    c->AddState(base, "DaiJi", Clip("daiji", 2.f, {{0.f, rest}, {1.f, Breathe()}, {2.f, rest}}));
    // Both falls to the left end on left1, and both to the right on its mirror image; the two
    // backward falls differ in their arms.
    const Pose left1 = FallenLeft(), back1 = FallenBack(false), back2 = FallenBack(true);
    c->AddState(base, "LeftDie1", Clip("leftDie1", 0.7f, {{0.f, rest}, {0.15f, Stagger(1.f)}, {0.7f, left1}}), 1.f,
                false);
    c->AddState(base, "LeftDie2",
                Clip("leftDie2", 1.2f, {{0.f, rest}, {0.25f, Stagger(-1.f)}, {0.6f, Kneel(1.f)}, {1.2f, left1}}), 1.f,
                false);
    c->AddState(base, "RightDie1",
                Clip("rightDie1", 0.7f, {{0.f, rest}, {0.15f, Mirror(Stagger(1.f))}, {0.7f, Mirror(left1)}}), 1.f,
                false);
    c->AddState(base, "RightDie2",
                Clip("rightDie2", 1.2f,
                     {{0.f, rest}, {0.25f, Mirror(Stagger(-1.f))}, {0.6f, Mirror(Kneel(1.f))}, {1.2f, Mirror(left1)}}),
                1.f, false);
    c->AddState(base, "BehindDie1", Clip("behindDie1", 0.8f, {{0.f, rest}, {0.2f, Stagger(0.f)}, {0.8f, back1}}), 1.f,
                false);
    c->AddState(base, "BehindDie2", Clip("behindDie2", 1.3f, {{0.f, rest}, {0.6f, Kneel(0.f)}, {1.3f, back2}}), 1.f,
                false);

    // Raising and lowering the shield.
    c->AddTransition(base, "Idle", "Defend").IfTrigger(G::ANIMATION_CLICK).IfBool(G::ANIMATION_IDLE, false).Blend(0.1f);
    for (const char* from : {"Idle", "Defend"}) {
        // No transition joins the two sides directly: the direction has to pass through up or
        // nothing before the shield changes sides.
        c->AddTransition(base, from, "DefendLeft")
            .IfInt(G::ANIMATION_DIRECTION, ConditionMode::Equals, G::DIRECTION_LEFT)
            .Blend(0.1f);
        c->AddTransition(base, from, "DefendRight")
            .IfInt(G::ANIMATION_DIRECTION, ConditionMode::Equals, G::DIRECTION_RIGHT)
            .Blend(0.1f);
    }
    for (const char* from : {"DefendLeft", "DefendRight"}) {
        c->AddTransition(base, from, "Defend")
            .IfInt(G::ANIMATION_DIRECTION, ConditionMode::Equals, G::DIRECTION_UP)
            .Blend(0.1f);
        c->AddTransition(base, from, "Idle")
            .IfInt(G::ANIMATION_DIRECTION, ConditionMode::Equals, G::DIRECTION_DO_NOTHING)
            .Blend(0.15f);
    }
    // No transition leads into "180", so it has to be entered by name; this is its way back to
    // rest.
    for (const char* from : {"Defend", "180"})
        c->AddTransition(base, from, "Idle").IfBool(G::ANIMATION_IDLE, true).Blend(0.15f);
    // The run, the throw and the stand.
    c->AddAnyStateTransition(base, "Run").IfTrigger(G::ANIMATION_RUN).Blend(0.15f);
    c->AddTransition(base, "Run", "RunFinish").IfTrigger(G::ANIMATION_RUN_FINISH).Blend(0.1f);
    // Exit time 1 lets the whole 0.3 second clip play before the blend, with no trigger needed.
    c->AddTransition(base, "RunFinish", "Idle").ExitTime(1.f).Blend(0.2f);
    c->AddAnyStateTransition(base, "Yubei").IfTrigger(G::ANIMATION_YUBEI).Blend(0.1f);
    c->AddAnyStateTransition(base, "Diudun").IfTrigger(G::ANIMATION_DIUDUN).Blend(0.05f);
    // A second trigger for the same throw state, with the same blend.
    c->AddAnyStateTransition(base, "Diudun").IfTrigger(G::ANIMATION_THROW_SHILED).Blend(0.05f);
    c->AddAnyStateTransition(base, "DiuDunDaiJi").IfTrigger(G::ANIMATION_DIUDUNDAIJI).Blend(0.15f);
    c->AddAnyStateTransition(base, "DaiJi").IfTrigger(G::ANIMATION_DAIJI).Blend(0.2f);
    for (const char* death : deaths)
        for (int n = 1; n <= 2; ++n) {
            const std::string name = death + std::to_string(n);
            c->AddAnyStateTransition(base, name).IfTrigger(name).Blend(0.05f);
        }

    // A layer of its own lets the flinch play without leaving the base layer's state. Nothing here
    // leads into the flinch, so it is started by name, and it returns to the clipless Empty when
    // it ends.
    const int hurt = c->AddLayer("Hurt");
    c->AddState(hurt, "Empty", nullptr);
    c->AddState(hurt, G::ANIMATION_HURTED, Flinch(), 1.f, false);
    c->AddTransition(hurt, G::ANIMATION_HURTED, "Empty").ExitTime(1.f).Blend(0.05f);
    return c;
}

}  // namespace

engine::ControllerRef WarriorAnimation::Controller() {
    // Built on the first call and kept for the rest of the program; every caller gets the same
    // controller, so a change made through one reference shows in all.
    static const engine::ControllerRef controller = Make();
    return controller;
}
