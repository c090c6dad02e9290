// The animator's state machine: which transition fires when, and what it
// does to the parameters it tests.
#include <functional>
#include <string>
#include <vector>

#include "AnimTestKit.h"

using namespace animtest;

namespace {
/// Frames of kDt run until `a` is in `state` on layer 0; -1 when not within `limit`.
int FramesUntil(ModelFixture& f, Animator* a, std::string_view state, int limit = 60) {
    // The state is checked after each frame and frames count from 1, so a state that is already
    // current still costs one frame.
    for (int i = 1; i <= limit; ++i) {
        f.Run(1);
        if (a->IsInState(0, state)) return i;
    }
    return -1;
}
}  // namespace

using Transitions = ModelFixture;

TEST_F(Transitions, TriggerMovesToItsStateAtOnceAndIsConsumed) {
    controller->AddTrigger("Run");
    int base = controller->AddLayer("Base");
    controller->AddState(base, "Idle", HoldX("idle", "body/arm_R/shield", 0.f));
    controller->AddState(base, "Run", HoldX("run", "body/arm_R/shield", 5.f));
    // The trigger and the state share the name Run, but they are looked up separately: a trigger
    // by parameter name, a state within its layer.
    controller->AddTransition(base, "Idle", "Run").IfTrigger("Run");
    Animator* a = Animate();
    Run(3);
    EXPECT_TRUE(a->IsInState(0, "Idle"));
    EXPECT_FLOAT_EQ(ShieldX(), 0.f);

    a->SetTrigger("Run");
    EXPECT_TRUE(a->IsTriggerSet("Run"));
    Run(1);
    EXPECT_TRUE(a->IsInState(0, "Run"));
    EXPECT_FLOAT_EQ(ShieldX(), 5.f) << "a transition without blending shows its destination in the same frame";
    EXPECT_FALSE(a->IsTriggerSet("Run")) << "the transition consumed its trigger";
}

// Follows one trigger through its life: it is kept while no transition tests it, used by the first
// that does, and dropped when reset.
TEST_F(Transitions, AnUnusedTriggerWaitsUntilAStateUsesItOrItIsReset) {
    controller->AddTrigger("Walk");
    controller->AddTrigger("Attack");
    int base = controller->AddLayer("Base");
    controller->AddState(base, "Idle", nullptr).AddState(base, "Walk", nullptr).AddState(base, "Attack", nullptr);
    controller->AddTransition(base, "Idle", "Walk").IfTrigger("Walk");
    controller->AddTransition(base, "Walk", "Attack").IfTrigger("Attack");
    // With no condition, the exit time alone leads back to Idle. The state has no clip and counts
    // as one second long.
    controller->AddTransition(base, "Attack", "Idle").ExitTime(1.f);
    Animator* a = Animate();

    a->SetTrigger("Attack");
    Run(5);
    EXPECT_TRUE(a->IsInState(0, "Idle"));
    EXPECT_TRUE(a->IsTriggerSet("Attack")) << "no transition out of Idle tests it";
    a->SetTrigger("Walk");
    Run(1);
    EXPECT_TRUE(a->IsInState(0, "Walk"));
    // Only one frame was needed to reach Walk, and the next one takes the trigger that has waited
    // since before. A single frame does not run through both transitions.
    Run(1);
    EXPECT_TRUE(a->IsInState(0, "Attack")) << "the waiting trigger fires as soon as a state tests it";

    EXPECT_EQ(FramesUntil(*this, a, "Idle"), 10) << "Attack leaves at its exit time, one second of an empty state";
    a->SetTrigger("Attack");
    // Reset before any frame has run, so no transition gets to see it. Walk would otherwise pass
    // straight on to Attack within the three frames.
    a->ResetTrigger("Attack");
    a->SetTrigger("Walk");
    Run(3);
    EXPECT_TRUE(a->IsInState(0, "Walk")) << "a reset trigger is gone";
}

TEST_F(Transitions, IntBoolAndFloatConditionsFireOnlyWhenTheyHold) {
    struct Case {
        const char* name;
        std::function<void(AnimatorTransition&)> condition;
        std::function<void(Animator&)> miss;  // leaves every condition but one unmet
        std::function<void(Animator&)> hit;
    };
    // The misses for greater and less use the threshold itself, so both comparisons have to be
    // strict. The last case meets one of its two conditions in the miss and the other in the hit,
    // so a transition that needed only one would fire too early.
    const std::vector<Case> cases = {
        {"int equals", [](auto& t) { t.IfInt("Direction", ConditionMode::Equals, 2); },
         [](Animator& a) { a.SetInteger("Direction", 1); }, [](Animator& a) { a.SetInteger("Direction", 2); }},
        {"int not equal", [](auto& t) { t.IfInt("Direction", ConditionMode::NotEqual, 3); },
         [](Animator& a) { a.SetInteger("Direction", 3); }, [](Animator& a) { a.SetInteger("Direction", 0); }},
        {"int greater", [](auto& t) { t.IfInt("Direction", ConditionMode::Greater, 1); },
         [](Animator& a) { a.SetInteger("Direction", 1); }, [](Animator& a) { a.SetInteger("Direction", 2); }},
        {"int less", [](auto& t) { t.IfInt("Direction", ConditionMode::Less, 1); },
         [](Animator& a) { a.SetInteger("Direction", 1); }, [](Animator& a) { a.SetInteger("Direction", 0); }},
        {"bool true", [](auto& t) { t.IfBool("Idle", true); }, [](Animator& a) { a.SetBool("Idle", false); },
         [](Animator& a) { a.SetBool("Idle", true); }},
        {"bool false", [](auto& t) { t.IfBool("Idle", false); }, [](Animator& a) { a.SetBool("Idle", true); },
         [](Animator& a) { a.SetBool("Idle", false); }},
        {"float greater", [](auto& t) { t.IfFloat("Speed", ConditionMode::Greater, 0.5f); },
         [](Animator& a) { a.SetFloat("Speed", 0.5f); }, [](Animator& a) { a.SetFloat("Speed", 0.6f); }},
        {"float less", [](auto& t) { t.IfFloat("Speed", ConditionMode::Less, 0.5f); },
         [](Animator& a) { a.SetFloat("Speed", 0.5f); }, [](Animator& a) { a.SetFloat("Speed", 0.4f); }},
        {"all of several", [](auto& t) { t.IfBool("Idle", false).IfInt("Direction", ConditionMode::Equals, 1); },
         [](Animator& a) { a.SetBool("Idle", false); }, [](Animator& a) { a.SetInteger("Direction", 1); }},
    };
    for (const Case& k : cases) {
        auto c = std::make_shared<AnimatorController>();
        c->AddInt("Direction", 3);  // defaults that meet none of the conditions
        c->AddBool("Idle", true);
        c->AddBool("Spare", false);
        c->AddFloat("Speed", 0.5f);
        int base = c->AddLayer("Base");
        c->AddState(base, "From", nullptr).AddState(base, "To", nullptr);
        k.condition(c->AddTransition(base, "From", "To"));
        Model model = MakeModel(w, k.name);
        Animator* a = Animate(model.root, c);
        // This must come before the first frame, because some conditions hold for the default
        // values: Direction starts at 3, which is already greater than 1.
        k.miss(*a);
        // Two frames give a wrong transition time to show before the values are changed.
        Run(2);
        EXPECT_TRUE(a->IsInState(0, "From")) << k.name << ": fired while not holding";
        k.hit(*a);
        Run(1);
        EXPECT_TRUE(a->IsInState(0, "To")) << k.name << ": did not fire once holding";
    }
}

TEST_F(Transitions, ExitTimeWithoutConditionsLeavesWhenReached) {
    int base = controller->AddLayer("Base");
    controller->AddState(base, "Attack", SlideX("attack", "body/arm_R/shield", 0.f, 10.f), 1.f, false);
    controller->AddState(base, "Idle", HoldX("idle", "body/arm_R/shield", -1.f));
    // The exit time of 0.45 lies between two frames, so it has to be noticed as passed and not as
    // met exactly.
    controller->AddTransition(base, "Attack", "Idle").ExitTime(0.45f);
    Animator* a = Animate();
    // Four frames reach 0.4, still short of the exit time, and the slide stands at x 4. The fifth
    // reaches 0.5, leaves, and already shows the pose of Idle.
    Run(4);
    EXPECT_TRUE(a->IsInState(0, "Attack"));
    EXPECT_NEAR(ShieldX(), 4.f, 1e-4f);
    Run(1);
    EXPECT_TRUE(a->IsInState(0, "Idle")) << "normalized time 0.5 passed the exit time 0.45";
    EXPECT_FLOAT_EQ(ShieldX(), -1.f);
}

TEST_F(Transitions, ExitTimeWithAConditionWaitsForBothInEveryLoop) {
    // A looping one-second state that may leave on "Go" only in the last quarter of a loop.
    struct Case {
        int setAfter;  // frames run before the trigger is set
        int leavesAt;  // total frames when the state changes
    };
    // A trigger set after frame 1 waits for 0.75, and frame 8 at 0.8 is the first beyond it. Set
    // after frame 8, it finds the window open and leaves on frame 9. Set after frame 11, at 1.1,
    // it has missed the first loop's window and waits for 1.75, which frame 18 passes at 1.8.
    for (Case k : {Case{1, 8}, Case{8, 9}, Case{11, 18}}) {
        auto c = std::make_shared<AnimatorController>();
        c->AddTrigger("Go");
        int base = c->AddLayer("Base");
        c->AddState(base, "Loop", HoldX("loop", "body", 0.f), 1.f, true).AddState(base, "Out", nullptr);
        c->AddTransition(base, "Loop", "Out").ExitTime(0.75f).IfTrigger("Go");
        Model model = MakeModel(w, "m" + std::to_string(k.setAfter));
        Animator* a = Animate(model.root, c);
        Run(k.setAfter);
        a->SetTrigger("Go");
        // FramesUntil counts from the moment of the trigger, so the frames run before it are added
        // to get the total.
        int frames = k.setAfter + FramesUntil(*this, a, "Out", 40);
        EXPECT_EQ(frames, k.leavesAt) << "trigger set after frame " << k.setAfter;
    }
}

TEST_F(Transitions, AnyStateTransitionsWinFromEveryStateAndDoNotRestartTheirTarget) {
    controller->AddTrigger("Run");
    controller->AddTrigger("Die");
    int base = controller->AddLayer("Base");
    controller->AddState(base, "Idle", nullptr)
        .AddState(base, "Run", nullptr)
        .AddState(base, "Die", nullptr, 1.f, false);
    controller->AddTransition(base, "Idle", "Run").IfTrigger("Run");
    controller->AddAnyStateTransition(base, "Die").IfTrigger("Die");
    Animator* a = Animate();
    std::vector<std::string> entered;
    a->onStateEnter = [&](int, std::string_view s) { entered.emplace_back(s); };

    // Both triggers are set before the frame and both transitions could fire from Idle. Run is
    // even set first, so the order of setting does not decide it.
    a->SetTrigger("Run");
    a->SetTrigger("Die");
    Run(1);
    EXPECT_TRUE(a->IsInState(0, "Die")) << "any-state transitions are tried first";
    EXPECT_TRUE(a->IsTriggerSet("Run")) << "the transition that did not fire left its trigger alone";
    Run(5);
    // Set while Die is already current. A transition that accepted its own state as a target would
    // add a second entry to the list.
    a->SetTrigger("Die");
    // Eleven frames have passed since Die was entered, a normalized time of about 1.1. A restart
    // by the second trigger would leave it near 0.5, below the 1 tested for.
    Run(6);
    EXPECT_EQ(entered, std::vector<std::string>{"Die"}) << "no transition into the state it is already in";
    EXPECT_GT(a->currentNormalizedTime(0), 1.f) << "Die was not restarted";
}

TEST_F(Transitions, PlayJumpsWithoutBlendingAndFindsTheLayerOfTheState) {
    controller->AddTrigger("Go");
    int base = controller->AddLayer("Base");
    int top = controller->AddLayer("Hurt");
    controller->AddState(base, "A", HoldX("a", "body", 0.f)).AddState(base, "B", HoldX("b", "body", 8.f));
    controller->AddTransition(base, "A", "B").IfTrigger("Go").Blend(1.f);
    // Hurted exists on the upper layer only and moves the head, a part that the base layer's clips
    // do not key.
    controller->AddState(top, "None", nullptr).AddState(top, "Hurted", HoldX("h", "body/head", 3.f));
    Animator* a = Animate();
    a->SetTrigger("Go");
    // The first frame starts the one-second fade, so after three it has barely begun and B is
    // still coming in.
    Run(3);
    ASSERT_TRUE(a->IsInTransition(0));

    // The trigger was used up when the fade started, so nothing leads from A to B again and x
    // stays at A's 0.
    a->Play("A");
    Run(1);
    EXPECT_FALSE(a->IsInTransition(0)) << "Play ends a running cross-fade";
    EXPECT_FLOAT_EQ(m.body->localPosition.x, 0.f);
    // No layer is named here, so the call has to search the layers for the state and must leave
    // the base layer in A.
    a->Play("Hurted");
    Run(1);
    EXPECT_TRUE(a->IsInState(1, "Hurted")) << "layer -1 found the layer that has the state";
    EXPECT_FLOAT_EQ(m.head->localPosition.x, 3.f);
    EXPECT_TRUE(a->IsInState(0, "A")) << "the base layer is untouched";
}

TEST_F(Transitions, StateCallbacksFollowFadesAndJumps) {
    controller->AddTrigger("Go");
    int base = controller->AddLayer("Base");
    controller->AddState(base, "A", nullptr).AddState(base, "B", nullptr).AddState(base, "C", nullptr);
    controller->AddTransition(base, "A", "B").IfTrigger("Go").Blend(0.25f);
    Animator* a = Animate();
    std::vector<std::string> seen;
    a->onStateEnter = [&](int, std::string_view s) { seen.push_back("enter " + std::string(s)); };
    a->onStateExit = [&](int, std::string_view s) { seen.push_back("exit " + std::string(s)); };
    a->SetTrigger("Go");
    // The target is entered when the fade starts, not when it ends, so for a while both states
    // have been entered and neither left.
    Run(1);
    EXPECT_EQ(seen, std::vector<std::string>{"enter B"});
    // The fade advances by 0.1, 0.2 and 0.3 over these frames. The third passes the blend time of
    // 0.25 and ends A.
    Run(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"enter B", "exit A"})) << "the source ends when the fade is done";
    // A jump reports at once, without a frame, and in the order of exit before enter. A callback
    // can therefore run inside the call to Play.
    a->Play("C");
    EXPECT_EQ(seen, (std::vector<std::string>{"enter B", "exit A", "exit B", "enter C"}));
}

TEST_F(Transitions, UnknownNamesAreLoggedOnceAndIgnored) {
    controller->AddTrigger("Run");
    controller->AddInt("Direction", 3);
    int base = controller->AddLayer("Base");
    controller->AddState(base, "Idle", nullptr);
    Animator* a = Animate();
    // Three rounds of the same mistakes, so a line written on each call would be counted three
    // times below.
    for (int i = 0; i < 3; ++i) {
        a->SetTrigger("Nope");
        a->SetBool("Run", true);  // a trigger, not a bool
        a->Play("Nowhere");
        // The state does exist, but on the base layer; naming a layer that is not there must not
        // fall back to a search.
        a->Play("Idle", 4);
    }
    // An undeclared integer reads as 0, while a declared one that was never set gives its default
    // of 3.
    EXPECT_EQ(a->GetInteger("Missing"), 0);
    EXPECT_EQ(a->GetInteger("Direction"), 3);
    // The refused SetBool must not have set the trigger under the same name.
    EXPECT_FALSE(a->IsTriggerSet("Run"));
    EXPECT_EQ(LinesWith("'Nope'"), 1);
    EXPECT_EQ(LinesWith("'Run' is a trigger parameter, not a bool"), 1);
    EXPECT_EQ(LinesWith("'Nowhere'"), 1);
    EXPECT_EQ(LinesWith("no layer 4"), 1);
    EXPECT_EQ(LinesWith("'Missing'"), 1);
    Run(2);
    EXPECT_TRUE(a->IsInState(0, "Idle"));
}

TEST_F(Transitions, TransitionsToMissingStatesAreDroppedWithALine) {
    controller->AddTrigger("Go");
    int base = controller->AddLayer("Base");
    controller->AddState(base, "Idle", nullptr).AddState(base, "Run", nullptr);
    // The target was never added, so this transition has nowhere to lead and goes as a whole.
    controller->AddTransition(base, "Idle", "Sprint").IfTrigger("Go");
    // Here the target exists and Go is declared, but one condition tests an unknown parameter.
    // Dropping only that condition would let Go lead to Run, so the check that Idle stays current
    // covers this too.
    controller->AddTransition(base, "Idle", "Run").IfTrigger("Go").IfBool("NotDeclared", true);
    Animator* a = Animate();
    a->SetTrigger("Go");
    Run(2);
    EXPECT_TRUE(a->IsInState(0, "Idle"));
    EXPECT_EQ(LinesWith("'Sprint'"), 1);
    EXPECT_EQ(LinesWith("'NotDeclared'"), 1);
}
