#pragma once
// What each of the warrior's outfits wears: colours, headgear, shoulders, chest, cape and its mark, beard
// (assets/looks/wardrobe.json, "outfits"). The outfit at position i of the game data wears look i (modulo
// kCount); OutfitParts turns a look into the rig's meshes. Every look has headgear of its own and a main colour of its
// own, so that the shop's small front-view icons tell them apart at a glance, and a back of its own (helmet, cape,
// shoulders) for the camera behind him.
#include <string>
#include <utility>

#include "engine/math/Math.h"

enum class Helmet {
    Round,      ///< steel cap with a brim and a nose guard
    Hood,       ///< pointed hood falling behind the neck
    Crown,      ///< velvet cap in a ring of points, a jewel in front
    Horned,     ///< steel cap with two horns
    Winged,     ///< silver cap with wings and a crest
    Kabuto,     ///< lacquered bowl, flared neck guard, a crescent on the brow
    GreatHelm,  ///< closed bucket with an eye slit and a plume
    BearHood,   ///< a bear's head and pelt
    IceCrown,   ///< a pale cap in a ring of ice spikes
    WizardHat,  ///< wide brim, tall bent cone, a star
    JesterHat,  ///< two floppy points with bells
    Crested,    ///< gold cap, cheek guards, a wide crest across the top
};
enum class Shoulders { None, Plates, Pads, Pauldrons, Fur, Sode, Spiked, Ruff };
enum class Chest {
    None,
    Plate,     ///< a breastplate with a cross
    Cuirass,   ///< a breastplate with a ridge and a round jewel
    Lamellar,  ///< bands of lacquered plates round the chest
    Strap,     ///< a leather strap across chest and back
    Star,      ///< a star on the chest
    Diamonds,  ///< a row of diamonds down the front
};
enum class Mark { None, Cross, Diamond, Star, Moon, Snowflake, Sun };

struct OutfitLook {
    static constexpr int kCount = 12;
    /// The look `look` wears, wrapped into 0..kCount-1.
    static const OutfitLook& At(int look);
    static int Wrap(int look) { return ((look % kCount) + kCount) % kCount; }

    std::string name;
    engine::Vec4 tunic{1.f}, trousers{1.f}, trim{1.f}, boots{1.f};
    engine::Vec4 sleeves{0.f};  // alpha 0: the tunic's colour
    Helmet helmet = Helmet::Round;
    engine::Vec4 helmetColor{0.f}, helmetTrim{0.f};
    engine::Vec4 helmetAccent{0.f};  // the headgear's own touch: plume, jewel, crest, bells, spikes, star
    Shoulders shoulders = Shoulders::None;
    engine::Vec4 shoulderColor{0.f};
    Chest chest = Chest::None;
    engine::Vec4 chestColor{0.f}, chestAccent{0.f};
    engine::Vec4 cape{0.f};  // alpha 0: none
    Mark mark = Mark::None;  // on the cape, facing the camera
    engine::Vec4 emblem{0.f};
    engine::Vec4 beard{0.f};  // alpha 0: none

    /// The fields of a look file; what a look leaves out keeps the values above.
    template <class V>
    void Visit(V& v);
};

/// The names the look files give the parts.
inline constexpr std::pair<const char*, Helmet> kHelmetNames[] = {
    {"Round", Helmet::Round},         {"Hood", Helmet::Hood},           {"Crown", Helmet::Crown},
    {"Horned", Helmet::Horned},       {"Winged", Helmet::Winged},       {"Kabuto", Helmet::Kabuto},
    {"GreatHelm", Helmet::GreatHelm}, {"BearHood", Helmet::BearHood},   {"IceCrown", Helmet::IceCrown},
    {"WizardHat", Helmet::WizardHat}, {"JesterHat", Helmet::JesterHat}, {"Crested", Helmet::Crested}};
inline constexpr std::pair<const char*, Shoulders> kShoulderNames[] = {
    {"None", Shoulders::None},           {"Plates", Shoulders::Plates}, {"Pads", Shoulders::Pads},
    {"Pauldrons", Shoulders::Pauldrons}, {"Fur", Shoulders::Fur},       {"Sode", Shoulders::Sode},
    {"Spiked", Shoulders::Spiked},       {"Ruff", Shoulders::Ruff}};
inline constexpr std::pair<const char*, Chest> kChestNames[] = {
    {"None", Chest::None},   {"Plate", Chest::Plate}, {"Cuirass", Chest::Cuirass},  {"Lamellar", Chest::Lamellar},
    {"Strap", Chest::Strap}, {"Star", Chest::Star},   {"Diamonds", Chest::Diamonds}};
inline constexpr std::pair<const char*, Mark> kMarkNames[] = {
    {"None", Mark::None}, {"Cross", Mark::Cross},         {"Diamond", Mark::Diamond}, {"Star", Mark::Star},
    {"Moon", Mark::Moon}, {"Snowflake", Mark::Snowflake}, {"Sun", Mark::Sun}};

template <class V>
void OutfitLook::Visit(V& v) {
    v("name", name);
    v("tunic", tunic);
    v("trousers", trousers);
    v("trim", trim);
    v("boots", boots);
    v.Optional("sleeves", sleeves);
    v.Named("helmet", helmet, kHelmetNames);
    v("helmetColor", helmetColor);
    v("helmetTrim", helmetTrim);
    v.Optional("helmetAccent", helmetAccent);
    v.Named("shoulders", shoulders, kShoulderNames, true);
    v.Optional("shoulderColor", shoulderColor);
    v.Named("chest", chest, kChestNames, true);
    v.Optional("chestColor", chestColor);
    v.Optional("chestAccent", chestAccent);
    v.Optional("cape", cape);
    v.Named("mark", mark, kMarkNames, true);
    v.Optional("emblem", emblem);
    v.Optional("beard", beard);
}
