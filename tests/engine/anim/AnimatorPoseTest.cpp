// What the animator writes to the model: sampled clips, layers, cross-fades,
// frozen animators, events, and parts that are missing or rebuilt.
#include <string>
#include <vector>

#include "AnimTestKit.h"

using namespace animtest;

namespace {
/// The shield swing: x from 0 to 10 and a quarter turn about y over two seconds.
std::shared_ptr<AnimationClip> Swing() {
    // The turn is keyed on the same path as the slide, so one clip drives position and rotation
    // together and a test can check both at one time.
    auto clip = SlideX("swing", "body/arm_R/shield", 0.f, 10.f, 2.f);
    clip->AddEulerKey("body/arm_R/shield", 0.f, {0.f, 0.f, 0.f})
        .AddEulerKey("body/arm_R/shield", 2.f, {0.f, 90.f, 0.f});
    return clip;
}

// Sets a trigger from inside a frame's Update, where game code would do it, and does so once only.
// The target has to be assigned before the first frame.
struct Setter : Component {
    Animator* target = nullptr;
    bool set = false;
    void Update() override {
        if (!set) target->SetTrigger("Go");
        set = true;
    }
};
}  // namespace

using Poses = ModelFixture;

TEST_F(Poses, PlayAtANormalizedTimeLandsOnThatPose) {
    int base = controller->AddLayer("Base");
    controller->AddState(base, "Idle", nullptr);
    // The state does not loop, so a normalized time of 1 stays at the end pose and does not wrap
    // round to the start.
    controller->AddState(base, "180", Swing(), 0.f, false);  // scrubbed by hand: speed 0
    Animator* a = Animate();
    struct Case {
        float t, x, degrees;
    };
    for (Case k : {Case{0.5f, 5.f, 45.f}, Case{0.f, 0.f, 0.f}, Case{0.25f, 2.5f, 22.5f}, Case{1.f, 10.f, 90.f}}) {
        a->Play("180", 0, k.t);
        // Two frames are run so that a state which moved on by itself would miss the asked time.
        // For 0.25 the clip stands at 0.5 of its 2 seconds, giving x 2.5 and 22.5 degrees.
        Run(2);
        EXPECT_NEAR(ShieldX(), k.x, 1e-4f) << "t " << k.t;
        EXPECT_NEAR(AngleBetween(m.shield->localRotation, QuatFromEuler({0.f, k.degrees, 0.f})), 0.f, 0.05f)
            << "t " << k.t;
        EXPECT_FLOAT_EQ(a->currentNormalizedTime(0), k.t);
    }
}

TEST_F(Poses, ASpeedOfZeroOrADisabledAnimatorHoldsThePoseAndTheState) {
    // Each case pairs a way to stop the animator with the way to start it again, so both go
    // through the same checks.
    struct Case {
        const char* name;
        void (*freeze)(Animator&);
        void (*thaw)(Animator&);
    };
    const Case cases[] = {
        {"speed 0", [](Animator& a) { a.speed = 0.f; }, [](Animator& a) { a.speed = 1.f; }},
        {"disabled", [](Animator& a) { a.SetEnabled(false); }, [](Animator& a) { a.SetEnabled(true); }},
    };
    for (const Case& k : cases) {
        auto c = std::make_shared<AnimatorController>();
        c->AddTrigger("Go");
        int base = c->AddLayer("Base");
        c->AddState(base, "Slide", SlideX("slide", "body/arm_R/shield", 0.f, 10.f), 1.f, true);
        c->AddState(base, "Other", HoldX("other", "body/arm_R/shield", -5.f));
        c->AddTransition(base, "Slide", "Other").IfTrigger("Go");
        // Models of earlier cases stay in the world and keep running, so each case gets its own
        // model and controller.
        Model model = MakeModel(w, k.name);
        Animator* a = Animate(model.root, c);
        // Three frames of 0.1 seconds take the one-second slide to x 3, the value that has to
        // survive the freeze.
        Run(3);
        k.freeze(*a);
        a->SetTrigger("Go");
        // Five frames would carry a running slide on to x 8, and the trigger set just before would
        // have moved it to Other.
        Run(5);
        EXPECT_NEAR(model.shield->localPosition.x, 3.f, 1e-4f) << k.name;
        EXPECT_NEAR(a->currentNormalizedTime(0), 0.3f, 1e-4f) << k.name;
        EXPECT_TRUE(a->IsInState(0, "Slide")) << k.name << ": no transition while frozen";
        k.thaw(*a);
        Run(1);
        EXPECT_TRUE(a->IsInState(0, "Other")) << k.name << ": the waiting trigger fires once thawed";
    }
}

TEST_F(Poses, AHigherLayerOverridesOnlyThePartsItsClipTouchesByItsWeight) {
    // The base clip keys both the arm and the shield while the upper clip keys the shield alone,
    // so the arm shows whether a layer touches more than its clip does.
    auto idle = HoldX("idle", "body/arm_R", 1.f);
    idle->AddPositionKey("body/arm_R/shield", 0.f, {2.f, 0.f, 0.f});
    int base = controller->AddLayer("Base");
    int hurt = controller->AddLayer("Hurt");
    controller->AddState(base, "Idle", idle);
    controller->AddState(hurt, "None", nullptr).AddState(hurt, "Hurted", HoldX("hurted", "body/arm_R/shield", 8.f));
    Animator* a = Animate();
    Run(1);
    EXPECT_FLOAT_EQ(ShieldX(), 2.f) << "an empty state on the upper layer shows the base through";

    a->Play("Hurted", 1);
    Run(1);
    EXPECT_FLOAT_EQ(ShieldX(), 8.f);
    EXPECT_FLOAT_EQ(m.arm->localPosition.x, 1.f) << "the arm is not in the upper clip";
    // A quarter of the upper layer is laid over the base: 2 + (8 - 2) * 0.25 = 3.5.
    a->SetLayerWeight(1, 0.25f);
    Run(1);
    EXPECT_FLOAT_EQ(ShieldX(), 3.5f);
    EXPECT_FLOAT_EQ(m.arm->localPosition.x, 1.f);
    a->SetLayerWeight(0, 0.f);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(0), 1.f) << "the base layer always counts fully";
}

TEST_F(Poses, ACrossFadeBlendsPositionsLinearlyAndRotationsAlongTheShortArc) {
    controller->AddTrigger("Go");
    int base = controller->AddLayer("Base");
    auto from = HoldX("from", "body/arm_R/shield", 0.f);
    auto to = HoldX("to", "body/arm_R/shield", 4.f);
    // Only the target clip keys a rotation, so the fade turns the shield from its rest rotation to
    // 90 degrees.
    to->AddEulerKey("body/arm_R/shield", 0.f, {0.f, 90.f, 0.f});
    controller->AddState(base, "From", from).AddState(base, "To", to);
    controller->AddTransition(base, "From", "To").IfTrigger("Go").Blend(1.f);
    Animator* a = Animate();
    a->SetTrigger("Go");
    // The frame that takes the transition shows the fade at 0, so the source's pose is still seen
    // unmixed.
    Run(1);
    EXPECT_TRUE(a->IsInTransition(0));
    EXPECT_EQ(a->nextStateName(0), "To");
    EXPECT_TRUE(a->IsInState(0, "From")) << "the source stays current while fading";
    EXPECT_FLOAT_EQ(ShieldX(), 0.f);

    // Five more frames are half of the one-second fade: x is halfway from 0 to 4, and the turn is
    // at 45 of 90 degrees.
    Run(5);
    EXPECT_NEAR(ShieldX(), 2.f, 1e-4f);
    EXPECT_NEAR(AngleBetween(m.shield->localRotation, QuatFromEuler({0.f, 45.f, 0.f})), 0.f, 0.05f);
    // The fade is complete after five of these frames; the sixth keeps the check clear of rounding
    // in the summed frame times.
    Run(6);
    EXPECT_TRUE(a->IsInState(0, "To"));
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_FLOAT_EQ(ShieldX(), 4.f);
}

TEST_F(Poses, PropertiesTheNextClipDoesNotKeyFadeBackToTheRestPose) {
    controller->AddTrigger("Go");
    int base = controller->AddLayer("Base");
    // This clip has a rotation and no position, so the x that the first clip set has no successor
    // to blend towards.
    auto turn = std::make_shared<AnimationClip>("turn", 1.f);
    turn->AddEulerKey("body/arm_R/shield", 0.f, {0.f, 90.f, 0.f});
    controller->AddState(base, "Out", HoldX("out", "body/arm_R/shield", 4.f)).AddState(base, "Turn", turn);
    controller->AddTransition(base, "Out", "Turn").IfTrigger("Go").Blend(1.f);
    Animator* a = Animate();
    m.shield->localPosition = {1.5f, 0.f, 0.f};  // placed after the animator was added: still its rest
    Run(1);
    EXPECT_FLOAT_EQ(ShieldX(), 4.f);
    a->SetTrigger("Go");
    // One frame starts the fade and five bring it to the half: 4 + (1.5 - 4) * 0.5 = 2.75.
    Run(6);
    EXPECT_NEAR(ShieldX(), 2.75f, 1e-4f) << "halfway from the first clip's 4 back to the rest 1.5";
    Run(6);
    EXPECT_FLOAT_EQ(ShieldX(), 1.5f);
    EXPECT_NEAR(AngleBetween(m.shield->localRotation, QuatFromEuler({0.f, 90.f, 0.f})), 0.f, 0.05f);
}

// Samples a clip directly, with no animator or world, at times between, on and outside its keys.
TEST_F(Poses, StepKeysHoldEachValueUntilTheNextKey) {
    AnimationClip clip("steps", 1.f);
    clip.AddPositionKey("p", 0.f, {0.f, 0.f, 0.f}).AddPositionKey("p", 0.5f, {2.f, 0.f, 0.f});
    clip.AddPositionKey("p", 1.f, {6.f, 0.f, 0.f});
    struct Case {
        KeyInterpolation mode;
        float time, x;
    };
    // At 0.75 the linear track is halfway from 2 to 6 and gives 4, while the step track still
    // holds the 2 of the key at 0.5. Times of 3 and -1 lie outside the clip and give the last and
    // the first key.
    for (Case k : {Case{KeyInterpolation::Linear, 0.25f, 1.f}, Case{KeyInterpolation::Linear, 0.75f, 4.f},
                   Case{KeyInterpolation::Step, 0.25f, 0.f}, Case{KeyInterpolation::Step, 0.75f, 2.f},
                   Case{KeyInterpolation::Step, 1.f, 6.f}, Case{KeyInterpolation::Linear, 3.f, 6.f},
                   Case{KeyInterpolation::Linear, -1.f, 0.f}}) {
        // The mode belongs to the track and can be changed on a clip that already has keys, so all
        // cases share one clip.
        clip.SetInterpolation("p", k.mode);
        // A new pose for each sample, so the channels checked below come from this sample and not
        // from the one before.
        PartPose pose;
        clip.SampleTrack(0, k.time, pose);
        EXPECT_EQ(pose.channels, kPosePosition) << "only the keyed property is set";
        EXPECT_FLOAT_EQ(pose.position.x, k.x) << static_cast<int>(k.mode) << " at " << k.time;
    }
}

TEST_F(Poses, AFadeInterruptedMidwayStartsFromThePoseShownThen) {
    controller->AddTrigger("Go");
    controller->AddTrigger("Next");
    int base = controller->AddLayer("Base");
    controller->AddState(base, "A", HoldX("a", "body/arm_R/shield", 0.f));
    controller->AddState(base, "B", HoldX("b", "body/arm_R/shield", 4.f));
    controller->AddState(base, "C", HoldX("c", "body/arm_R/shield", 8.f));
    controller->AddTransition(base, "A", "B").IfTrigger("Go").Blend(1.f);
    controller->AddTransition(base, "B", "C").IfTrigger("Next").Blend(1.f);
    Animator* a = Animate();
    a->SetTrigger("Go");
    // The fade from A to B is half done here: one frame to start it and five of its ten steps,
    // which puts x at 2.
    Run(6);
    ASSERT_NEAR(ShieldX(), 2.f, 1e-4f);

    a->SetTrigger("Next");
    // The running fade takes one more step first, to 4 * 0.6 = 2.4, and the new fade starts from
    // there. The transition taken leads out of B, although B was only being faded in.
    Run(1);
    EXPECT_NEAR(ShieldX(), 2.4f, 1e-4f) << "no jump: the new fade starts where the old one was";
    EXPECT_EQ(a->nextStateName(0), "C");
    // Halfway from the pose kept at the interruption to C: 2.4 + 5.6 * 0.5 = 5.2. Neither A nor B
    // moves the starting point any more.
    Run(5);
    EXPECT_NEAR(ShieldX(), 2.4f + (8.f - 2.4f) * 0.5f, 1e-4f);
    Run(6);
    EXPECT_TRUE(a->IsInState(0, "C"));
    EXPECT_FLOAT_EQ(ShieldX(), 8.f);
}

TEST_F(Poses, ClipEventsFireOncePerPassAndOncePerLoopEvenWhenAFrameSkipsThem) {
    struct Case {
        const char* name;
        float at;
        bool loop;
        float dt;
        int frames;
        int expected;
    };
    // Each looping case covers about three seconds, so an event at 0.5 is due at 0.5, 1.5 and 2.5.
    // With steps of 0.3 the first pass goes from 0.3 to 0.6 without ever standing on 0.5. The
    // event at the start is due at 0, 1 and 2; it runs 29 frames because a thirtieth would reach 3
    // and could fire a fourth time.
    const Case cases[] = {
        {"once, small steps", 0.5f, false, 0.1f, 30, 1},
        {"once, a step jumps over it", 0.5f, false, 0.3f, 10, 1},
        {"once, a step lands on it", 0.5f, false, 0.25f, 10, 1},
        {"once, at the very end", 1.f, false, 0.1f, 30, 1},
        {"looping, three loops", 0.5f, true, 0.1f, 30, 3},
        {"looping, jumping over", 0.5f, true, 0.3f, 10, 3},
        {"looping, at the start", 0.f, true, 0.1f, 29, 3},
    };
    w.time().maximumDeltaTime = 1.f;  // let a frame really jump over the event
    for (const Case& k : cases) {
        auto clip = HoldX("c", "body", 0.f);
        clip->AddEvent(k.at, "Hit");
        auto c = std::make_shared<AnimatorController>();
        int base = c->AddLayer("Base");
        c->AddState(base, "S", clip, 1.f, k.loop);
        Model model = MakeModel(w, k.name);
        Animator* a = Animate(model.root, c);
        int hits = 0;
        a->SetEventHandler("Hit", [&](const ClipEvent& e) {
            EXPECT_EQ(e.name, "Hit");
            ++hits;
        });
        Run(k.frames, k.dt);
        EXPECT_EQ(hits, k.expected) << k.name;
        // The handler refers to hits, which ends with this pass of the loop, while the world goes
        // on to run the next case. Handler and model therefore go before that.
        a->SetEventHandler("Hit", nullptr);
        w.Destroy(model.root);
    }
}

TEST_F(Poses, AnEventWithoutAHandlerIsLoggedOnceAndAHandlerMayPlayAnotherState) {
    auto clip = HoldX("c", "body", 0.f);
    // Unheard comes before Switch, so each pass through S meets it before the handler leaves for
    // T.
    clip->AddEvent(0.2f, "Unheard").AddEvent(0.5f, "Switch");
    int base = controller->AddLayer("Base");
    controller->AddState(base, "S", clip, 1.f, true).AddState(base, "T", HoldX("t", "body", 6.f));
    Animator* a = Animate();
    // The handler changes the state while the animator is still handing out events, so the
    // animator has to cope with being redirected in the middle of its own step.
    a->SetEventHandler("Switch", [a](const ClipEvent&) { a->Play("T"); });
    Run(6);
    EXPECT_TRUE(a->IsInState(0, "T"));
    // Starts S a second time so that Unheard is passed again; the count below shows that this adds
    // no second line.
    a->Play("S");
    Run(6);
    EXPECT_EQ(LinesWith("'Unheard'"), 1);
}

TEST_F(Poses, MissingPartsAreLoggedOnceAndRebuiltPartsAreFoundAgain) {
    auto clip = SlideX("slide", "body/arm_R/shield", 0.f, 10.f);
    // The model has no tail. This track must fail alone, without stopping the shield's track in
    // the same clip.
    clip->AddPositionKey("body/tail", 0.f, {1.f, 1.f, 1.f});
    int base = controller->AddLayer("Base");
    controller->AddState(base, "Slide", clip);
    Animate();
    Run(5);
    EXPECT_NEAR(ShieldX(), 5.f, 1e-4f) << "the parts that exist still move";
    EXPECT_EQ(LinesWith("'body/tail'"), 1);

    w.Destroy(m.shield);
    // The clip's time goes on to 0.6 while its part is gone.
    Run(1);
    // A new node under the old name and parent. The animator has to look the path up again, and at
    // 0.7 seconds it places the new shield at x 7.
    Node* rebuilt = w.CreateNode("shield", m.arm);
    Run(1);
    EXPECT_NEAR(rebuilt->localPosition.x, 7.f, 1e-4f);
    EXPECT_EQ(LinesWith("'body/arm_R/shield'"), 1) << "missing for one frame, reported once";
}

TEST_F(Poses, TheAnimatorRunsAfterUpdateInTheTimeItAsksFor) {
    struct Case {
        AnimatorUpdateMode mode;
        float timeScale;
        float dt;
        float expectedX;  // after one frame of a one-second slide from 0 to 10
    };
    // The slide covers 10 units in a second, so the expected x is ten times the time that counted.
    // A frame of 0.1 at half speed counts 0.05 and gives 0.5. A time scale of 0 stops the normal
    // mode but not the unscaled one, which gets the full 0.1.
    const Case cases[] = {
        {AnimatorUpdateMode::Normal, 1.f, 0.05f, 0.5f},         {AnimatorUpdateMode::Normal, 0.5f, 0.1f, 0.5f},
        {AnimatorUpdateMode::Normal, 0.f, 0.1f, 0.f},           {AnimatorUpdateMode::UnscaledTime, 0.f, 0.1f, 1.f},
        {AnimatorUpdateMode::AnimatePhysics, 1.f, 0.05f, 0.4f},  // two fixed steps of 0.02 fit in 0.05
    };
    for (const Case& k : cases) {
        // Each case has a world of its own, so neither a time scale nor fixed-step time left over
        // from one case reaches the next.
        World world;
        Model model = MakeModel(world, "m");
        auto c = std::make_shared<AnimatorController>();
        int base = c->AddLayer("Base");
        c->AddState(base, "Slide", SlideX("slide", "body/arm_R/shield", 0.f, 10.f));
        auto* a = model.root->AddComponent<Animator>();
        a->updateMode = k.mode;
        a->SetController(c);
        world.time().timeScale = k.timeScale;
        world.Frame(k.dt);
        EXPECT_NEAR(model.shield->localPosition.x, k.expectedX, 1e-4f)
            << "mode " << static_cast<int>(k.mode) << ", scale " << k.timeScale;
    }

    // A trigger set in Update shows in the same frame's pose.
    controller->AddTrigger("Go");
    int base = controller->AddLayer("Base");
    controller->AddState(base, "A", HoldX("a", "body/arm_R/shield", 0.f));
    controller->AddState(base, "B", HoldX("b", "body/arm_R/shield", 3.f));
    controller->AddTransition(base, "A", "B").IfTrigger("Go");
    Animator* a = Animate();
    // The setter is added after the animator, so x can be 3 in the first frame only if animators
    // run after the Updates and not in the order of creation.
    auto* setter = w.CreateNode("setter")->AddComponent<Setter>();
    setter->target = a;
    Run(1);
    ASSERT_TRUE(setter->set);
    EXPECT_FLOAT_EQ(ShieldX(), 3.f);
}
