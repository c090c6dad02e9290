// The one-clip player: wrap modes, play and stop, automatic play at
// creation, and clip events.
#include <string>

#include "AnimTestKit.h"
#include "engine/anim/ClipPlayer.h"

using namespace animtest;

using ClipPlayers = ModelFixture;

// Each case builds its own model, plays one slide from x 0 to 10 and checks where the shield ends
// up. At speed 1 the part moves 1 unit per frame, so a full pass takes 10 frames and x can be read
// straight off the frame count.
TEST_F(ClipPlayers, WrapModesDecideWhatHappensAtTheEnd) {
    struct Case {
        const char* name;
        ClipWrapMode mode;
        // A negative speed plays from the end towards the start: after 3 frames at -1 the shield
        // is at 10 - 3 = 7.
        float speed;
        int frames;
        float x;
        // Separates Once from ClampForever: both rest at x 10 after 15 frames, but Once has ended
        // while ClampForever still reports playing.
        bool playing;
    };
    // Loop wraps at 10, so 15 frames give 15 - 10 = 5. Ping-pong takes 20 frames for a round trip:
    // frame 12 is 2 back from the far end, at 8, and frame 23 is 3 into the second trip out, at 3.
    const Case cases[] = {
        {"once", ClipWrapMode::Once, 1.f, 15, 10.f, false},
        {"once, backwards", ClipWrapMode::Once, -1.f, 3, 7.f, true},
        {"once, backwards to the start", ClipWrapMode::Once, -1.f, 15, 0.f, false},
        {"loop", ClipWrapMode::Loop, 1.f, 15, 5.f, true},
        {"ping-pong, on the way back", ClipWrapMode::PingPong, 1.f, 12, 8.f, true},
        {"ping-pong, out again", ClipWrapMode::PingPong, 1.f, 23, 3.f, true},
        {"clamp forever", ClipWrapMode::ClampForever, 1.f, 15, 10.f, true},
    };
    for (const Case& k : cases) {
        Model model = MakeModel(w, k.name);
        auto* player = model.root->AddComponent<ClipPlayer>();
        // Automatic play is turned off so that the explicit Play below starts the clip, after the
        // wrap mode and speed of the case are set.
        player->playAutomatically = false;
        player->wrapMode = k.mode;
        player->speed = k.speed;
        player->AddClip(SlideX("slide", "body/arm_R/shield", 0.f, 10.f));
        ASSERT_TRUE(player->Play());
        Run(k.frames);
        EXPECT_NEAR(model.shield->localPosition.x, k.x, 1e-3f) << k.name;
        EXPECT_EQ(player->IsPlaying(), k.playing) << k.name;
        w.Destroy(model.root);
    }
}

TEST_F(ClipPlayers, PlayStopAndTheCurrentClip) {
    auto* player = m.root->AddComponent<ClipPlayer>();
    player->playAutomatically = false;
    player->wrapMode = ClipWrapMode::Loop;
    player->AddClip(SlideX("spin", "body/arm_R/shield", 0.f, 10.f));
    player->AddClip(SlideX("bob", "body/head", 0.f, 1.f));
    EXPECT_EQ(player->clipName(), "spin") << "the first clip added is current";
    EXPECT_FALSE(player->IsPlaying());
    // Choosing "bob" here also sets up the later check that playing "spin" by name makes it the
    // current clip again.
    player->SetClip("bob");
    EXPECT_EQ(player->clipName(), "bob");
    EXPECT_FALSE(player->IsPlaying()) << "choosing a clip does not play it";

    ASSERT_TRUE(player->Play("spin"));
    Run(4);
    EXPECT_TRUE(player->IsPlaying("spin"));
    EXPECT_FALSE(player->IsPlaying("bob"));
    EXPECT_NEAR(ShieldX(), 4.f, 1e-4f);
    EXPECT_FLOAT_EQ(m.head->localPosition.x, 0.f) << "only the playing clip's parts move";

    player->Stop();
    Run(3);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_NEAR(ShieldX(), 4.f, 1e-4f) << "a stopped clip leaves the pose where it was";
    // Play without a name takes the current clip. The shield moves, not the head, so the earlier
    // Play("spin") replaced the choice of "bob". An x of 1 rather than 5 shows that the time went
    // back to zero.
    player->Play();
    Run(1);
    EXPECT_NEAR(ShieldX(), 1.f, 1e-4f) << "Play after Stop starts over";

    EXPECT_FALSE(player->Play("nope"));
    // The repeated call is deliberate: both calls must fail, yet just one line naming the clip may
    // appear.
    EXPECT_FALSE(player->Play("nope"));
    EXPECT_EQ(LinesWith("'nope'"), 1);
    EXPECT_TRUE(player->IsPlaying("spin")) << "an unknown clip changes nothing";
}

// Four nodes share one clip and differ in how the player is made and whether it is held back.
// After 3 frames, a mesh whose player started by itself is at x 3 and a held one is still at 0.
TEST_F(ClipPlayers, PlaysAutomaticallyOnCreationUnlessStoppedRightAway) {
    auto spin = SlideX("spin", "mesh", 0.f, 10.f);
    // The lambda captures the clip pointer by value, so the template can build further copies
    // without depending on this local variable.
    w.templates().Register("Shields/Models/1", [spin](Node& root) {
        root.world().CreateNode("mesh", &root);
        root.AddComponent<ClipPlayer>()->AddClip(spin);
    });
    Node* moving = w.Instantiate("Shields/Models/1");
    Node* stopped = w.Instantiate("Shields/Models/1");
    // Stop comes before the first frame has run, and must cancel the automatic start that is still
    // to come.
    stopped->GetComponent<ClipPlayer>()->Stop();
    Node* direct = w.CreateNode("direct");
    w.CreateNode("mesh", direct);
    direct->AddComponent<ClipPlayer>()->AddClip(spin);
    Node* still = w.CreateNode("still");
    w.CreateNode("mesh", still);
    auto* stillPlayer = still->AddComponent<ClipPlayer>();
    stillPlayer->AddClip(spin);
    stillPlayer->playAutomatically = false;  // set after the component woke: still counts
    Run(3);
    EXPECT_NEAR(moving->Find("mesh")->localPosition.x, 3.f, 1e-4f);
    EXPECT_FLOAT_EQ(stopped->Find("mesh")->localPosition.x, 0.f);
    EXPECT_NEAR(direct->Find("mesh")->localPosition.x, 3.f, 1e-4f) << "a clip added after the component also plays";
    EXPECT_FLOAT_EQ(still->Find("mesh")->localPosition.x, 0.f);
    EXPECT_FALSE(stillPlayer->IsPlaying());
}

// A pass is 10 frames, as in the wrap mode test, so an event at 0.5 in a loop falls on frames 5,
// 15 and 25: 27 frames give 3 ticks. In ping-pong, 0.25 is crossed once on the way out and once on
// the way back within 20 frames, giving 2.
TEST_F(ClipPlayers, EventsFireOncePerPassInEveryWrapMode) {
    struct Case {
        const char* name;
        ClipWrapMode mode;
        float at;
        int frames;
        int expected;
    };
    // For Once and ClampForever the event sits exactly on the end of the clip. The 10 extra frames
    // show that it is neither skipped there nor fired again while the pose is held.
    const Case cases[] = {
        {"once, on the last frame", ClipWrapMode::Once, 1.f, 20, 1},
        {"clamp forever, on the last frame", ClipWrapMode::ClampForever, 1.f, 20, 1},
        {"loop", ClipWrapMode::Loop, 0.5f, 27, 3},
        {"ping-pong, both ways", ClipWrapMode::PingPong, 0.25f, 20, 2},
    };
    for (const Case& k : cases) {
        Model model = MakeModel(w, k.name);
        // The clip is made anew for each case because the event is added to the clip itself; a
        // shared one would gather the events of earlier cases.
        auto clip = SlideX("slide", "body", 0.f, 1.f);
        clip->AddEvent(k.at, "Tick");
        auto* player = model.root->AddComponent<ClipPlayer>();
        player->wrapMode = k.mode;
        int ticks = 0;
        player->SetEventHandler("Tick", [&ticks](const ClipEvent&) { ++ticks; });
        player->AddClip(clip);
        Run(k.frames);
        EXPECT_EQ(ticks, k.expected) << k.name;
        w.Destroy(model.root);
        // The handler refers to this iteration's `ticks`, so the frame after Destroy runs while
        // that counter still exists.
        Run(1);
    }
}
