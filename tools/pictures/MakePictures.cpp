// make_pictures [--check] [DIR]: draws the game's flat pictures and writes them as PNG files under DIR
// (default: the resources folder, where the game finds them by resource path):
//
//   LuckPrefab/img_coin_turntable         a coin slot's (and a coin prize's) picture
//   LuckPrefab/img_turntable_slot_white   the wheel's slot wedges, 60 degrees about up, apex at the centre
//   LuckPrefab/img_turntable_slot_blue
//   LuckPrefab/img_superturntable_cn      the big wheel's banner, in Chinese and in English
//   LuckPrefab/img_superturntable_en
//   Settings/img_switch_on, img_switch_off   the settings switches
//   Settings/img_tab_on, img_tab_off         the language buttons, chosen and not
//   Loading/img_logo                      the game's logo
//   Loading/img_zhuanchang                the loading screen's transition: clouds, tiling both ways
//
//   cmake --build build/release --target make_pictures && ./build/release/tools/pictures/make_pictures
//
// With --check it writes nothing: it reads the pictures under DIR and says which differ from what it draws.
// Decoded pixels are compared, not the files' bytes, since two PNG encoders (or two versions of one) may
// pack the same pixels differently.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>

#include "engine/render/Png.h"
#include "engine/text/TextRenderer.h"
#include "tools/pictures/Raster.h"

namespace fs = std::filesystem;
using raster::Canvas;
using raster::Hex;
using raster::Vec2;
using raster::Vec4;

namespace {

// [SECTION] the look's colours (the interface's palette)
const Vec4 kCoin = Hex(0xFFC83D), kCoinEdge = Hex(0xD99A00), kCoinLight = Hex(0xFFE58A);
const Vec4 kWhite = Hex(0xFFFFFF);
const Vec4 kPrimary = Hex(0x4CD964), kPrimaryEdge = Hex(0x2E9E46);
const Vec4 kSecondaryEdge = Hex(0x1F7FC4);
const Vec4 kCrimson = Hex(0xD64545), kCrimsonDark = Hex(0x9E2F2F);
const Vec4 kNavy = Hex(0x2E5AAC), kGold = Hex(0xF5C542), kSteel = Hex(0xC9D3E0);

// A coin seen from the front: edge, face, ring and mark, a shine at the top left.
void FrontCoin(Canvas& c, Vec2 at, float r) {
    c.Fill(raster::Circle(at + Vec2(0.f, 0.08f * r), r), kCoinEdge);
    c.Fill(raster::Circle(at, 0.86f * r), raster::Radial(at - Vec2(0.3f * r), 1.2f * r, kCoinLight, kCoin));
    c.Fill(raster::Ring(at, 0.64f * r, 0.72f * r), Hex(0xE8A800));
    c.Fill(raster::RoundRect(at - Vec2(0.12f * r, 0.36f * r), at + Vec2(0.12f * r, 0.36f * r), 0.12f * r), kCoinEdge);
    c.Fill(raster::Ellipse(at + Vec2(-0.38f * r, -0.46f * r), Vec2(0.2f * r, 0.1f * r)), Hex(0xFFFFFF, 0.7f));
}

// A coin lying flat, seen from above at a slant: its edge below its face.
void FlatCoin(Canvas& c, Vec2 at, Vec2 radii, float thickness) {
    c.Fill(raster::Ellipse(at + Vec2(0.f, thickness), radii), kCoinEdge);
    c.Fill(raster::RoundRect(at - Vec2(radii.x, 0.f), at + Vec2(radii.x, thickness), 0.f), kCoinEdge);
    c.Fill(raster::Ellipse(at, radii),
           raster::Radial(at - Vec2(0.4f * radii.x, 0.f), radii.x * 1.4f, kCoinLight, kCoin));
}

void Sparkle(Canvas& c, Vec2 at, float r) {
    c.Fill(
        raster::Polygon({at + Vec2(0.f, -r), at + Vec2(0.22f * r, 0.f), at + Vec2(0.f, r), at + Vec2(-0.22f * r, 0.f)}),
        kWhite);
    c.Fill(
        raster::Polygon({at + Vec2(-r, 0.f), at + Vec2(0.f, 0.22f * r), at + Vec2(r, 0.f), at + Vec2(0.f, -0.22f * r)}),
        kWhite);
}

Canvas CoinPile() {
    Canvas c(256, 256);
    for (int i = 0; i < 3; ++i) FlatCoin(c, {92.f, 214.f - 24.f * i}, {70.f, 24.f}, 14.f);
    FrontCoin(c, {162.f, 126.f}, 80.f);
    Sparkle(c, {58.f, 96.f}, 22.f);
    Sparkle(c, {226.f, 44.f}, 16.f);
    return c;
}

Canvas SlotWedge(Vec4 centre, Vec4 rim) {
    Canvas c(512, 512);
    const Vec2 mid(256.f);
    c.Fill(raster::Wedge(mid, 256.f, 30.f), raster::Radial(mid, 256.f, centre, rim));
    return c;
}

// A crimson ribbon with folded ends and a gold line, the words across it.
Canvas Banner(engine::TextRenderer& fonts, const char* words) {
    Canvas c(1024, 256);
    for (float side : {-1.f, 1.f}) {  // the folded ends, behind the band
        const float x = 512.f + side * 420.f, tip = 512.f + side * 508.f;
        c.Fill(raster::Polygon({{x, 78.f}, {tip, 78.f}, {tip - side * 50.f, 150.f}, {tip, 222.f}, {x, 222.f}}),
               kCrimsonDark);
    }
    c.Fill(raster::RoundRect({110.f, 40.f}, {914.f, 214.f}, 36.f), kCrimsonDark);
    c.Fill(raster::RoundRect({110.f, 28.f}, {914.f, 200.f}, 36.f),
           raster::Vertical(Hex(0xE65A5A), kCrimson, 28.f, 200.f));
    c.Fill(raster::Minus(raster::RoundRect({126.f, 42.f}, {898.f, 186.f}, 26.f),
                         raster::RoundRect({134.f, 50.f}, {890.f, 178.f}, 20.f)),
           kGold);
    c.Text(fonts, words, {512.f, 116.f}, 112.f, 700.f, kWhite, Hex(0x6E1C1C, 0.9f));
    return c;
}

Canvas Switch(bool on) {
    Canvas c(256, 128);
    const Vec4 face = on ? kPrimary : Hex(0xC5CED8), edge = on ? kPrimaryEdge : Hex(0x9AA5B1);
    c.Fill(raster::RoundRect({4.f, 12.f}, {252.f, 124.f}, 56.f), edge);
    c.Fill(raster::RoundRect({4.f, 4.f}, {252.f, 112.f}, 54.f), face);
    const Vec2 knob(on ? 194.f : 62.f, 58.f);
    c.Fill(raster::Circle(knob + Vec2(0.f, 6.f), 44.f), Hex(0x000000, 0.22f));
    c.Fill(raster::Circle(knob, 44.f), raster::Vertical(kWhite, Hex(0xEEF2F6), 14.f, 102.f));
    return c;
}

Canvas Tab(bool on) {
    Canvas c(512, 128);
    if (on) {
        c.Fill(raster::RoundRect({0.f, 0.f}, {512.f, 128.f}, 40.f), kWhite);
        c.Fill(raster::Minus(raster::RoundRect({0.f, 0.f}, {512.f, 128.f}, 40.f),
                             raster::RoundRect({8.f, 8.f}, {504.f, 120.f}, 32.f)),
               Hex(0x57ABEB));
    } else {
        c.Fill(raster::RoundRect({0.f, 0.f}, {512.f, 128.f}, 40.f),
               raster::Vertical(Hex(0x2B8CD6), kSecondaryEdge, 0.f, 128.f));
    }
    return c;
}

// A round shield (steel rim, navy face, gold cross and boss) over the game's name in white and gold.
Canvas Logo(engine::TextRenderer& fonts) {
    Canvas c(1024, 512);
    const Vec2 at(512.f, 182.f);
    c.Fill(raster::Circle(at + Vec2(0.f, 10.f), 170.f), Hex(0x1B2A41, 0.35f));
    c.Fill(raster::Circle(at, 170.f), raster::Radial(at - Vec2(60.f), 260.f, Hex(0xEEF2F8), kSteel));
    c.Fill(raster::Circle(at, 146.f), raster::Radial(at - Vec2(50.f), 220.f, Hex(0x3F70C8), kNavy));
    c.Fill(raster::RoundRect(at - Vec2(100.f, 15.f), at + Vec2(100.f, 15.f), 12.f), kGold);
    c.Fill(raster::RoundRect(at - Vec2(15.f, 100.f), at + Vec2(15.f, 100.f), 12.f), kGold);
    c.Fill(raster::Circle(at, 38.f), raster::Radial(at - Vec2(12.f), 50.f, Hex(0xFFE58A), kGold));
    c.Fill(raster::Ellipse(at + Vec2(-70.f, -86.f), {34.f, 14.f}), Hex(0xFFFFFF, 0.45f));
    c.Text(fonts, "BULWARK", {512.f, 408.f}, 170.f, 960.f, kGold, Hex(0xD99A00));  // a gold depth below
    c.Text(fonts, "BULWARK", {512.f, 392.f}, 170.f, 960.f, kWhite, Hex(0x1B2A41, 0.9f));
    return c;
}

// Soft clouds that tile both ways: puffs placed at random, each counted again one picture away on every side.
Canvas Clouds() {
    constexpr int kSize = 512, kPuffs = 26;
    Canvas c(kSize, kSize);
    struct Puff {
        Vec2 at;
        float radius;
    };
    std::vector<Puff> puffs;
    unsigned state = 12345u;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1u << 24);
    };
    for (int i = 0; i < kPuffs; ++i) puffs.push_back({{next() * kSize, next() * kSize}, 34.f + 44.f * next()});
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float density = 0.f;
            for (const Puff& p : puffs)
                for (int oy = -1; oy <= 1; ++oy)
                    for (int ox = -1; ox <= 1; ++ox) {
                        const Vec2 d = Vec2(float(x), float(y)) - (p.at + Vec2(float(ox * kSize), float(oy * kSize)));
                        density += std::exp(-glm::dot(d, d) / (p.radius * p.radius));
                    }
            const float t = std::clamp((density - 0.3f) / 0.7f, 0.f, 1.f);
            const float alpha = t * t * (3.f - 2.f * t);
            c.Blend(x, y, Vec4(glm::mix(engine::Vec3(Hex(0xD6E8FA)), engine::Vec3(1.f), alpha), alpha));
        }
    return c;
}

// Whether the picture in `file` has exactly the pixels of `canvas`; says what differs when it has not.
bool SameAsFile(const Canvas& canvas, const fs::path& file, const char* name) {
    int width = 0, height = 0;
    std::vector<uint8_t> stored;
    if (std::string why; !engine::LoadPng(file.string(), width, height, stored, why)) {
        std::printf("%-40s cannot be read: %s\n", name, why.c_str());
        return false;
    }
    if (width != canvas.width() || height != canvas.height()) {
        std::printf("%-40s is %d x %d, drawn %d x %d\n", name, width, height, canvas.width(), canvas.height());
        return false;
    }
    const std::vector<uint8_t> drawn = canvas.Rgba8();
    size_t differing = 0;
    int largest = 0;
    for (size_t i = 0; i < drawn.size(); i += 4) {
        int worst = 0;
        for (size_t k = 0; k < 4; ++k) worst = std::max(worst, std::abs(int(drawn[i + k]) - int(stored[i + k])));
        if (worst > 0) ++differing;
        largest = std::max(largest, worst);
    }
    if (differing == 0) return true;
    std::printf("%-40s differs in %zu of %d pixels (by up to %d of 255)\n", name, differing, width * height, largest);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    fs::path dir = BULWARK_ASSETS_DIR;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--check")
            check = true;
        else
            dir = argv[i];
    }
    if (!check)
        for (const char* sub : {"LuckPrefab", "Settings", "Loading"}) fs::create_directories(dir / sub);
    engine::TextRenderer fonts;
    if (!fonts.ok()) {
        std::fprintf(stderr, "make_pictures: the game's fonts cannot be opened\n");
        return 1;
    }
    const std::pair<const char*, Canvas> pictures[] = {
        {"LuckPrefab/img_coin_turntable", CoinPile()},
        {"LuckPrefab/img_turntable_slot_white", SlotWedge(kWhite, Hex(0xE3EEF9))},
        {"LuckPrefab/img_turntable_slot_blue", SlotWedge(Hex(0x62BDF8), Hex(0x2F8FDB))},
        {"LuckPrefab/img_superturntable_cn", Banner(fonts, "超级转盘")},
        {"LuckPrefab/img_superturntable_en", Banner(fonts, "SUPER SPIN")},
        {"Settings/img_switch_on", Switch(true)},
        {"Settings/img_switch_off", Switch(false)},
        {"Settings/img_tab_on", Tab(true)},
        {"Settings/img_tab_off", Tab(false)},
        {"Loading/img_logo", Logo(fonts)},
        {"Loading/img_zhuanchang", Clouds()},
    };
    int failed = 0;
    for (const auto& [name, canvas] : pictures) {
        const fs::path file = dir / (std::string(name) + ".png");
        if (check) {
            if (!SameAsFile(canvas, file, name)) ++failed;
        } else if (canvas.Save(file.string())) {
            std::printf("%-40s %4d x %d\n", name, canvas.width(), canvas.height());
        } else {
            ++failed;
        }
    }
    if (check && failed > 0)
        std::printf(
            "make_pictures: %d of %zu pictures under %s differ from what the tool draws; draw them again "
            "with make_pictures\n",
            failed, std::size(pictures), dir.string().c_str());
    else if (check)
        std::printf("make_pictures: the %zu pictures under %s are what the tool draws\n", std::size(pictures),
                    dir.string().c_str());
    return failed == 0 ? 0 : 1;
}
