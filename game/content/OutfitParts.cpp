/*
 * Turns an OutfitLook into part lists for the warrior's hips, leg, torso, head, arm and hand, each
 * in the space of its own node. The public functions at the end lay down the body shapes; Torso
 * and Head then call the Add helpers, which read the look's choices and append to the same list.
 * Nothing is kept between calls and nothing is merged here: the caller gets a PartList.
 * Throughout, y is up, +z is his front and -z his back, and a `side` of -1 or 1 mirrors a part
 * across x.
 */
#include "game/content/OutfitParts.h"

#include <cmath>

#include "game/content/OutfitLook.h"
#include "game/content/Palette.h"
#include "game/content/WarriorRig.h"

namespace outfitparts {

namespace {

using engine::Vec3;
using engine::Vec4;
using engine::ui::Rgb;
using meshkit::PartList;
using meshkit::Shape;
namespace pal = palette;

constexpr float kDegree = 0.0174533f;
// A positive turn about x moves the lower end towards -z: the hem, 0.43 below the cape's centre,
// goes back by 0.43 x sin 10 = 0.07.
const Vec3 kCapeTilt{10.f, 0.f, 0.f};   // the cape's own slope, its hem away from his back
// 90 degrees stand the disc's axis along z and the cape's 10 come on top. Change it together with
// kCapeTilt and the 10s written out in AddMark.
const Vec3 kCapeDisc{100.f, 0.f, 0.f};  // a disc lying on the cape
// On his back, further out means a smaller z, so a piece at kCapeZ - 0.01 covers one at kCapeZ.
constexpr float kCapeZ = -0.3f;         // just behind the cape's face
// The tunic is 0.44 deep, which puts its front at 0.22. A piece 0.03 thick placed here runs from
// 0.215 to 0.245, its back sunk slightly into the cloth so that no gap shows.
constexpr float kChestZ = 0.23f;        // just in front of the tunic's chest

// Alpha 0 marks a colour as not set, so a colour meant to be used needs an alpha above 0.
Vec4 Or(Vec4 color, Vec4 otherwise) { return color.w > 0.f ? color : otherwise; }

// [SECTION] shoulders

void AddShoulder(PartList& p, const OutfitLook& k, float side) {
    const Vec3 at{side * 0.29f, 0.33f, 0.f};
    switch (k.shoulders) {
        case Shoulders::None:
        // The ruff is a single ring round the neck, so AddShoulders adds it once and not once per
        // side.
        case Shoulders::Ruff:
            break;
        case Shoulders::Plates:
            p.Add(Shape::Sphere, at, {0.24f, 0.17f, 0.24f}, k.shoulderColor);
            break;
        case Shoulders::Pads:
            p.Add(Shape::Sphere, at, {0.2f, 0.12f, 0.22f}, k.shoulderColor);
            break;
        case Shoulders::Pauldrons:
            p.Add(Shape::Sphere, at + Vec3(side * 0.03f, 0.02f, 0.f), {0.34f, 0.22f, 0.32f}, k.shoulderColor)
                .Add(Shape::Cylinder, at + Vec3(side * 0.05f, -0.06f, 0.f), {0.32f, 0.05f, 0.3f}, k.trim);
            break;
        case Shoulders::Fur:
            p.Add(Shape::Sphere, at + Vec3(0.f, 0.03f, -0.02f), {0.36f, 0.26f, 0.36f}, k.shoulderColor);
            break;
        case Shoulders::Sode:  // flat plates hanging out over the upper arms, a gold band at the hem
            // The turn has the sign of `side`, which swings the lower edge outwards. The band
            // follows the plate's slope: 0.148 along 28 degrees is 0.07 out and 0.13 down, from
            // (0.07, -0.08) to (0.14, -0.21).
            p.Add(Shape::Box, at + Vec3(side * 0.07f, -0.08f, 0.f), {0.08f, 0.3f, 0.32f}, k.shoulderColor,
                  {0.f, 0.f, side * 28.f})
                .Add(Shape::Box, at + Vec3(side * 0.14f, -0.21f, 0.f), {0.09f, 0.05f, 0.33f}, k.trim,
                     {0.f, 0.f, side * 28.f});
            break;
        case Shoulders::Spiked:
            // The spikes take the opposite sign to the hanging plates above, because here it is
            // the upper end, the tip, that has to lean outwards.
            p.Add(Shape::Sphere, at + Vec3(side * 0.03f, 0.02f, 0.f), {0.34f, 0.24f, 0.32f}, k.shoulderColor)
                .Add(Shape::Cone, at + Vec3(side * 0.1f, 0.16f, 0.04f), {0.09f, 0.24f, 0.09f}, k.trim,
                     {0.f, 0.f, -side * 30.f})
                .Add(Shape::Cone, at + Vec3(side * 0.06f, 0.14f, -0.08f), {0.08f, 0.2f, 0.08f}, k.trim,
                     {-20.f, 0.f, -side * 20.f});
            break;
    }
}

void AddShoulders(PartList& p, const OutfitLook& k) {
    for (float side : {-1.f, 1.f}) AddShoulder(p, k, side);
    if (k.shoulders == Shoulders::Fur)  // a fur collar across the back
        p.Add(Shape::Sphere, {0.f, 0.38f, -0.1f}, {0.5f, 0.2f, 0.3f}, k.shoulderColor);
    if (k.shoulders == Shoulders::Ruff)  // a ring of points round the neck, in alternating colours
        for (int i = 0; i < 10; ++i) {
            // The extra 18 degrees put point 2 at 90, right in front, and point 7 at 270, right
            // behind. Ten is even, so the two colours alternate all the way round.
            const float deg = i * 36.f + 18.f, a = deg * kDegree;
            // The turn about z comes first and lays the cone along +x, 22 degrees below level; the
            // turn about y then points it out along its own radius. It takes -deg because a
            // positive turn about y carries +x towards -z, while the position uses +sin for z.
            p.Add(Shape::Cone, {0.2f * std::cos(a), 0.37f, 0.17f * std::sin(a)}, {0.14f, 0.24f, 0.07f},
                  i % 2 ? k.trim : k.shoulderColor, {0.f, -deg, -112.f});
        }
}

// [SECTION] chest and cape

void AddChest(PartList& p, const OutfitLook& k) {
    switch (k.chest) {
        case Chest::None:
            break;
        case Chest::Plate:
            // The plate is 0.04 wider and deeper than the tunic's 0.56 x 0.44, so it stands out by
            // 0.02 all round and hides the cloth under it.
            p.Add(Shape::Cylinder, {0.f, 0.2f, 0.f}, {0.6f, 0.36f, 0.48f}, k.chestColor)
                .Add(Shape::Box, {0.f, 0.22f, 0.245f}, {0.06f, 0.24f, 0.02f}, k.chestAccent)
                .Add(Shape::Box, {0.f, 0.26f, 0.245f}, {0.18f, 0.06f, 0.02f}, k.chestAccent);
            break;
        case Chest::Cuirass:
            p.Add(Shape::Cylinder, {0.f, 0.2f, 0.f}, {0.6f, 0.36f, 0.48f}, k.chestColor)
                .Add(Shape::Cylinder, {0.f, 0.05f, 0.f}, {0.62f, 0.05f, 0.5f}, k.trim)
                .Add(Shape::Sphere, {0.f, 0.22f, 0.24f}, {0.12f, 0.12f, 0.06f}, k.chestAccent);
            break;
        case Chest::Lamellar:
            // The bands are centred at 0.04, 0.15 and 0.26 and are 0.05 high, so 0.06 of tunic
            // shows between them. The lacing runs from 0 to 0.3 and crosses all three.
            for (int i = 0; i < 3; ++i)
                p.Add(Shape::Cylinder, {0.f, 0.04f + i * 0.11f, 0.f}, {0.6f, 0.05f, 0.48f}, k.chestColor);
            p.Add(Shape::Box, {0.f, 0.15f, 0.24f}, {0.04f, 0.3f, 0.02f}, k.chestAccent);  // the lacing
            break;
        case Chest::Strap:
            // The same turn in front and behind makes both halves rise towards -x, so they read as
            // one strap over that shoulder.
            for (float z : {kChestZ, -kChestZ})
                p.Add(Shape::Box, {0.f, 0.18f, z}, {0.08f, 0.56f, 0.03f}, k.chestColor, {0.f, 0.f, 38.f});
            break;
        case Chest::Star:  // eight points: two squares, one turned
            for (float turn : {0.f, 45.f})
                p.Add(Shape::Box, {0.f, 0.2f, kChestZ}, {0.15f, 0.15f, 0.03f}, k.chestColor, {0.f, 0.f, turn});
            break;
        case Chest::Diamonds:
            // A 0.1 square standing on its corner is 0.141 tall and the step is only 0.13, so
            // neighbouring tips overlap a little and the row has no gaps.
            for (int i = 0; i < 3; ++i)
                p.Add(Shape::Box, {0.f, 0.04f + i * 0.13f, kChestZ}, {0.1f, 0.1f, 0.03f}, k.chestColor,
                      {0.f, 0.f, 45.f});
            break;
    }
}

void AddMark(PartList& p, const OutfitLook& k) {
    switch (k.mark) {
        case Mark::None:
            break;
        case Mark::Cross:
            p.Add(Shape::Box, {0.f, 0.02f, kCapeZ + 0.005f}, {0.08f, 0.3f, 0.02f}, k.emblem, kCapeTilt)
                .Add(Shape::Box, {0.f, 0.06f, kCapeZ}, {0.24f, 0.07f, 0.02f}, k.emblem, kCapeTilt);
            break;
        case Mark::Diamond:
            // The 45 about z is applied before the 10 about x: the square turns within its own
            // plane and then leans with the cape.
            p.Add(Shape::Box, {0.f, 0.04f, kCapeZ}, {0.2f, 0.2f, 0.02f}, k.emblem, {10.f, 0.f, 45.f});
            break;
        case Mark::Star:
            // Three bars through one centre make six points. They overlap at the same depth, which
            // does not show because they share a colour.
            for (float turn : {45.f, -45.f, 0.f})
                p.Add(Shape::Box, {0.f, 0.04f, kCapeZ}, {0.06f, 0.26f, 0.02f}, k.emblem, {10.f, 0.f, turn});
            break;
        case Mark::Moon:  // a disc, bitten by a disc of the cape's colour
            // The second disc hides part of the first and does not cut it. It lies 0.01 further
            // out and is shifted by (-0.07, 0.03), and it passes for background only while it has
            // exactly the cape's colour.
            p.Add(Shape::Disc, {0.f, 0.06f, kCapeZ}, {0.26f, 0.02f, 0.26f}, k.emblem, kCapeDisc)
                .Add(Shape::Disc, {-0.07f, 0.09f, kCapeZ - 0.01f}, {0.22f, 0.02f, 0.22f}, k.cape, kCapeDisc);
            break;
        case Mark::Snowflake:
            for (float turn : {0.f, 60.f, 120.f})
                p.Add(Shape::Box, {0.f, 0.04f, kCapeZ}, {0.05f, 0.3f, 0.02f}, k.emblem, {10.f, 0.f, turn});
            break;
        case Mark::Sun:  // rays behind a disc
            // Four bars through the centre give eight rays, each 0.17 long. The disc of radius
            // 0.09 lies over their crossing and leaves 0.08 of each in view.
            for (float turn : {0.f, 45.f, 90.f, 135.f})
                p.Add(Shape::Box, {0.f, 0.05f, kCapeZ}, {0.05f, 0.34f, 0.02f}, k.emblem, {10.f, 0.f, turn});
            p.Add(Shape::Disc, {0.f, 0.05f, kCapeZ - 0.01f}, {0.18f, 0.02f, 0.18f}, k.emblem, kCapeDisc);
            break;
    }
}

void AddCape(PartList& p, const OutfitLook& k) {
    // Without a cape there is no mark either, whatever k.mark says, since the mark would have
    // nothing to lie on.
    if (k.cape.w <= 0.f) return;
    p.Add(Shape::Box, {0.f, -0.02f, -0.26f}, {0.56f, 0.86f, 0.04f}, k.cape, kCapeTilt)
        .Add(Shape::Box, {0.f, 0.37f, -0.22f}, {0.5f, 0.06f, 0.08f}, k.trim);  // where it is fastened
    AddMark(p, k);
}

// [SECTION] headgear, in the head node's space: the head is a ball of diameter 0.5 centred 0.2 up

void AddRound(PartList& p, const OutfitLook& k) {
    // The shell is larger than the head but set back by 0.03, which keeps the face free: at eye
    // height, 0.21, its front is at z 0.22 while the head's is at 0.25. The other caps of about
    // this size work the same way.
    p.Add(Shape::Sphere, {0.f, 0.33f, -0.03f}, {0.56f, 0.48f, 0.58f}, k.helmetColor)
        .Add(Shape::Cylinder, {0.f, 0.24f, -0.03f}, {0.58f, 0.07f, 0.6f}, k.helmetTrim)
        .Add(Shape::Box, {0.f, 0.17f, 0.27f}, {0.05f, 0.16f, 0.04f}, k.helmetColor);  // nose guard
}

void AddHood(PartList& p, const OutfitLook& k) {  // a pointed hood that falls behind the neck
    // The negative turn about x tips the hood's point backwards. The low cylinder at z -0.18 fills
    // in behind the neck, where the round shell curves away.
    p.Add(Shape::Sphere, {0.f, 0.26f, -0.1f}, {0.58f, 0.56f, 0.56f}, k.helmetColor)
        .Add(Shape::Cone, {0.f, 0.6f, -0.16f}, {0.34f, 0.36f, 0.34f}, k.helmetColor, {-25.f, 0.f, 0.f})
        .Add(Shape::Cylinder, {0.f, 0.05f, -0.18f}, {0.42f, 0.16f, 0.22f}, k.helmetColor)
        .Add(Shape::Cylinder, {0.f, 0.27f, 0.03f}, {0.6f, 0.04f, 0.5f}, k.helmetTrim);
}

void AddCrown(PartList& p, const OutfitLook& k) {
    // The colours swap roles here: the cap takes helmetTrim, while the ring and its points take
    // helmetColor.
    p.Add(Shape::Sphere, {0.f, 0.34f, -0.02f}, {0.5f, 0.4f, 0.5f}, k.helmetTrim)  // velvet cap
        .Add(Shape::Cylinder, {0.f, 0.36f, -0.02f}, {0.56f, 0.14f, 0.56f}, k.helmetColor);
    for (int i = 0; i < 6; ++i) {
        // Point 0 is in front and the rest follow every 60 degrees. The points begin at 0.42, just
        // below the ring's top at 0.43, so they grow out of it without a gap.
        const float a = i * 60.f * kDegree;
        p.Add(Shape::Cone, {0.26f * std::sin(a), 0.5f, -0.02f + 0.26f * std::cos(a)}, {0.1f, 0.16f, 0.1f},
              k.helmetColor);
    }
    p.Add(Shape::Sphere, {0.f, 0.37f, 0.27f}, Vec3(0.07f), k.helmetAccent);  // a ruby in front
}

void AddHorned(PartList& p, const OutfitLook& k) {
    p.Add(Shape::Sphere, {0.f, 0.33f, -0.03f}, {0.56f, 0.46f, 0.58f}, k.helmetColor)
        .Add(Shape::Cylinder, {0.f, 0.23f, -0.03f}, {0.58f, 0.06f, 0.6f}, Rgb(0x6B7480));
    // Each horn leans outwards by 50 degrees, and its base, about 0.21 from the middle, is buried
    // in the cap, which is 0.28 wide on each side. helmetTrim colours the horns, not the band,
    // which has a fixed colour.
    for (float side : {-1.f, 1.f})
        p.Add(Shape::Cone, {side * 0.34f, 0.46f, -0.03f}, {0.12f, 0.34f, 0.12f}, k.helmetTrim,
              {0.f, 0.f, -side * 50.f});
}

void AddWinged(PartList& p, const OutfitLook& k) {
    p.Add(Shape::Sphere, {0.f, 0.33f, -0.03f}, {0.56f, 0.48f, 0.58f}, k.helmetColor)
        .Add(Shape::Cylinder, {0.f, 0.24f, -0.03f}, {0.58f, 0.07f, 0.6f}, pal::kGold)
        .Add(Shape::Sphere, {0.f, 0.62f, -0.08f}, {0.12f, 0.22f, 0.34f}, k.helmetAccent, {-20.f, 0.f, 0.f});
    // Each wing is two thin plates. The second is smaller, sits higher and further back and leans
    // more, 35 degrees against 15, so that the wing sweeps backwards.
    for (float side : {-1.f, 1.f})
        p.Add(Shape::Box, {side * 0.33f, 0.42f, -0.08f}, {0.04f, 0.3f, 0.22f}, k.helmetTrim, {-15.f, 0.f, -side * 25.f})
            .Add(Shape::Box, {side * 0.36f, 0.5f, -0.16f}, {0.04f, 0.22f, 0.18f}, k.helmetTrim,
                 {-35.f, 0.f, -side * 35.f});
}

void AddKabuto(PartList& p, const OutfitLook& k) {
    // The two neck-guard rings widen from 0.68 to 0.78 but are set so far back that their fronts
    // end at z 0.14, well inside the head, whose front is near 0.24 at that height.
    p.Add(Shape::Sphere, {0.f, 0.34f, -0.03f}, {0.56f, 0.44f, 0.58f}, k.helmetColor)
        .Add(Shape::Cylinder, {0.f, 0.25f, -0.03f}, {0.58f, 0.05f, 0.6f}, k.helmetTrim)
        // the neck guard steps out over the ears and the neck, hidden in front by the face
        .Add(Shape::Cylinder, {0.f, 0.19f, -0.12f}, {0.68f, 0.08f, 0.52f}, k.helmetColor)
        .Add(Shape::Cylinder, {0.f, 0.12f, -0.14f}, {0.78f, 0.07f, 0.56f}, k.helmetColor)
        .Add(Shape::Sphere, {0.f, 0.38f, 0.27f}, {0.09f, 0.09f, 0.04f}, k.helmetTrim);
    // The bars lean apart: their lower ends come within 0.03 of the middle at a height of about
    // 0.365, next to the round piece on the brow, and their tops spread to 0.17.
    for (float side : {-1.f, 1.f})  // the crescent on the brow, opening upwards
        p.Add(Shape::Box, {side * 0.1f, 0.52f, 0.24f}, {0.05f, 0.34f, 0.03f}, k.helmetAccent, {0.f, 0.f, -side * 24.f});
}

void AddGreatHelm(PartList& p, const OutfitLook& k) {
    // The bucket's radius of 0.28 swallows the face, eyes included, as they end at z 0.245. The
    // slit is therefore a box of the eye colour laid on the outside, from z 0.26 to 0.29.
    p.Add(Shape::Cylinder, {0.f, 0.28f, 0.f}, {0.56f, 0.5f, 0.56f}, k.helmetColor)
        .Add(Shape::Sphere, {0.f, 0.53f, 0.f}, {0.56f, 0.16f, 0.56f}, k.helmetColor)
        .Add(Shape::Box, {0.f, 0.29f, 0.275f}, {0.4f, 0.05f, 0.03f}, pal::kEye)        // the eye slit
        .Add(Shape::Box, {0.f, 0.17f, 0.275f}, {0.05f, 0.18f, 0.03f}, k.helmetTrim)    // a ridge below it
        .Add(Shape::Cylinder, {0.f, 0.04f, 0.f}, {0.58f, 0.05f, 0.58f}, k.helmetTrim)  // the rim
        .Add(Shape::Sphere, {0.f, 0.68f, -0.06f}, {0.14f, 0.3f, 0.42f}, k.helmetAccent, {-25.f, 0.f, 0.f});
}

void AddBearHood(PartList& p, const OutfitLook& k) {  // the pelt over his head, the bear's head on top
    p.Add(Shape::Sphere, {0.f, 0.27f, -0.1f}, {0.62f, 0.54f, 0.58f}, k.helmetColor)
        .Add(Shape::Sphere, {0.f, 0.5f, 0.02f}, {0.5f, 0.34f, 0.48f}, k.helmetColor)
        .Add(Shape::Sphere, {0.f, 0.47f, 0.25f}, {0.22f, 0.15f, 0.16f}, k.helmetTrim)    // muzzle
        .Add(Shape::Sphere, {0.f, 0.5f, 0.33f}, {0.08f, 0.06f, 0.05f}, k.helmetAccent);  // nose
    // Each ear is a large sphere with a smaller one in the trim colour. The small one is set 0.035
    // further forward so that it breaks through the front of the large one.
    for (float side : {-1.f, 1.f})
        p.Add(Shape::Sphere, {side * 0.11f, 0.58f, 0.2f}, Vec3(0.05f), k.helmetAccent)
            .Add(Shape::Sphere, {side * 0.2f, 0.66f, -0.01f}, {0.15f, 0.15f, 0.09f}, k.helmetColor)
            .Add(Shape::Sphere, {side * 0.2f, 0.66f, 0.025f}, {0.08f, 0.08f, 0.04f}, k.helmetTrim);
}

void AddIceCrown(PartList& p, const OutfitLook& k) {
    p.Add(Shape::Sphere, {0.f, 0.33f, -0.03f}, {0.54f, 0.44f, 0.56f}, k.helmetColor)
        .Add(Shape::Cylinder, {0.f, 0.36f, -0.03f}, {0.58f, 0.09f, 0.6f}, k.helmetTrim);
    for (int i = 0; i < 8; ++i) {  // ice spikes round the band, the tallest in front
        const float deg = i * 45.f, a = deg * kDegree;
        // Spike 0 is in front and 1 and 7 are its neighbours. Adding half the height to 0.38 below
        // keeps every base at 0.38, sunk in the band, whose top is at 0.405, while the tips end at
        // 0.80, 0.70 and 0.62.
        const float tall = i == 0 ? 0.42f : (i == 1 || i == 7) ? 0.32f : 0.24f;
        p.Add(Shape::Cone, {0.26f * std::sin(a), 0.38f + tall * 0.5f, -0.03f + 0.27f * std::cos(a)},
              {0.11f, tall, 0.11f}, k.helmetAccent);
    }
}

void AddWizardHat(PartList& p, const OutfitLook& k) {
    // The brim and the tall cone both start around 0.37. The small cone sits over the tall one's
    // tip at 0.89 and leans back by 40 degrees, which makes the bend.
    p.Add(Shape::Disc, {0.f, 0.37f, -0.02f}, {0.86f, 0.04f, 0.86f}, k.helmetColor)
        .Add(Shape::Cone, {0.f, 0.63f, -0.04f}, {0.5f, 0.52f, 0.5f}, k.helmetColor)
        .Add(Shape::Cone, {0.f, 0.9f, -0.13f}, {0.17f, 0.22f, 0.17f}, k.helmetColor, {-40.f, 0.f, 0.f})
        .Add(Shape::Cylinder, {0.f, 0.42f, -0.03f}, {0.47f, 0.07f, 0.47f}, k.helmetTrim);
    // The lean of -25 follows the cone's side, which narrows by 0.25 over a height of 0.52, close
    // to 26 degrees. At height 0.55 that side is at z 0.12, so the star at 0.13 lies just on it.
    for (float turn : {0.f, 45.f})  // a star on its front
        p.Add(Shape::Box, {0.f, 0.55f, 0.13f}, {0.1f, 0.1f, 0.03f}, k.helmetAccent, {-25.f, 0.f, turn});
}

void AddJesterHat(PartList& p, const OutfitLook& k) {
    p.Add(Shape::Sphere, {0.f, 0.34f, -0.03f}, {0.54f, 0.4f, 0.56f}, k.helmetColor)
        .Add(Shape::Cylinder, {0.f, 0.25f, -0.03f}, {0.57f, 0.07f, 0.59f}, k.helmetTrim);
    // A turn of 108 degrees points the cone outwards and 18 degrees below level. Half its length,
    // 0.22, then puts the tip at about (0.52, 0.43), where the bell is; move the two together.
    for (float side : {-1.f, 1.f})  // a floppy point to each side, a bell at its tip
        p.Add(Shape::Cone, {side * 0.31f, 0.5f, -0.03f}, {0.2f, 0.44f, 0.2f}, side < 0.f ? k.helmetTrim : k.helmetColor,
              {0.f, 0.f, -side * 108.f})
            .Add(Shape::Sphere, {side * 0.53f, 0.43f, -0.03f}, Vec3(0.11f), k.helmetAccent);
}

void AddCrested(PartList& p, const OutfitLook& k) {
    // Turned 90 degrees about x, the disc's second size becomes its depth and its third its
    // height, so the crest is 0.8 wide, 0.38 tall and 0.1 thick. It spans 0.41 to 0.79, and its
    // lower middle is hidden in the cap, whose top is at 0.57.
    p.Add(Shape::Sphere, {0.f, 0.33f, -0.03f}, {0.56f, 0.48f, 0.58f}, k.helmetColor)
        .Add(Shape::Cylinder, {0.f, 0.24f, -0.03f}, {0.58f, 0.07f, 0.6f}, k.helmetTrim)
        .Add(Shape::Disc, {0.f, 0.6f, -0.03f}, {0.8f, 0.1f, 0.38f}, k.helmetAccent, {90.f, 0.f, 0.f})  // the crest
        .Add(Shape::Box, {0.f, 0.57f, -0.03f}, {0.5f, 0.07f, 0.13f}, k.helmetTrim);
    for (float side : {-1.f, 1.f})
        p.Add(Shape::Box, {side * 0.25f, 0.12f, 0.07f}, {0.05f, 0.2f, 0.18f}, k.helmetColor);  // cheek guards
}

void AddHelmet(PartList& p, const OutfitLook& k) {
    // There is no default: a helmet without a case adds nothing and leaves the head bare, so a new
    // enum value needs its own line here.
    switch (k.helmet) {
        case Helmet::Round:
            return AddRound(p, k);
        case Helmet::Hood:
            return AddHood(p, k);
        case Helmet::Crown:
            return AddCrown(p, k);
        case Helmet::Horned:
            return AddHorned(p, k);
        case Helmet::Winged:
            return AddWinged(p, k);
        case Helmet::Kabuto:
            return AddKabuto(p, k);
        case Helmet::GreatHelm:
            return AddGreatHelm(p, k);
        case Helmet::BearHood:
            return AddBearHood(p, k);
        case Helmet::IceCrown:
            return AddIceCrown(p, k);
        case Helmet::WizardHat:
            return AddWizardHat(p, k);
        case Helmet::JesterHat:
            return AddJesterHat(p, k);
        case Helmet::Crested:
            return AddCrested(p, k);
    }
}

void AddBeard(PartList& p, const OutfitLook& k) {
    if (k.beard.w <= 0.f) return;
    if (k.helmet == Helmet::WizardHat) {  // long and pointed, over the chest
        // 170 degrees about x turns the cone upside down with its tip slightly forward, ending
        // near y -0.25 and z 0.24, so that it hangs in front of the chest.
        p.Add(Shape::Cone, {0.f, -0.04f, 0.2f}, {0.3f, 0.42f, 0.16f}, k.beard, {170.f, 0.f, 0.f})
            .Add(Shape::Box, {0.f, 0.13f, 0.25f}, {0.2f, 0.05f, 0.05f}, k.beard);
        return;
    }
    p.Add(Shape::Sphere, {0.f, 0.07f, 0.17f}, {0.38f, 0.26f, 0.2f}, k.beard)  // full and round
        .Add(Shape::Box, {0.f, 0.13f, 0.25f}, {0.2f, 0.05f, 0.05f}, k.beard);
}

}  // namespace

PartList Hips(const OutfitLook& k) {
    PartList p;
    // Each band is wider than the skirt where it crosses it or caps its top: the hem by 0.02,
    // while the belt at 0.04 covers the upper edge at 0.05.
    p.Add(Shape::Cylinder, {0.f, -0.1f, 0.f}, {0.64f, 0.3f, 0.52f}, k.tunic)  // the tunic's skirt
        .Add(Shape::Cylinder, {0.f, -0.235f, 0.f}, {0.66f, 0.05f, 0.54f}, k.trim)
        .Add(Shape::Cylinder, {0.f, 0.04f, 0.f}, {0.6f, 0.08f, 0.48f}, k.trim)  // belt
        .Add(Shape::Box, {0.f, 0.04f, 0.24f}, {0.12f, 0.1f, 0.04f}, pal::kSteel);
    return p;
}

PartList Leg(const OutfitLook& k) {
    PartList p;
    // Everything is below y = 0, so turning the node swings the leg from its top. The boot starts
    // 0.05 above the trouser's end, which hides the joint, and is shifted 0.03 forward for the
    // toes. The shapes are symmetrical in x, so one list fits either leg.
    p.Add(Shape::Cylinder, {0.f, -0.28f, 0.f}, {0.16f, 0.5f, 0.16f}, k.trousers)
        .Add(Shape::Box, {0.f, -0.55f, 0.03f}, {0.18f, 0.14f, 0.28f}, k.boots);
    return p;
}

PartList Torso(const OutfitLook& k) {
    PartList p;
    // The collar starts at 0.365, below the chest's top at 0.39, so the two join without a gap.
    p.Add(Shape::Cylinder, {0.f, 0.17f, 0.f}, {0.56f, 0.44f, 0.44f}, k.tunic)   // chest
        .Add(Shape::Cylinder, {0.f, 0.4f, 0.f}, {0.34f, 0.07f, 0.3f}, k.trim);  // collar
    AddChest(p, k);
    AddShoulders(p, k);
    AddCape(p, k);
    return p;
}

PartList Head(const OutfitLook& k) {
    PartList p;
    p.Add(Shape::Sphere, {0.f, 0.2f, 0.f}, Vec3(0.5f), pal::kSkin);
    // The eyes are flat spheres mostly sunk in the head: its surface is at about z 0.233 there and
    // theirs ends at 0.245, so only a thin cap shows.
    for (float side : {-1.f, 1.f})
        p.Add(Shape::Sphere, {side * 0.09f, 0.21f, 0.225f}, {0.06f, 0.07f, 0.04f}, pal::kEye);
    AddBeard(p, k);
    AddHelmet(p, k);
    return p;
}

PartList Arm(const OutfitLook& k) {
    const Vec4 sleeve = Or(k.sleeves, k.tunic);
    PartList p;
    // The sleeve hangs from the node's origin, so a turn swings it from the shoulder. Its length
    // and the cuff at 80 percent of it both come from rig::kArmLength and follow a change there.
    p.Add(Shape::Cylinder, {0.f, -rig::kArmLength * 0.5f, 0.f}, {0.14f, rig::kArmLength, 0.14f}, sleeve)
        .Add(Shape::Cylinder, {0.f, -rig::kArmLength * 0.8f, 0.f}, {0.155f, 0.08f, 0.155f}, k.trim);  // cuff
    return p;
}

PartList Hand() {
    PartList p;
    // Takes no look, as the hand is bare skin in every outfit, and is centred on its own node.
    p.Add(Shape::Sphere, Vec3(0.f), Vec3(0.15f), pal::kSkin);
    return p;
}

}  // namespace outfitparts
