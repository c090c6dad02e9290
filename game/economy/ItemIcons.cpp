#include "game/economy/ItemIcons.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiStyle.h"
#include "game/core/G.h"

namespace {

using engine::Vec3;
using engine::Vec4;

// [SECTION] looks
// Far below the world, drawn only into the icon for the instant it takes.
const Vec3 kStudio{0.f, -600.f, 0.f};
// The models face +z: turned round to face the camera (which looks along +z, the sun behind it), and a
// little further for a three-quarter view.
constexpr float kTurn = 205.f;
constexpr float kFieldOfView = 30.f;
constexpr float kFill = 0.92f;        // of the picture's height the model's bounding sphere takes
constexpr float kCameraRise = 0.18f;  // of the distance, looking down a little
const Vec4 kBadges[] = {engine::ui::Rgb(0x3FA9F5), engine::ui::Rgb(0xF5C542), engine::ui::Rgb(0xD64545),
                        engine::ui::Rgb(0x7ED957), engine::ui::Rgb(0x9B6BDF), engine::ui::Rgb(0xFF8A3D)};
const Vec4 kUnknownBadge = engine::ui::Rgb(0x9AA5B4);

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The world bounds of every mesh under `root`; false when it has none.
bool MeshBounds(const engine::Node& root, Vec3& lo, Vec3& hi) {
    lo = Vec3(std::numeric_limits<float>::max());
    hi = Vec3(std::numeric_limits<float>::lowest());
    bool any = false;
    root.ForEachComponentInChildren<engine::MeshRenderer>([&](engine::MeshRenderer* r) {
        if (!r->enabled() || !r->mesh || r->mesh->vertices.empty()) return;
        const engine::Mat4 m = r->node().localToWorld();
        const Vec3 a = r->mesh->boundsMin(), b = r->mesh->boundsMax();
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 local{corner & 1 ? b.x : a.x, corner & 2 ? b.y : a.y, corner & 4 ? b.z : a.z};
            const Vec3 p = Vec3(m * engine::Vec4(local, 1.f));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        any = true;
    });
    return any;
}

// A camera that frames the box [lo, hi] from the -z side.
engine::Camera* FramingCamera(engine::Node& studio, const Vec3& lo, const Vec3& hi) {
    engine::Node* n = studio.world().CreateNode("IconCamera", &studio);
    auto* cam = n->AddComponent<engine::Camera>();
    cam->SetEnabled(false);  // never the scene's main camera
    cam->background = engine::CameraBackground::SolidColor;
    cam->clearColor = Vec4(0.f);
    cam->fieldOfView = kFieldOfView;
    const Vec3 centre = 0.5f * (lo + hi);
    const float radius = std::max(0.01f, 0.5f * glm::length(hi - lo));
    const float distance = radius * kFill / std::sin(glm::radians(0.5f * kFieldOfView));
    cam->nearClip = std::max(0.01f, distance - 2.f * radius);
    cam->farClip = distance + 2.f * radius;
    n->SetPosition(centre + Vec3(0.f, kCameraRise * distance, -distance));
    n->LookAt(centre);
    return cam;
}

}  // namespace

ItemIcons::ItemIcons() = default;
ItemIcons::~ItemIcons() = default;

bool ItemIcons::Parse(std::string_view iconPath, bool& shield, int& number) {
    std::string_view digits;
    if (StartsWith(iconPath, kShieldIcons)) {
        shield = true;
        digits = iconPath.substr(std::string_view(kShieldIcons).size());
    } else if (StartsWith(iconPath, kOutfitIcons)) {
        shield = false;
        digits = iconPath.substr(std::string_view(kOutfitIcons).size());
    } else {
        return false;
    }
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (ec == std::errc() && end == digits.data() + digits.size() && !digits.empty()) return true;
    // An icon name (the lucky draw's wheel asks so): the record of the loaded data that carries it.
    const GameData& gd = G::dc.gd;
    number = 0;
    if (shield) {
        for (const Shields& record : gd.shieldDict)
            if (record.iconName == digits) number = record.id;
    } else {
        for (const Skins& record : gd.skinDict)
            if (record.iconName == digits) number = record.id;
    }
    return number != 0;
}

std::string ItemIcons::ModelPath(std::string_view iconPath) {
    bool shield = false;
    int number = 0;
    if (!Parse(iconPath, shield, number)) return {};
    if (shield) {
        const Shields* record = G::dc.gd.shieldDict.Find(number);
        return record ? "Shields/Models/" + record->name : std::string();
    }
    const Skins* record = G::dc.gd.skinDict.Find(number);
    return record ? "Characters/Models/Character" + record->name : std::string();
}

void ItemIcons::ShowBadge(engine::ui::Image& image, std::string_view iconPath) {
    bool shield = false;
    int number = 0;
    const bool known = Parse(iconPath, shield, number);
    constexpr int kColours = static_cast<int>(std::size(kBadges));
    image.SetPicture(engine::UiPicture{}, iconPath);
    image.color = known ? kBadges[((number - 1) % kColours + kColours) % kColours] : kUnknownBadge;
    const engine::Vec2 size = image.rectTransform().size();
    const float side = std::min(size.x, size.y);
    image.cornerRadius = shield ? 0.5f * side : 0.22f * side;
}

void ItemIcons::Show(engine::ui::Image& image, std::string_view iconPath) {
    const std::string key(iconPath);
    auto it = drawn_.find(key);
    if (it == drawn_.end() && !badges_.count(key)) {
        const std::string model = ModelPath(iconPath);
        if (std::unique_ptr<engine::RenderTexture> picture = model.empty() ? nullptr : Draw(model))
            it = drawn_.emplace(key, std::move(picture)).first;
        else
            badges_.insert(key);
    }
    if (it == drawn_.end()) {
        ShowBadge(image, iconPath);
        return;
    }
    image.SetPicture(it->second->picture(), iconPath);
    image.color = Vec4(1.f);
    image.cornerRadius = 0.f;
    image.preserveAspect = true;
}

std::unique_ptr<engine::RenderTexture> ItemIcons::Draw(const std::string& modelPath) {
    auto* renderer = world().GetService<engine::Renderer>();
    if (!renderer || !renderer->gpu()) return nullptr;
    if (!world().templates().Has(modelPath)) {
        static std::unordered_set<std::string> told;  // once per model, not once per shop
        if (told.insert(modelPath).second)
            engine::LogInfo("shop: no model '", modelPath, "' to draw an icon from; a badge stands in");
        return nullptr;
    }
    std::unique_ptr<engine::RenderTexture> target = renderer->CreateRenderTexture(kIconPixels, kIconPixels);
    if (!target) return nullptr;
    engine::Node* studio = world().CreateNode("IconStudio");
    studio->SetPosition(kStudio);
    engine::Node* turn = world().CreateNode("Turn", studio);
    turn->SetLocalEulerAngles(Vec3(0.f, kTurn, 0.f));
    engine::Node* model = world().Instantiate(modelPath, turn);
    Vec3 lo, hi;
    bool drawn = false;
    if (model && MeshBounds(*model, lo, hi))
        drawn = renderer->RenderToTexture(*target, *model, *FramingCamera(*studio, lo, hi));
    studio->SetActive(false);  // out of the frame's own drawing at once; freed at its end
    world().Destroy(studio);
    if (!drawn) return nullptr;
    return target;
}

void ItemIcons::OnDestroy() {
    // Destroyed after the renderer (the program's last shutdown): the window's OpenGL context may be gone,
    // and the pictures with it; deleting them now would call into a context that is no more.
    if (!world().GetService<engine::Renderer>())
        for (auto& entry : drawn_) entry.second->Forget();
    drawn_.clear();
}
