/*
 * Turns moments of play into camera kicks, flashes, particles, sounds and trace records. The
 * static entry points look the service up in the world and do nothing when there is none. Their
 * handlers start effects at once or queue a later step through After. LateUpdate runs the queued
 * steps that are due, advances the trail, flash and reward, and hands the kick to the renderer. A
 * throw opens a flight, strikes fill fallen_, and the trail's end closes it in OnFlightOver.
 * BeforeSceneUnload drops whatever is pending or running.
 */
#include "game/feedback/Feedback.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/trace/Trace.h"
#include "game/content/FeedbackSounds.h"
#include "game/content/ShieldBuilder.h"
#include "game/core/G.h"
#include "game/feedback/FeedbackAudio.h"
#include "game/feedback/FxParticles.h"
#include "game/feedback/RewardShow.h"
#include "game/feedback/ScreenKick.h"
#include "game/feedback/ShieldFlash.h"
#include "game/feedback/ShieldTrail.h"

namespace {

// [SECTION] how strong and how long (pixels on a 1920-pixel-high picture, seconds)
constexpr float kShakePixels = 10.f, kFireShakePixels = 18.f, kShakeTime = 0.15f;
constexpr float kFlashTime = 0.12f, kGlowSize = 1.5f;
constexpr int kSparks = 14, kFireSparks = 22;
constexpr float kPunch = 0.05f, kPunchTime = 0.3f;
constexpr float kChest = 1.0f;           // above a squad member's feet, where the shield strikes
constexpr float kLandAfter = 0.6f;       // game seconds from the strike until a knocked-back figure is down
constexpr float kRunUp = 0.45f;          // real seconds before runners set off (their own wait)
constexpr float kSquadDownAfter = 0.9f;  // real seconds after the flight's end

// Linear mix over the four components, alpha included: amount 0 gives c, 1 gives `to`. A channel
// of 0.2 taken 0.6 of the way to 1 becomes 0.2 + 0.8 * 0.6 = 0.68.
engine::Vec4 Towards(engine::Vec4 c, engine::Vec4 to, float amount) { return c + (to - c) * amount; }

}  // namespace

Feedback::Feedback(engine::World& world, uint32_t seed)
    : world_(world),
      rng_(seed ^ 0xFEEDBACCu),
      screenKick_(std::make_unique<ScreenKick>()),
      flash_(std::make_unique<ShieldFlash>()),
      trail_(std::make_unique<ShieldTrail>()),
      reward_(std::make_unique<RewardShow>()) {
    engine::Node* home = world.CreateNode("Feedback");
    // The node outlives scene changes, and with it the sound and particle helpers built on it
    // below.
    home->DontDestroyOnLoad();
    home_ = home;
    audio_ = std::make_unique<FeedbackAudio>(world, *home);
    particles_ = std::make_unique<FxParticles>(*home, rng_);
}

// Defaulted here, where the effect classes are complete, because unique_ptr needs the full type to
// delete what it owns.
Feedback::~Feedback() = default;

Feedback* Feedback::Of(const engine::World& world) { return world.GetService<Feedback>(); }

// [SECTION] entry points

void Feedback::Block(engine::World& world, engine::Node& shield, engine::Vec3 point, bool fire) {
    if (Feedback* fx = Of(world)) fx->OnBlock(shield, point, fire);
}

void Feedback::Throw(engine::World& world, engine::Node& carrier) {
    if (Feedback* fx = Of(world)) fx->OnThrow(carrier);
}

void Feedback::SquadRuns(engine::World& world, int runners) {
    Feedback* fx = Of(world);
    // No runners, no footsteps. The queued step may hold the bare fx pointer, since it sits in
    // that same object's later_ list and cannot outlast it.
    if (!fx || runners <= 0) return;
    fx->After(kRunUp, true, [fx] { fx->audio_->Play(FeedbackSounds::Get().squadRun); });
}

void Feedback::Struck(engine::World& world, engine::Node& member, int id) {
    if (Feedback* fx = Of(world)) fx->OnStruck(member, id);
}

void Feedback::CameraBack(engine::World& world) {
    if (Feedback* fx = Of(world)) fx->audio_->Play(FeedbackSounds::Get().cameraSwish);
}

void Feedback::WarriorRuns(engine::World& world) {
    if (Feedback* fx = Of(world)) fx->audio_->Play(FeedbackSounds::Get().warriorSteps);
}

void Feedback::Victory(engine::World& world, ResultUI& result, int reward) {
    if (Feedback* fx = Of(world)) fx->OnVictory(result, reward);
}

void Feedback::Death(engine::World& world) {
    if (Feedback* fx = Of(world)) fx->audio_->Play(FeedbackSounds::Get().defeatSting);
}

void Feedback::Countdown(engine::World& world) {
    if (Feedback* fx = Of(world)) fx->audio_->Play(FeedbackSounds::Get().countdownTick);
}

// [SECTION] the moments

void Feedback::OnBlock(engine::Node& shield, engine::Vec3 point, bool fire) {
    const float pixels = fire ? kFireShakePixels : kShakePixels;
    screenKick_->Shake(pixels, kShakeTime, rng_.Range(0.f, 6.2831853f));
    // Tracing() is asked before the call so that the JSON fields are not built for nothing; Record
    // tests the trace again for callers that pass none.
    if (Tracing()) Record("block_shake", {{"pixels", pixels}, {"seconds", kShakeTime}, {"fire", fire}});
    flash_->Start(shield, kFlashTime);
    particles_->Glow(shield.position(), kGlowSize);
    if (Tracing()) Record("shield_flash", {{"seconds", kFlashTime}});
    const ShieldLook& look = ShieldBuilder::LookOfCopy(shield.name);
    const int count = fire ? kFireSparks : kSparks;
    particles_->Sparks(point, look.face, look.emblem, count);
    if (Tracing()) Record("sparks", {{"count", count}, {"color", {look.face.x, look.face.y, look.face.z}}});
}

void Feedback::OnThrow(engine::Node& carrier) {
    // The list covers one flight: clearing it here lets a member struck in an earlier throw count
    // again.
    fallen_.clear();
    // The carrier holds the shield that flies.
    engine::Vec4 face(1.f);
    // White stands if no child bears the shield tag; if several do, the last one decides.
    for (const auto& child : carrier.children())
        if (child->tag == G::TAG_SHIELD) face = ShieldBuilder::LookOfCopy(child->name).face;
    // The trail is the shield's face colour taken 60% of the way to white. The mix touches alpha
    // too, so the fixed alpha is set after it.
    engine::Vec4 colour = Towards(face, engine::Vec4(1.f), 0.6f);
    colour.w = 0.55f;
    trail_->Follow(carrier, colour);
    Record("shield_trail");
    const FeedbackSounds& sounds = FeedbackSounds::Get();
    audio_->Play(sounds.shieldThrow);
    audio_->Loop(sounds.shieldSpin);
}

void Feedback::OnStruck(engine::Node& member, int id) {
    const engine::Vec3 chest = member.position() + engine::Vec3(0.f, kChest, 0.f);
    particles_->Burst(chest);
    if (Tracing()) Record("impact_burst", {{"id", id}});
    // The punch is centred on the struck chest as seen on screen, so it is left out when there is
    // no main camera or the point has no screen position. The burst and the knock sound happen
    // either way.
    if (engine::Camera* camera = engine::Camera::MainCamera(world_))
        if (const auto seen = camera->WorldToScreenPoint(chest)) {
            screenKick_->Punch(kPunch, kPunchTime, {seen->x, seen->y});
            if (Tracing()) Record("camera_punch", {{"zoom", 1.f + kPunch}, {"seconds", kPunchTime}});
        }
    const FeedbackSounds& sounds = FeedbackSounds::Get();
    audio_->Play(sounds.impactKnock[rng_.Next() % sounds.impactKnock.size()]);
    // A member falls once: a second strike finds him down already.
    for (const auto& down : fallen_)
        if (down.get() == &member) return;
    // From here on the code runs once per member and flight, so one fall gives one puff of dust
    // and one thud.
    fallen_.push_back(&member);
    // He lands on his back a body's length behind where he stood (a figure faces the warrior: behind is away).
    const engine::Ref<engine::Node> body = member.childCount() > 0 ? member.GetChild(0) : &member;
    // Counted in game time, so the landing keeps pace with the figure when the game is slowed. The
    // body is held by Ref and tested when the step runs, as the figure may be gone after 0.6 s.
    After(kLandAfter, false, [this, body] {
        if (!body) return;
        // The point is in the body's own space, 0.1 up and 1.9 along negative z, so the dust
        // follows whichever way the figure is turned.
        particles_->Dust(body->TransformPoint({0.f, 0.1f, -1.9f}));
        Record("fall_dust");
        audio_->Play(FeedbackSounds::Get().bodyFall);
    });
}

void Feedback::OnFlightOver() {
    audio_->StopLoop();
    if (Tracing()) Record("flight_end", {{"fallen", fallen_.size()}});
    const FeedbackSounds& sounds = FeedbackSounds::Get();
    audio_->Play(sounds.shieldAway);
    // The squad's sound needs at least one member down; a throw that struck nobody ends with
    // shieldAway alone.
    if (!fallen_.empty()) After(kSquadDownAfter, true, [this] { audio_->Play(FeedbackSounds::Get().squadDown); });
}

void Feedback::OnVictory(ResultUI& result, int reward) {
    reward_->Begin(world_, result, reward, G::dc.GetCoins(), rng_);
    Record("badge_pop");
    if (Tracing()) Record("count_up", {{"from", 0}, {"to", reward}});
    if (Tracing()) Record("coin_flight", {{"coins", RewardShow::kCoins}});
    audio_->Play(FeedbackSounds::Get().badgePop);
}

// [SECTION] every frame

void Feedback::LateUpdate(float dt, float unscaledDt) {
    // Due moments first, in the order they were asked for; one may ask for another.
    const long long frame = world_.time().frameCount();
    // A step asked for in this very frame is not counted down yet, since the frame's delta is time
    // that passed before the request. A 0.45 s step asked for in frame 100 still has 0.45 left
    // after it; with a delta of 0.02 in frame 101 it drops to 0.43.
    for (Later& l : later_)
        if (l.asked != frame) l.left -= l.realTime ? unscaledDt : dt;
    // Due steps are moved out before any of them runs. A step may call After, which appends to
    // later_ and could invalidate an iterator still walking it.
    std::vector<Later> due;
    for (auto it = later_.begin(); it != later_.end();) {
        if (it->left > 0.f) {
            ++it;
            continue;
        }
        due.push_back(std::move(*it));
        it = later_.erase(it);
    }
    for (Later& l : due) l.act();

    // This comes after the countdown, so a step queued by OnFlightOver bears this frame's number
    // and begins to count in the next one.
    if (trail_->following() && !trail_->Advance(*particles_)) OnFlightOver();
    flash_->Advance(unscaledDt);
    reward_->Advance(unscaledDt, *audio_);
    // The kick drawn this frame is the one that starts now: a hit shows in its own frame.
    kick_ = screenKick_->Now(PictureHeight());
    screenKick_->Advance(unscaledDt);
    if (auto* renderer = world_.GetService<engine::Renderer>()) renderer->SetViewKick(kick_);
}

// Queued steps go first because they may point at figures of the scene being left. The trail is
// stopped directly, not through OnFlightOver, so no closing sounds are played or queued for the
// next scene.
void Feedback::BeforeSceneUnload() {
    later_.clear();
    flash_->End();
    trail_->Stop();
    audio_->StopLoop();
    reward_->End();
    screenKick_->Clear();
    fallen_.clear();
}

// [SECTION] helpers

bool Feedback::Tracing() const { return world_.trace().on(); }

void Feedback::Record(const char* kind, nlohmann::json fields) const {
    engine::Trace& trace = world_.trace();
    if (!trace.on()) return;
    // A record without fields arrives as null and becomes an empty object, which then holds only
    // its kind.
    if (fields.is_null()) fields = nlohmann::json::object();
    fields["kind"] = kind;
    trace.Record("fx", std::move(fields));
}

void Feedback::After(float seconds, bool realTime, std::function<void()> act) {
    // The frame number stored with the step is what LateUpdate compares to leave out the frame of
    // the request.
    later_.push_back({seconds, realTime, world_.time().frameCount(), std::move(act)});
}

float Feedback::PictureHeight() const {
    const engine::Camera* camera = engine::Camera::MainCamera(world_);
    // Without a main camera the height falls back to 1920, the picture height for which the
    // shake's pixel amounts are given.
    return camera ? camera->viewportSize.y : 1920.f;
}
