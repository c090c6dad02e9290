#pragma once
// The game's sound effects, made in code (scene data, like the models): short and dry, each normalised to
// the level it has in the mix. Every function makes a new clip; GameSounds makes each once and keeps it.
#include "engine/audio/AudioClip.h"

class SoundEffects {
public:
    using Clip = engine::AudioClipPtr;
    SoundEffects() = delete;

    /// Interface clicks: the button tap, picking an item, a tab, a clock tick.
    static Clip Tap();
    static Clip Pick();
    static Clip Tab();
    static Clip Ticking();
    /// A bright metallic clang; `variation` 0..7 changes pitch and timbre.
    static Clip ArrowHitShield(int variation);
    /// A dull thud: a projectile reaches the body.
    static Clip ArrowHitMan();
    /// A whoosh rising in pitch, faster for higher `variation` (0..2).
    static Clip ArrowShootFlyFast(int variation);
    /// A bowstring twang and an upward whoosh (`variation` 0..1).
    static Clip ArrowShootUp(int variation);
    /// A lazy, low whoosh: a slow projectile.
    static Clip SlowArrow();
    /// A fire arrow's launch: whoosh, roar and crackle (`variation` 0..1).
    static Clip FireFast(int variation);
    /// A fire's crackle that loops without a seam (the burning sound of a fire arrow's hit).
    static Clip Burning();
    /// Soft squishes of fruit on the shield.
    static Clip TomatoSfx();
    static Clip WatermelonSfx();
    /// An enemy falls to the thrown shield: a punchy bonk.
    static Clip HitEnemy();
    /// Footsteps of the run to the next platform.
    static Clip Run();
    /// The loading screen's take-off: a big rising whoosh.
    static Clip FlyAway();
    /// A firework: boom and crackle (`variation` 0..2; the last one whistles up first).
    static Clip Firework(int variation);

    // [SECTION] feedback: the throw, the squad's fall, the panels (FeedbackSounds keeps them)
    /// The shield leaves the hand: a bright whoosh with a metallic ring.
    static Clip ShieldThrow();
    /// The spinning shield in flight: a whirr that loops without a seam.
    static Clip ShieldSpin();
    /// The shield flies off past the squad: a falling, fading whoosh.
    static Clip ShieldAway();
    /// The shield strikes a squad member: a heavy wooden knock (`variation` 0..2 changes its pitch).
    static Clip ImpactKnock(int variation);
    /// A struck squad member lands on his back: a dull thump with a mid body and a rustle.
    static Clip BodyFall();
    /// Squad members running off: a light patter of several feet.
    static Clip SquadRun();
    /// The warrior's feet on the bridge, in step with the run sound: hollow wooden steps.
    static Clip WarriorSteps();
    /// The camera cuts back: a quick airy swish.
    static Clip CameraSwish();
    /// A badge pops onto a panel: a short rising pop.
    static Clip BadgePop();
    /// A coin lands on the counter: a small bright clink (`variation` 0..2, each a little higher).
    static Clip CoinClink(int variation);
    /// A second of the revive countdown: a soft wooden tick.
    static Clip CountdownTick();
};
