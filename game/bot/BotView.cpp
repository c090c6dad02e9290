#include "game/bot/BotView.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/Character.h"
#include "game/combat/Projectile.h"
#include "game/combat/Warrilor.h"

namespace {

// Where the screens' elements stand under "Canvas".
constexpr const char* kRevive = "RevengUI";
constexpr const char* kUnlock = "ResultUI/UnlockPanel";
constexpr const char* kResult = "ResultUI/ResultPanel";
constexpr const char* kVictory = "ResultUI/ResultPanel/Card/ContinueButton";
constexpr const char* kFailure = "ResultUI/ResultPanel/Card/RetryButton";
constexpr const char* kLuckyDraw = "LuckDrawUI";
constexpr const char* kShop = "ShopUI";
constexpr const char* kSettings = "SettingsUI";
constexpr const char* kThrowGuide = "PlayUI/ArrowGui";
constexpr const char* kDragTip = "PlayUI/DragTips";
constexpr const char* kLevelText = "PlayUI/LevelText";
constexpr const char* kHud = "PlayUI";
constexpr const char* kRate = "RateGamePanel";
constexpr const char* kTapToPlay = "TapToPlay";  // the loading screen's invitation

constexpr float kMoving = 0.5f;  // units per second: slower is standing still
// The physics steps at its own rate, so a frame may see a projectile where the last one did: it is at rest
// only once it has stayed put this long.
constexpr float kAtRest = 0.1f;
constexpr float kHeading = 0.98f;  // cosine between its motion and the way to the aim point

constexpr float kDegrees = 57.2957795f;

constexpr uint32_t kDrawsSalt = 0x85EBCA6Bu;  // the aims' errors and the reactions draw from their own sequence
constexpr float kWidestDraw = 2.5f;           // standard deviations

// The rows a drag is tried along, as shares of the screen's height, in the order tried; the points checked
// along each.
constexpr float kRows[] = {0.3f, 0.4f, 0.2f, 0.5f, 0.6f};
constexpr int kProbes = 9;

bool Within(const engine::Node* n, const engine::Node& ancestor) {
    for (; n; n = n->parent())
        if (n == &ancestor) return true;
    return false;
}

}  // namespace

BotView::BotView(engine::World& world, uint32_t seed) : world_(world), random_(seed), draws_(seed ^ kDrawsSalt) {
    tracks_.reserve(64);
    seen_.reserve(64);
}

void BotView::Look(float dt) {
    engine::Node* canvas = world_.FindIncludingInactive("Canvas");
    newScene_ = canvas != canvas_.get();
    if (newScene_) {
        canvas_ = canvas;
        throwSeen_ = false;
        tracks_.clear();
    }
    LookAtWarrior();
    LookAtProjectiles(dt);
    screen_ = Classify();
}

// The panels over the play first, then the play's own hints. The throw guide goes on the first touch of the
// aim, so once it has shown, the rest of the scene's play is the throw.
BotScreen BotView::Classify() {
    victory_ = Shows(kVictory);
    failure_ = Shows(kFailure);
    if (!canvas_) return BotScreen::Loading;
    if (!canvas_->Find(kHud)) return Shows(kTapToPlay) ? BotScreen::Title : BotScreen::Loading;  // no level here
    if (Shows(kShop)) return BotScreen::Shop;
    if (Shows(kLuckyDraw)) return BotScreen::LuckyDraw;
    if (Shows(kSettings)) return BotScreen::Settings;
    if (Shows(kRevive)) return BotScreen::Revive;
    if (Shows(kRate)) return BotScreen::Rate;  // over the victory
    if (Shows(kUnlock)) return BotScreen::Unlock;
    if (Shows(kResult)) return BotScreen::Result;
    if (Shows(kThrowGuide)) throwSeen_ = true;
    if (throwSeen_) return BotScreen::Throw;
    if (Shows(kDragTip)) return BotScreen::Ready;
    if (!Shows(kLevelText)) return BotScreen::Play;  // play hides the level's caption
    return BotScreen::Loading;
}

void BotView::LookAtWarrior() {
    Warrilor* warrior = Warrilor::OfScene();
    aim_.reset();
    fallen_ = false;
    if (!warrior || !warrior->node().activeInHierarchy()) return;
    aim_ = warrior->GetTargetPoint();
    fallen_ = warrior->character && warrior->character->isDie;
}

float BotView::NormalDraw() {
    return std::clamp(std::normal_distribution<float>(0.f, 1.f)(draws_), -kWidestDraw, kWidestDraw);
}

BotView::Track& BotView::TrackOf(engine::Node& node) {
    for (Track& t : tracks_)
        if (t.node.get() == &node) return t;
    Track fresh;
    fresh.node = &node;
    fresh.last = node.position();
    fresh.sinceMove = 0.f;
    fresh.id = nextId_++;
    fresh.luck = std::uniform_real_distribution<float>(0.f, 1.f)(random_);
    fresh.slip = NormalDraw();
    fresh.reactionDraw = NormalDraw();
    tracks_.push_back(fresh);
    return tracks_.back();
}

bool BotView::InPicture(const engine::Camera& camera, engine::Vec3 point) {
    const std::optional<engine::Vec3> at = camera.WorldToScreenPoint(point);
    const engine::Vec2 size = camera.viewportSize;
    return at && at->x >= 0.f && at->x <= size.x && at->y >= 0.f && at->y <= size.y;
}

// A projectile is followed from the look that first finds it in the picture: one still off screen has no
// track, so its motion, its time in view and its draws all start when a player could first see it.
void BotView::LookAtProjectiles(float dt) {
    for (Track& t : tracks_) t.seen = false;
    seen_.clear();
    const engine::Vec3 aim = aim_.value_or(engine::Vec3(0.f));
    const engine::Camera* camera = engine::Camera::MainCamera(world_);
    world_.ForEachComponent<Projectile>([&](Projectile* p) {
        if (!camera || !InPicture(*camera, p->node().position())) return;
        Track& t = TrackOf(p->node());
        SeenProjectile s;
        s.id = t.id;
        s.luck = t.luck;
        s.slip = t.slip;
        s.reactionDraw = t.reactionDraw;
        s.position = p->node().position();
        Follow(t, s.position, dt);
        s.velocity = t.velocity;
        const engine::Vec3 toAim = aim - s.position;
        s.distance = glm::length(engine::Vec2(toAim.x, toAim.y));
        s.angle = std::atan2(-toAim.x, -toAim.y) * kDegrees;
        const float speed = glm::length(s.velocity);
        s.incoming = aim_ && speed > kMoving && glm::length(toAim) > 0.f &&
                     glm::dot(s.velocity, toAim) > kHeading * speed * glm::length(toAim);
        t.incomingFor = s.incoming ? t.incomingFor + dt : 0.f;
        s.incomingFor = t.incomingFor;
        t.seen = true;
        seen_.push_back(s);
    });
    std::erase_if(tracks_, [](const Track& t) { return !t.seen; });
}

// Its motion from move to move. The first move after a rest is measured over the one frame it took.
void BotView::Follow(Track& t, engine::Vec3 position, float dt) {
    t.sinceMove += dt;
    if (position == t.last) {
        if (t.sinceMove > kAtRest) t.velocity = engine::Vec3(0.f);
        return;
    }
    const float span = t.velocity == engine::Vec3(0.f) ? dt : t.sinceMove;
    t.velocity = span > 0.f ? (position - t.last) / span : engine::Vec3(0.f);
    t.last = position;
    t.sinceMove = 0.f;
}

// [SECTION] the interface

engine::Vec2 BotView::screenSize() const {
    if (auto* ui = world_.GetService<engine::ui::UiSystem>()) return ui->screenSize();
    return engine::ui::UiSystem::kReferenceSize;
}

engine::Node* BotView::ElementAt(engine::Vec2 screenPoint) const {
    auto* ui = world_.GetService<engine::ui::UiSystem>();
    return ui ? ui->Raycast(screenPoint) : nullptr;
}

bool BotView::Shows(std::string_view path) const {
    engine::Node* n = canvas_ ? canvas_->Find(path) : nullptr;
    return n && n->activeInHierarchy();
}

const engine::Node* BotView::Element(std::string_view path) const { return canvas_ ? canvas_->Find(path) : nullptr; }

std::optional<engine::Vec2> BotView::PointOf(std::string_view path) const {
    const engine::Node* n = Element(path);
    return n ? PointOf(*n) : std::nullopt;
}

std::optional<engine::Vec2> BotView::PointOf(const engine::Node& n) const {
    auto* ui = world_.GetService<engine::ui::UiSystem>();
    if (!n.activeInHierarchy() || !ui) return std::nullopt;
    auto* rect = n.GetComponent<engine::ui::RectTransform>();
    if (!rect) return std::nullopt;
    return ui->CanvasToScreen(rect->worldRect().center());
}

bool BotView::Pressable(std::string_view path) const {
    const engine::Node* n = Element(path);
    return n && Pressable(*n);
}

bool BotView::Pressable(const engine::Node& n) const {
    const std::optional<engine::Vec2> at = PointOf(n);
    if (!at || !Within(ElementAt(*at), n)) return false;
    const auto* control = n.GetComponent<engine::ui::Selectable>();
    return !control || control->IsInteractable();
}

std::string BotView::TextOf(std::string_view path) const {
    const engine::Node* n = Element(path);
    if (!n || !n->activeInHierarchy()) return {};
    const auto* label = n->GetComponentInChildren<engine::ui::Label>();
    return label ? label->text : std::string();
}

std::optional<float> BotView::OpenRow(float centreX, float halfWidth) const {
    const engine::Vec2 size = screenSize();
    for (float row : kRows) {
        bool open = true;
        for (int i = 0; i < kProbes && open; ++i) {
            const float x = std::clamp(centreX - halfWidth + 2.f * halfWidth * i / (kProbes - 1), 0.f, size.x - 1.f);
            open = ElementAt({x, size.y * row}) == nullptr;
        }
        if (open) return size.y * row;
    }
    return std::nullopt;
}
