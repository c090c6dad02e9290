// The warrior's body: projectiles that get past the shield stick (arrows) or burst (fruit) and the first
// kills him with the death of its direction; the death's slow motion, camera, falling shield and second
// word to the controller; and his outfits and shields, built from their templates and rebuilt on a pick.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/anim/ClipPlayer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/JueSeController.h"
#include "game/content/FigureShadow.h"
#include "game/content/ShieldBuilder.h"
#include "game/content/WarriorBuilder.h"
#include "tests/game/combat/CombatTestKit.h"
#include "tests/support/VecAsserts.h"

using combatkit::CombatWorld;

namespace {

// Runs until the projectile has reached the body (or `seconds` are over).
void RunUntilHit(CombatWorld& c, const Projectile* p, double seconds = 2.0) {
    // The name is copied before any frame runs, so the loop never reads `p` again and a projectile
    // destroyed along the way does no harm here.
    const std::string name = p->node().name;
    // At 0.02 s a frame the default 2 s allow 100 frames. The trace is checked before each frame,
    // so a hit already recorded returns at once. Running out of time is silent: the caller must
    // assert the hit itself.
    for (int i = 0; i < seconds / 0.02 && c.HitsOf(name).empty(); ++i) c.g.Frames(1);
}

// Returns one entry for each traced death, in order, so comparing the result with a one-element
// list also proves that he died just once.
std::vector<std::string> DeathSides(const CombatWorld& c) {
    std::vector<std::string> out;
    for (auto& e : c.Events("death")) out.push_back(e.fields["direction"]);
    return out;
}

}  // namespace

TEST(WarriorBody, AnArrowThatGetsPastTheShieldSticksBleedsAndKills) {
    CombatWorld c;
    c.BootAndPlay();
    Projectile* p = c.ShootArrow(0.f);  // the shield rests at his side: nothing covers the sky
    RunUntilHit(c, p);
    EXPECT_EQ(c.HitsOf(p->node().name), (std::vector<std::string>{"body"}));
    EXPECT_EQ(p->node().parent(), &*c.body()->bodyMesh) << "it sticks in him";
    testsupport::ExpectNear(p->node().localPosition, engine::Vec3(0.f));
    EXPECT_TRUE(p->rb->isKinematic);
    for (auto* collider : p->node().GetComponentsInChildren<engine::Collider>(true)) EXPECT_FALSE(collider->enabled());
    EXPECT_FALSE(p->FxParent->activeSelf());
    EXPECT_TRUE(c.body()->bloodFx->node().activeSelf());
    EXPECT_TRUE(c.body()->bloodFx->isPlaying());
    EXPECT_EQ(c.SoundsLike("arrowHitMan"), 1);
    EXPECT_TRUE(c.body()->isDie);
    // The phase has already left Play in the frame of the hit; no further frame is run between the
    // hit and this check.
    EXPECT_EQ(c.gm()->gp, GamePhase::Start);
    EXPECT_EQ(DeathSides(c), (std::vector<std::string>{"behind"})) << "from straight above he falls back";
    c.g.Run(3.0);
    EXPECT_EQ(p->node().parent(), &*c.body()->bodyMesh) << "and stays for the rest of the scene";
}

TEST(WarriorBody, FruitBurstOnHimInsteadOfSticking) {
    CombatWorld c;
    c.BootAndPlay();
    Projectile* p = c.Shoot(ProjectileBuilder::FruitTemplates()[1], 0.f, 3.f, 8.f);
    // The raw pointer `p` dangles once the projectile is destroyed. The Ref turns false instead,
    // which is what the last check of the test reads.
    engine::Ref<Projectile> live = p;
    // Fruit stays a child of the spawner, where an arrow is moved under the body mesh; the parent
    // check below tells the two outcomes apart.
    engine::Node* spawner = &c.gm()->arrowSpawner->node();
    RunUntilHit(c, p);
    EXPECT_EQ(c.HitsOf(p->node().name), (std::vector<std::string>{"body"}));
    EXPECT_EQ(p->node().parent(), spawner);
    EXPECT_FALSE(p->body->activeSelf());
    EXPECT_TRUE(p->hitFx->activeSelf());
    testsupport::ExpectNear(p->hitFx->position(), c.body()->bodyMesh->position(), 0.05f);  // he starts to fall
    EXPECT_TRUE(c.body()->isDie) << "fruit kill too";
    // Run counts unscaled time: 2.1 s at a time scale of 0.5 are 1.05 s of game time, just past
    // the second after which the burst fruit is removed.
    c.g.Run(2.1);  // a second of game time in the death's slow motion
    EXPECT_FALSE(live);
}

TEST(WarriorBody, OnlyTheFirstOfTwoArrowsInTheSameMomentStartsTheDeath) {
    CombatWorld c;
    c.g.prefs().SetInt("first_death", 0);  // no revive offer: time runs on to the death's end
    c.BootAndPlay();
    Projectile* a = c.ShootArrow(-5.f);
    Projectile* b = c.ShootArrow(5.f);
    RunUntilHit(c, a);
    // When both arrows struck in the same frame this returns without running another. Otherwise
    // the second one reaches a man already dead, and must still stick and bleed without a second
    // death.
    RunUntilHit(c, b);
    EXPECT_EQ(a->node().parent(), &*c.body()->bodyMesh);
    EXPECT_EQ(b->node().parent(), &*c.body()->bodyMesh) << "both stick";
    EXPECT_EQ(c.SoundsLike("arrowHitMan"), 2) << "and bleed";
    EXPECT_EQ(c.Count("death"), 1);
    // Counts the Start phases in the whole trace, so the expected 1 also requires that nothing
    // before the hit entered that phase.
    auto starts = [&c] {
        const auto phases = c.g.Phases();
        return std::count(phases.begin(), phases.end(), "Start");
    };
    EXPECT_EQ(starts(), 1) << "the controller hears of it at once";
    c.g.Run(6.0);  // the slow motion, the camera's pull, 3 s more
    EXPECT_EQ(starts(), 2) << "and once more when the death routine ends";
    EXPECT_EQ(c.Count("death"), 1);
}

// The limits themselves belong to the fall backwards: 80 and 100 give "behind", while 79.99 gives
// "left" and 100.01 gives "right". Changing either comparison between strict and inclusive breaks
// a case here.
TEST(WarriorBody, TheDeathSideFollowsTheArrowsTurnWithEightyAndHundredBehind) {
    struct Case {
        float z;
        const char* side;
    };
    for (const Case& k : {Case{100.01f, "right"}, Case{100.f, "behind"}, Case{90.f, "behind"}, Case{80.f, "behind"},
                          Case{79.99f, "left"}, Case{30.f, "left"}, Case{150.f, "right"}})
        EXPECT_STREQ(Character::DeathSide(k.z), k.side) << "z " << k.z;

    // Real arrows: from his left (z above 100) he falls to his right, from his right to his left.
    struct Shot {
        float angle;
        const char* side;
    };
    // The shots at 9 degrees to either side stay within the 10 degrees that the range 80 to 100
    // leaves around 90, so both fall back; 45 degrees is well outside it.
    for (const Shot& s : {Shot{-45.f, "right"}, Shot{45.f, "left"}, Shot{9.f, "behind"}, Shot{-9.f, "behind"}}) {
        SCOPED_TRACE("angle " + std::to_string(s.angle));
        // Each shot needs its own world, because a death takes the game out of Play and leaves an
        // event in the trace.
        CombatWorld c;
        c.BootAndPlay();
        RunUntilHit(c, c.ShootArrow(s.angle));
        EXPECT_EQ(DeathSides(c), (std::vector<std::string>{s.side}));
        c.g.Frames(3);
        const std::string state(c.animator()->currentStateName(0));
        // Three frames in, the animator may still be fading, with the old state as its current
        // one. The next state's name is empty when there is no fade, so `shown` is the state he is
        // entering or already in.
        const std::string next(c.animator()->nextStateName(0));
        const std::string shown = next.empty() ? state : next;
        EXPECT_NE(shown.find("Die"), std::string::npos) << shown;
    }
}

TEST(WarriorBody, TheDeathsVariantIsOneOrTwo) {
    CombatWorld c;
    c.Boot();
    // Calling this directly skips the body's guard against dying twice, so every call records a
    // death. With an even random pick, 40 calls would miss one of the variants about twice in a
    // million million runs.
    for (int i = 0; i < 40; ++i) c.warrior()->SetLeftDie();
    std::set<int> variants;
    for (auto& e : c.Events("death")) variants.insert(e.fields["variant"].get<int>());
    EXPECT_EQ(variants, (std::set<int>{1, 2}));
}

TEST(WarriorBody, TheDeathSlowsTimePullsTheCameraBackAndDropsTheShield) {
    CombatWorld c;
    c.BootAndPlay();
    engine::Node* camera = c.g.world->Find("Main Camera");
    // Both the camera's depth and the shield's node are taken before the shot: the hit moves the
    // camera, and the shield later leaves its parent.
    const float z0 = camera->position().z;
    engine::Node* shield = &*c.body()->shield;
    RunUntilHit(c, c.ShootArrow(0.f));
    EXPECT_FLOAT_EQ(c.g.world->time().timeScale, 0.5f);
    EXPECT_FALSE(shield->GetComponent<engine::Rigidbody>()->isKinematic) << "the shield falls";
    // Physics takes the shield over first and the parent is dropped later, so right after the hit
    // it is no longer kinematic but still attached.
    EXPECT_NE(shield->parent(), nullptr);
    c.g.Frames(1);
    EXPECT_LT(camera->position().z, z0 - 0.5f) << "the camera jumps back";
    c.g.Run(0.45);  // 0.225 s of game time
    EXPECT_EQ(shield->parent(), nullptr) << "and is let go 0.2 s in";
    EXPECT_TRUE(c.body()->bodyTrigger->enabled());
    // At half speed 0.45 + 1.3 s make 0.875 s of game time, past the 0.8 s at which the trigger is
    // switched off. The check before it, at about 0.225 s, falls between the shield's release and
    // that moment.
    c.g.Run(1.3);
    EXPECT_FALSE(c.body()->bodyTrigger->enabled()) << "no more contacts after 0.8 s";
    EXPECT_LT(camera->position().z, z0 - 1.f);
}

TEST(WarriorBody, ProjectilesTheShieldDeflectedDoNothingToHim) {
    CombatWorld c;
    c.BootAndPlay();
    Projectile* p = c.ShootArrow(0.f, 40.f, 0.f);
    // The flag is set by hand and the contact handed straight to the body, so the outcome depends
    // on the flag alone and not on whether physics brings the arrow to the shield.
    p->touchedByShield = true;
    engine::TriggerContact contact;
    contact.other = &p->node();
    c.body()->OnTriggerEnter(contact);
    EXPECT_FALSE(c.body()->isDie);
    EXPECT_EQ(c.Count("hit"), 0);
    contact.other = c.g.world->Find("Ground");  // nor does anything that is no projectile
    c.body()->OnTriggerEnter(contact);
    EXPECT_FALSE(c.body()->isDie);
}

TEST(WarriorBody, IsDeadStopsTheSpawnerEveryTimeItIsAsked) {
    CombatWorld c;
    c.BootAndPlay();
    ArrowSpawner* spawner = &*c.gm()->arrowSpawner;
    // The wait of 100 s cannot end by itself, as no frame runs after it starts; a finished handle
    // therefore means it was stopped. The lambda captures nothing, so the coroutine does not
    // depend on the lambda object staying alive.
    auto wait = []() -> engine::Routine { co_await engine::Wait(100.0); };
    engine::RoutineHandle first = spawner->StartRoutine(wait());
    EXPECT_FALSE(c.warrior()->IsDead());
    EXPECT_FALSE(first.done());
    c.body()->isDie = true;
    // Asking has a side effect: once he is dead, the question itself stops the spawner's routines.
    // While he lived, the same call left the first routine running.
    EXPECT_TRUE(c.warrior()->IsDead());
    EXPECT_TRUE(first.done());
    // This routine starts after the first stop, so that stop cannot have ended it; the next
    // question has to stop the spawner again.
    engine::RoutineHandle second = spawner->StartRoutine(wait());
    EXPECT_TRUE(c.warrior()->IsDead());
    EXPECT_TRUE(second.done()) << "not only the first time";
}

// [SECTION] outfits and shields

TEST(Outfit, EveryOutfitOfTheGameDataHasATemplateWithTheLayoutTheGameFinds) {
    CombatWorld c;
    c.Boot();
    engine::Node* holder = c.g.world->CreateNode("Holder");
    for (const Skins& skin : G::dc.gd.skins) {
        SCOPED_TRACE(skin.name);
        engine::Node* model = c.g.world->Instantiate("Characters/Models/Character" + skin.name, holder);
        ASSERT_NE(model, nullptr);
        auto* body = model->GetComponent<Character>();
        ASSERT_NE(body, nullptr);
        EXPECT_NE(model->Find("TargetPoint"), nullptr);
        engine::Node* figure = model->Find("Juese");
        ASSERT_NE(figure, nullptr);
        auto* animator = figure->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        // The body's reference must lead to the controller on this very figure, not merely to some
        // controller.
        EXPECT_EQ(&*body->jueSeController, figure->GetComponent<JueSeController>());
        EXPECT_EQ(body->shieldContainer->name, "dunPai_parent");
        EXPECT_TRUE(body->bodyMesh);
        EXPECT_FALSE(body->bloodFx->node().activeSelf());
        ASSERT_TRUE(body->bodyTrigger);
        EXPECT_TRUE(body->bodyTrigger->isTrigger);
        EXPECT_NE(model->GetComponentInChildren<FigureShadow>(), nullptr);

        const engine::AnimatorController& ctrl = *animator->controller();
        // A missing name gives a negative index. Parameters and states are separate lists whose
        // spellings differ in case, such as "diudun" and "Diudun", so renaming one does not rename
        // the other.
        for (const char* p :
             {"Direction", "Idle", "Click", "Run", "RunFinish", "ThrowShield", "yubei", "diudun", "diuDunDaiJi",
              "daiji", "LeftDie1", "LeftDie2", "RightDie1", "RightDie2", "BehindDie1", "BehindDie2"})
            EXPECT_GE(ctrl.FindParameter(p), 0) << p;
        for (const char* s : {"Idle", "Defend", "180", "Run", "RunFinish", "Yubei", "Diudun", "DiuDunDaiJi", "DaiJi",
                              "LeftDie1", "LeftDie2", "RightDie1", "RightDie2", "BehindDie1", "BehindDie2"})
            EXPECT_GE(ctrl.FindState(0, s), 0) << s;
        // This state is looked up on layer 1, while the states above are on the base layer 0.
        EXPECT_GE(ctrl.FindState(1, "Hurted"), 0);
    }
}

TEST(Outfit, TheOutfitsAndShieldsLookDifferent) {
    CombatWorld c;
    c.Boot();
    // What a model is painted in: the colours of every renderer below it.
    auto palette = [](engine::Node* root) {
        // Colours become whole numbers from 0 to 255 so that they can be kept in a set. Shape and
        // the number of vertices do not count: two models of different form in the same colours
        // would be taken for the same look.
        std::set<std::tuple<int, int, int>> colours;
        for (auto* r : root->GetComponentsInChildren<engine::MeshRenderer>(true))
            for (const engine::MeshVertex& v : r->mesh->vertices)
                colours.insert({int(v.color.x * 255), int(v.color.y * 255), int(v.color.z * 255)});
        return colours;
    };
    std::vector<std::set<std::tuple<int, int, int>>> outfits, shields;
    for (const Skins& skin : G::dc.gd.skins)
        outfits.push_back(palette(c.g.world->Instantiate("Characters/Models/Character" + skin.name)));
    for (const Shields& shield : G::dc.gd.shields) {
        engine::Node* model = c.g.world->Instantiate("Shields/Models/" + shield.name);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->tag, "Shield");
        auto* body = model->GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        // A worn shield is kinematic; the death switches that off to let it fall.
        EXPECT_TRUE(body->isKinematic);
        auto* box = model->GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_NEAR(box->size.x, 1.1f, 0.06f) << "every shield covers the same arc";
        EXPECT_TRUE(model->GetComponent<engine::ClipPlayer>()->HasClip("spin"));
        shields.push_back(palette(model));
    }
    // Two shop pages of each, and no two items sharing a look (the look goes by the item's position).
    EXPECT_GE(outfits.size(), 12u);
    EXPECT_GE(shields.size(), 12u);
    // Looks are handed out by position, so a list longer than the number of looks could not give
    // every item its own.
    EXPECT_LE(outfits.size(), static_cast<size_t>(WarriorBuilder::kLooks));
    EXPECT_LE(shields.size(), static_cast<size_t>(ShieldBuilder::kLooks));
    for (size_t i = 0; i < outfits.size(); ++i)
        for (size_t j = i + 1; j < outfits.size(); ++j) EXPECT_NE(outfits[i], outfits[j]) << i << " and " << j;
    for (size_t i = 0; i < shields.size(); ++i)
        for (size_t j = i + 1; j < shields.size(); ++j) EXPECT_NE(shields[i], shields[j]) << i << " and " << j;
}

TEST(Outfit, HeIsDressedAndHoldsHisShieldAndEveryShadowLiesRightFromTheFirstFrame) {
    CombatWorld c;
    // This boots the underlying game kit directly and then runs exactly one frame, because the
    // claims below are about the first frame.
    c.g.Boot();
    c.g.Frames(1);
    engine::Node* model = c.warrior()->GetCharacter();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->name, "Character1(Clone)");
    EXPECT_FALSE(model->GetComponentsInChildren<engine::MeshRenderer>().empty());
    ASSERT_TRUE(c.body()->shield);
    EXPECT_EQ(c.body()->shield->name, "1(Clone)");
    EXPECT_TRUE(c.body()->shield->activeInHierarchy());
    EXPECT_FLOAT_EQ(model->GetComponentInChildren<FigureShadow>()->groundY, c.warrior()->node().position().y)
        << "his shadow lies on his island";
    engine::Node* squad = c.g.world->Find("Enemys_Location");
    ASSERT_GT(squad->childCount(), 0);
    for (auto& member : squad->children())
        EXPECT_FLOAT_EQ(member->GetComponentInChildren<FigureShadow>()->groundY, squad->position().y)
            << member->name << ", placed in this very frame";
}

TEST(Outfit, PickingAnOutfitRebuildsTheBodyAtOnceAndItMountsTheWornShield) {
    CombatWorld c;
    // Stored indices count from 0 and model names from 1, so index 3 is shield "4" and outfit
    // index 2 is "Character3". It is stored before the boot so that the new body has a choice
    // other than the first to pick up.
    c.g.prefs().SetInt("shield_index", 3);
    c.Boot();
    engine::Ref<engine::Node> old = c.warrior()->GetCharacter();
    c.g.prefs().SetInt("outfit_index", 2);
    // Despite its name, the warrior's ExchangeShield rebuilds the whole body from `outfit_index`.
    // The method of the same name on the body swaps only the shield.
    c.warrior()->ExchangeShield();
    EXPECT_FALSE(old) << "the old body goes";
    ASSERT_NE(c.warrior()->GetCharacter(), nullptr);
    EXPECT_EQ(c.warrior()->GetCharacter()->name, "Character3(Clone)");
    EXPECT_EQ(&*c.warrior()->outfitGoDict[2], c.warrior()->GetCharacter());
    testsupport::ExpectNear(c.aim(), c.warrior()->GetCharacter()->Find("TargetPoint")->position());
    // The body is there at once, but its shield is checked only after a frame. After one more, a
    // single node tagged "Shield" may remain, so the old body's shield has to be gone too.
    c.g.Frames(1);
    ASSERT_TRUE(c.body()->shield);
    EXPECT_EQ(c.body()->shield->name, "4(Clone)") << "the new body mounts the stored shield";
    c.g.Frames(1);
    EXPECT_EQ(c.g.world->FindWithTag("Shield").size(), 1u);
}

TEST(Outfit, PickingAShieldShownBeforeShowsTheSameModelAgain) {
    CombatWorld c;
    c.Boot();
    // Keeping raw pointers works here because a shield that is put away is only deactivated, not
    // destroyed; picking it again must give this same address.
    engine::Node* first = &*c.body()->shield;
    engine::Node* mount = &*c.body()->shieldContainer;
    c.g.prefs().SetInt("shield_index", 4);
    c.body()->ExchangeShield();
    engine::Node* fifth = &*c.body()->shield;
    EXPECT_EQ(fifth->name, "5(Clone)");
    EXPECT_FALSE(first->activeSelf());
    c.g.prefs().SetInt("shield_index", 0);
    c.body()->ExchangeShield();
    EXPECT_EQ(&*c.body()->shield, first);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(fifth->activeSelf());
    EXPECT_EQ(mount->childCount(), 2) << "no third model";
    EXPECT_FALSE(first->GetComponent<engine::ClipPlayer>()->IsPlaying()) << "it spins only in flight";
}

TEST(Outfit, AShieldIndexTheDataDoesNotHaveFallsBackToTheFirstShield) {
    // This has to come before the world is built and booted, since it covers the path asked for
    // while there is no game data.
    EXPECT_EQ(Character::ShieldPath(0), "Shields/Models/1") << "before the game data is loaded";
    CombatWorld c;
    c.g.prefs().SetInt("shield_index", 99);
    c.g.prefs().SetInt("outfit_index", 99);
    c.Boot();
    ASSERT_TRUE(c.body()->shield);
    EXPECT_EQ(c.body()->shield->name, "1(Clone)");
    EXPECT_EQ(c.warrior()->GetCharacter()->name, "Character1(Clone)");
    // The default of -1 would show a deleted key; 99 proves that the fallback is applied on
    // reading and not written back.
    EXPECT_EQ(c.g.prefs().GetInt("shield_index", -1), 99) << "the stored choice is left alone";
}

namespace {

// Whether his body's base layer is in `state` or fading into it.
bool Entering(const engine::Animator* body, std::string_view state) {
    // During a fade the current state is still the old one, so the next state is checked as well
    // and a transition counts from its start.
    return body->IsInState(0, state) || body->nextStateName(0) == state;
}

// Frames of 0.02 s until the body enters `state` (at most `limit`).
int FramesUntilEntering(CombatWorld& c, std::string_view state, int limit = 200) {
    // Gives 0 when he is already there and `limit` when the state never comes. The default of 200
    // frames, or 4 s, exceeds the bounds the tests compare with, so a state never reached fails
    // them.
    int frames = 0;
    while (!Entering(c.animator(), state) && frames < limit) {
        c.g.Frames(1);
        ++frames;
    }
    return frames;
}

}  // namespace

TEST(WarriorAnimation, TheThrowsFollowThroughComesHalfASecondAfterTheThrow) {
    CombatWorld c;
    c.BootAndPlay();
    c.warrior()->DiuDunAnim();
    c.g.Frames(1);
    EXPECT_TRUE(Entering(c.animator(), "Diudun"));
    // The added 1 is the frame already run above. At 0.02 s each, 25 frames are 0.5 s, and the
    // upper bound of 26 leaves one frame of tolerance.
    const int frames = 1 + FramesUntilEntering(c, "DiuDunDaiJi");
    EXPECT_GE(frames, 25) << "not before 0.5 s";
    EXPECT_LE(frames, 26);
}

// The run to the next platform loops until its finish, which settles into the idle. Standing down once the
// waves are over clears a raise of the shield asked for meanwhile (a touch while his hands were busy), so it
// does not fire once he is idle again.
TEST(WarriorAnimation, TheRunEndsInItsFinishThenTheIdleWithNoShieldRaisedLeftOver) {
    CombatWorld c;
    c.BootAndPlay();
    Warrilor* w = c.warrior();
    engine::Animator* body = c.animator();
    w->DiuDunAnim();
    c.g.Run(1.0);  // in the follow-through, where a raise waits
    // The follow-through does not use up this trigger, so it would stay set and fire on reaching
    // the idle; DaiJiAnim has to clear it.
    w->SetAniClick();
    w->PrepareToDefend();  // a finger held: he would raise the shield from the idle
    w->DaiJiAnim();
    EXPECT_FALSE(body->IsTriggerSet(G::ANIMATION_CLICK));
    EXPECT_LE(FramesUntilEntering(c, "DaiJi"), 2);

    w->Run();
    // The flag changes with the call itself, before a frame has run, while the animator needs up
    // to two frames to follow.
    EXPECT_TRUE(w->running);
    EXPECT_LE(FramesUntilEntering(c, "Run"), 2);
    c.g.Run(2.0);
    EXPECT_TRUE(body->IsInState(0, "Run")) << "it loops until its finish";
    w->RunFinish();
    EXPECT_FALSE(w->running);
    EXPECT_LE(FramesUntilEntering(c, "RunFinish"), 2);
    // 0.3 s are 15 frames of 0.02 s, and one more is allowed for the transition.
    EXPECT_LE(FramesUntilEntering(c, "Idle"), 16) << "the finish's 0.3 s, then the idle";
    // A whole second in the idle gives a leftover trigger time to fire, which would take him out
    // of this state.
    c.g.Run(1.0);
    EXPECT_TRUE(body->IsInState(0, "Idle")) << "no raise of the shield was left waiting";
}
