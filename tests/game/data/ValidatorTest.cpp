// The check of a game-data file: the packaged file is valid, and every kind of broken file gives one
// message naming its JSON path.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/scene/Templates.h"
#include "game/Boot.h"
#include "game/content/GameContent.h"
#include "game/data/DataManager.h"
#include "game/data/GameDataCheck.h"
#include "game/data/GameDataReader.h"
#include "tests/game/GameTestKit.h"

namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

// The enemy types the game registers templates for.
std::set<int> GameEnemyTypes() {
    // Runs the game's own template registration into a local registry, so the set follows from
    // what is registered and needs no upkeep here when an enemy type is added.
    engine::Templates templates;
    GameContent::RegisterTemplates(templates);
    return GameContent::EnemyTypes(templates);
}

// Takes a text through reading and checking and returns the messages of both, reading's first. A
// text the reader refuses ends after reading, since there are no tables to check. The default
// enemy types are built anew for each call that leaves them out; a caller passes its own set to
// see what the check says of a missing type.
std::vector<std::string> Problems(const std::string& text, const std::set<int>& enemyTypes = GameEnemyTypes()) {
    GameData gd;
    std::vector<std::string> problems;
    if (GameDataReader::Parse(text, gd, problems)) {
        gd.Init();
        // The check is given what reading reported, so that a value already named there gets no
        // second message. Its own findings come back in a separate list and are appended only
        // afterwards.
        std::vector<std::string> more = GameDataCheck::Check(gd, &enemyTypes, problems);
        problems.insert(problems.end(), more.begin(), more.end());
    }
    return problems;
}

// Works on a copy of its own, so an edit cannot reach another case. The dump is compact, without
// spaces between tokens, and holds one value per key; a repeated key has to be spliced into the
// text by hand.
std::string Edited(const std::function<void(json&)>& edit) {
    json d = testkit::PackagedData();
    edit(d);
    return d.dump();
}

}  // namespace

// Reads the file's own text and not a dump of the parsed data: a JSON object in memory holds one
// value per key, so a key repeated in the file would vanish before the check could see it.
TEST(Validator, ThePackagedDataIsValid) {
    EXPECT_TRUE(Problems(testkit::ReadFile(std::filesystem::path(BULWARK_ASSETS_DIR) / "game_data.json")).empty());
    json d = testkit::PackagedData();
    // The edits below reach as far as levels[2] and unlockPrices[11], so they depend on tables of
    // at least this size.
    EXPECT_GE(d["levels"].size(), 3u);
    EXPECT_EQ(d["unlockPrices"].size(), 30u);
}

namespace {

// The last unlock order of the packaged sequence, and the goods record holding it.
int LastOrder(const json& d) {
    // Starting from 0 means that data without any ordered item gives 0, and the next free order is
    // then 1.
    int last = 0;
    for (const auto& goods : d["unlockGoods"]) last = std::max(last, goods["unlockOrder"].get<int>());
    return last;
}

// Gives the first match. An order that no item has also gives 0, the same as a match at index 0,
// so callers ask for orders the data holds. Order 0 is shared by the items outside the sequence
// and does not identify one of them.
size_t GoodsAt(const json& d, int order) {
    const json& goods = d["unlockGoods"];
    for (size_t i = 0; i < goods.size(); ++i)
        if (goods[i]["unlockOrder"] == order) return i;
    return 0;
}

// The last item is the one whose order can be changed without opening a gap: the orders before it
// still run from 1. Changing an earlier one would add the message about missing orders.
size_t LastInSequence(const json& d) { return GoodsAt(d, LastOrder(d)); }

// Puts goods `index` at the end of the unlock sequence (after the last order), to be earned in two levels.
void InSequenceLast(json& d, size_t index) {
    // One past the last order keeps the sequence free of gaps and shared orders, and two levels
    // satisfy the minimum of 1 for an item in the sequence. What remains wrong is only that the
    // item is worn from the start.
    d["unlockGoods"][index]["unlockOrder"] = LastOrder(d) + 1;
    d["unlockGoods"][index]["levelNum"] = 2;
}

}  // namespace

// Each row breaks one rule in a fresh copy of the packaged data and states the full message
// expected. A new row has to keep the neighbouring rules satisfied, or a second message makes it
// fail.
TEST(Validator, EachBrokenFileGivesOneMessageWithItsPath) {
    struct Case {
        const char* what;
        std::function<void(json&)> edit;
        // A string of its own, not a pointer to a literal, because several messages are put
        // together at run time from the sizes and orders of the packaged data.
        std::string message;
    };
    const json packaged = testkit::PackagedData();
    const auto goodsPath = [](size_t index) { return "unlockGoods[" + std::to_string(index) + "]"; };
    // The expected paths and numbers are taken from the unedited data, so the rows still hold when
    // goods, shields or outfits are added. With a highest order of 9, for example, InSequenceLast
    // writes 10 and pastLast reads "10".
    const std::string last = goodsPath(LastInSequence(packaged));
    const std::string pastLast = std::to_string(LastOrder(packaged) + 1);
    const size_t shields = packaged["shields"].size(), skins = packaged["skins"].size();
    const auto n = [](size_t count) { return std::to_string(count); };
    // Paths count from 0 and ids from 1, so erasing unlockPrices[11] loses price step 12. The
    // limits are met from both sides: 3000000000 is past the 32-bit maximum of 2147483647; 1e39 is
    // past the largest float, about 3.4e38, and is refused in reading, while 3e38 still fits and
    // is caught by the ten-minute rule. Taking unlockGoods[5] out of the middle of the sequence
    // leaves order 4 without an item.
    const Case cases[] = {
        {"missing table", [](json& d) { d.erase("levels"); }, "levels: missing"},
        {"missing record", [](json& d) { d.erase("luckyDraw"); }, "luckyDraw: missing"},
        {"table of the wrong type", [](json& d) { d["waves"] = json::object(); },
         "waves: expected an array, found an object"},
        {"record of the wrong type", [](json& d) { d["adsConfig"] = 3; },
         "adsConfig: expected an object, found the whole number 3"},
        {"element not a record", [](json& d) { d["skins"][4] = "outfit"; },
         "skins[4]: expected an object, found a string"},
        {"missing field", [](json& d) { d["arrows"][2].erase("speed"); }, "arrows[2].speed: missing"},
        {"text for a number", [](json& d) { d["enemys"][0]["localX"] = "far"; },
         "enemys[0].localX: expected a number, found a string"},
        {"boolean for a number", [](json& d) { d["arrows"][0]["speed"] = true; },
         "arrows[0].speed: expected a number, found a boolean"},
        {"fraction for a whole number", [](json& d) { d["luckyDraw"]["showInterval"] = 2.5; },
         "luckyDraw.showInterval: expected a whole number, found the number 2.5"},
        {"outside 32 bits", [](json& d) { d["unlockPrices"][0]["price"] = 3000000000LL; },
         "unlockPrices[0].price: 3000000000 is outside the 32-bit range"},
        {"too large for a float", [](json& d) { d["arrows"][1]["distance"] = 1e39; },
         "arrows[1].distance: 1e+39 is too large for a 32-bit number"},
        {"array for a text", [](json& d) { d["levels"][0]["special"] = json::array(); },
         "levels[0].special: expected a string, found an array"},
        {"bad list element", [](json& d) { d["levels"][2]["enemys"][1] = "eight"; },
         "levels[2].enemys[1]: expected a whole number, found a string"},
        {"missing wave", [](json& d) { d["levels"][2]["waves"][1] = 9017; },
         "levels[2].waves[1]: wave 9017 does not exist"},
        {"two waves", [](json& d) { d["levels"][1]["waves"].erase(2); },
         "levels[1].waves: a level has 3 waves, found 2"},
        {"missing enemy", [](json& d) { d["levels"][0]["enemys"][1] = 9042; },
         "levels[0].enemys[1]: enemy 9042 does not exist"},
        {"missing special enemy", [](json& d) { d["levels"][0]["point"] = 9099; },
         "levels[0].point: enemy 9099 does not exist"},
        {"unknown level type", [](json& d) { d["levels"][0]["special"] = "Gold"; },
         "levels[0].special: \"Gold\" is none of \"\", \"Fruits\", \"Coins\""},
        {"missing sub-wave", [](json& d) { d["waves"][0]["subWavesData"][0] = 9077; },
         "waves[0].subWavesData[0]: sub-wave 9077 does not exist"},
        {"wave without sub-waves", [](json& d) { d["waves"][1]["subWavesData"] = json::array(); },
         "waves[1].subWavesData: a wave needs at least one sub-wave"},
        {"missing arrow", [](json& d) { d["subWaves"][3]["arrows"][0] = 9500; },
         "subWaves[3].arrows[0]: arrow 9500 does not exist"},
        {"delays short", [](json& d) { d["subWaves"][0]["delays"].erase(1); },
         "subWaves[0].delays: 1 delays for 2 arrows"},
        {"missing volley", [](json& d) { d["subWaves"][1]["backgroundArrows"][0] = 9009; },
         "subWaves[1].backgroundArrows[0]: background volley 9009 does not exist"},
        {"volley delays short", [](json& d) { d["subWaves"][1]["backgroundArrowsDelay"] = json::array(); },
         "subWaves[1].backgroundArrowsDelay: 0 delays for 1 background volleys"},
        {"missing shield", [](json& d) { d["unlockGoods"][2]["typeId"] = 42; },
         "unlockGoods[2].typeId: shield 42 does not exist"},
        {"missing outfit", [](json& d) { d["unlockGoods"][1]["typeId"] = 42; },
         "unlockGoods[1].typeId: outfit 42 does not exist"},
        {"unknown goods type", [](json& d) { d["unlockGoods"][2]["type"] = "hat"; },
         "unlockGoods[2].type: \"hat\" is neither \"skin\" nor \"shield\""},
        {"missing price step", [](json& d) { d["unlockPrices"].erase(11); },
         "unlockPrices: price step 12 does not exist"},
        {"arrow straight from the side", [](json& d) { d["arrows"][4]["angle"] = 90; },
         "arrows[4].angle: must be between -90 and 90 degrees (both excluded)"},
        {"arrow from behind", [](json& d) { d["arrows"][0]["angle"] = -120.5; },
         "arrows[0].angle: must be between -90 and 90 degrees (both excluded)"},
        {"zero swipe base", [](json& d) { d["userControl"]["swipeControlBase"] = 0; },
         "userControl.swipeControlBase: must be greater than 0"},
        {"negative interval", [](json& d) { d["luckyDraw"]["showInterval"] = -1; },
         "luckyDraw.showInterval: must be 0 or more"},
        {"empty level table", [](json& d) { d["levels"] = json::array(); }, "levels: the table has no level"},
        {"enemy type without a template", [](json& d) { d["enemys"][2]["type"] = 9; },
         "enemys[2].type: enemy type 9 has no template"},
        {"negative price", [](json& d) { d["unlockPrices"][3]["price"] = -5; },
         "unlockPrices[3].price: must be 0 or more, found -5"},
        {"negative volley count", [](json& d) { d["backgroundArrows"][0]["count"] = -1; },
         "backgroundArrows[0].count: must be 0 or more, found -1"},
        {"negative levels to unlock", [](json& d) { d["unlockGoods"][2]["levelNum"] = -3; },
         "unlockGoods[2].levelNum: must be 1 or more, found -3"},
        {"no level to unlock an item of the sequence", [](json& d) { d["unlockGoods"][3]["levelNum"] = 0; },
         "unlockGoods[3].levelNum: must be 1 or more, found 0"},
        {"a gap in the unlock orders", [](json& d) { d["unlockGoods"][5]["unlockOrder"] = 0; },
         "unlockGoods: the unlock orders run from 1 without gaps; order 4 is missing"},
        {"unlock orders not from 1",
         [](json& d) {
             // Moves the whole sequence up by two, so it starts at 3 and orders 1 and 2 are
             // missing. Items at 0 are left alone because they are outside the sequence; shifting
             // them too would give several items order 2.
             for (auto& u : d["unlockGoods"])
                 if (u["unlockOrder"] > 0) u["unlockOrder"] = u["unlockOrder"].get<int>() + 2;
         },
         "unlockGoods: the unlock orders run from 1 without gaps; orders 1, 2 are missing"},
        {"negative retry count", [](json& d) { d["adsConfig"]["retryLevelCount"] = -1; },
         "adsConfig.retryLevelCount: must be 0 or more, found -1"},
        {"negative interstitial interval", [](json& d) { d["adsConfig"]["secondPlanIntervalLevel"] = -2; },
         "adsConfig.secondPlanIntervalLevel: must be 0 or more, found -2"},
        {"zero wave pause", [](json& d) { d["userControl"]["waveInterval"] = 0; },
         "userControl.waveInterval: must be greater than 0, found 0.0"},
        {"negative sub-wave pause", [](json& d) { d["userControl"]["subWaveInterval"] = -1.5; },
         "userControl.subWaveInterval: must be greater than 0, found -1.5"},
        {"zero volley pause", [](json& d) { d["userControl"]["backgroundInterval"] = 0; },
         "userControl.backgroundInterval: must be greater than 0, found 0.0"},
        {"zero idle timeout", [](json& d) { d["adsConfig"]["noOperateOnline"] = 0; },
         "adsConfig.noOperateOnline: must be greater than 0, found 0"},
        {"shared shield icon", [](json& d) { d["shields"][3]["iconName"] = "shield_2"; },
         "shields[3].iconName: \"shield_2\" is also the icon name of shields[1]"},
        {"shared outfit icon", [](json& d) { d["skins"][4]["iconName"] = "outfit_1"; },
         "skins[4].iconName: \"outfit_1\" is also the icon name of skins[0]"},
        {"shared unlock order", [](json& d) { d["unlockGoods"][LastInSequence(d)]["unlockOrder"] = 2; },
         last + ".unlockOrder: 2 is also the unlock order of " + goodsPath(GoodsAt(packaged, 2))},
        {"negative unlock order", [](json& d) { d["unlockGoods"][LastInSequence(d)]["unlockOrder"] = -1; },
         last + ".unlockOrder: must be 0 or more, found -1"},
        {"default shield in the sequence", [](json& d) { InSequenceLast(d, 0); },
         "unlockGoods[0].unlockOrder: shield 1 is worn from the start: its unlock order must be 0, found " + pastLast},
        {"default outfit in the sequence", [](json& d) { InSequenceLast(d, 1); },
         "unlockGoods[1].unlockOrder: outfit 1 is worn from the start: its unlock order must be 0, found " + pastLast},
        {"shield id past the count",
         [&](json& d) {
             // The new record lands at index `shields` and raises the count by one, but its id is
             // two beyond the new count. With 10 shields it is shields[10] with id 13, where 1 to
             // 11 is allowed. It has a name and an icon name of its own so that those rules stay
             // quiet. The capture by reference is sound because the rows run inside this same
             // function.
             d["shields"].push_back({{"id", shields + 3}, {"iconName", "shield_new"}, {"name", "new"}});
         },
         "shields[" + n(shields) + "].id: the ids run from 1 to " + n(shields + 1) + ", found " + n(shields + 3)},
        {"outfit id twice",
         [&](json& d) {
             // The count grows by one while id 2 is used twice, so the highest id of the range has
             // no outfit. The message names that missing id and not the repeated one.
             d["skins"].push_back({{"id", 2}, {"iconName", "outfit_new"}, {"name", "new"}});
         },
         "skins: outfit " + n(skins + 1) + " is missing: the ids run from 1 to " + n(skins + 1)},
        {"more tiles than outfits",
         [](json& d) {
             // The tile names an existing outfit and stays outside the sequence, where levelNum 0
             // is accepted, so the tile itself is in order. Only the number of skin tiles is
             // wrong: it is now one more than the number of outfits.
             d["unlockGoods"].push_back({{"id", d["unlockGoods"].size() + 1},
                                         {"type", "skin"},
                                         {"typeId", 1},
                                         {"unlockOrder", 0},
                                         {"ad", 0},
                                         {"levelNum", 0},
                                         {"name", "again"}});
         },
         "unlockGoods: " + n(skins + 1) + " skin tiles in the shop, but outfit " + n(skins + 1) +
             " does not exist to show its icon"},
        {"shield without a model", [](json& d) { d["shields"][2]["name"] = ""; },
         "shields[2].name: names no model to draw the item's icon from"},
        // Values that validated and then could not be played: the level never ends, the arrow never arrives.
        {"endless arrow delay", [](json& d) { d["subWaves"][0]["delays"][1] = 3e38; },
         "subWaves[0].delays[1]: waits 3e+38 seconds, more than ten minutes (600)"},
        {"endless wave pause", [](json& d) { d["userControl"]["waveInterval"] = 3e38; },
         "userControl.waveInterval: waits 3e+38 seconds, more than ten minutes (600)"},
        {"endless sub-wave pause", [](json& d) { d["userControl"]["subWaveInterval"] = 600.5; },
         "userControl.subWaveInterval: waits 600.5 seconds, more than ten minutes (600)"},
        {"endless volley delay", [](json& d) { d["subWaves"][1]["backgroundArrowsDelay"][0] = 1e6; },
         "subWaves[1].backgroundArrowsDelay[0]: waits 1e+06 seconds, more than ten minutes (600)"},
        {"endless volley pause", [](json& d) { d["userControl"]["backgroundInterval"] = 3600; },
         "userControl.backgroundInterval: waits 3600 seconds, more than ten minutes (600)"},
        {"arrow that stands still", [](json& d) { d["arrows"][3]["speed"] = 0; },
         "arrows[3].speed: must be greater than 0 (the arrow would never arrive), found 0.0"},
        {"arrow that flies away", [](json& d) { d["arrows"][0]["speed"] = -4; },
         "arrows[0].speed: must be greater than 0 (the arrow would never arrive), found -4.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Comparing the whole list catches a missing message, a differently worded one and any
        // extra one alike.
        EXPECT_EQ(Problems(Edited(c.edit)), std::vector<std::string>{c.message});
    }
}

// Values with a defined meaning, or carried without behaviour, stay accepted: a negative sub-wave delay (the
// arrow comes at once), an angle range or a background limit given the other way round, a wait of exactly
// ten minutes.
// The start reads the same file several times and parses it once: each read of a text gives what a first
// read gives (its problems again, its tables), whatever was read between.
TEST(Validator, ATextReadAgainGivesWhatItsFirstReadGave) {
    const std::string good = testkit::PackagedData().dump();
    // A text that can still be used but is flawed: its tables are filled, with one level fewer,
    // and the wrong type of adsConfig adds a problem. It differs from `good` in both numbers, so a
    // mix-up between the two shows.
    const std::string fewer = Edited([](json& d) {
        d["levels"].erase(0);
        d["adsConfig"] = 3;
    });
    // Cut off inside the array, so it is not JSON at all and the read has to report failure.
    const std::string broken = "{\"levels\": [";
    struct Read {
        bool usable;
        size_t levels, problems;
    };
    auto read = [](const std::string& text) {
        GameData gd;
        gd.levels.resize(3);  // what the reader leaves when it cannot use the text
        // The list starts with one entry, so a read that adds nothing ends at 1, not 0. This shows
        // that the reader appends to the caller's list and does not clear it, on a repeated read
        // as well.
        std::vector<std::string> problems{"earlier"};
        const bool usable = GameDataReader::Parse(text, gd, problems);
        return Read{usable, gd.levels.size(), problems.size()};
    };
    // These three are the first reads of their texts in this test, and the loop below measures the
    // later ones against them.
    const Read first = read(good), edited = read(fewer), unusable = read(broken);
    EXPECT_TRUE(first.usable);
    EXPECT_EQ(first.problems, 1u) << "only the earlier problem";
    EXPECT_EQ(edited.levels, first.levels - 1);
    EXPECT_GT(edited.problems, 1u);
    EXPECT_FALSE(unusable.usable);
    // The three levels put in beforehand are still there: a text that cannot be used leaves the
    // caller's tables untouched.
    EXPECT_EQ(unusable.levels, 3u);
    EXPECT_GT(unusable.problems, 1u);
    // Each text comes twice in a row and also after a different one, and `good` returns after the
    // broken text. A result kept from an earlier read and handed out for the wrong text would
    // differ in at least one of the three values.
    for (const std::string* text : {&good, &good, &fewer, &fewer, &broken, &broken, &good}) {
        const Read again = read(*text);
        // The loop holds pointers to these same three strings, so comparing addresses is enough to
        // find the matching first read.
        const Read& want = text == &good ? first : text == &fewer ? edited : unusable;
        EXPECT_EQ(again.usable, want.usable);
        EXPECT_EQ(again.levels, want.levels);
        EXPECT_EQ(again.problems, want.problems);
    }
}

// The accepted side of limits that the table of broken files tests from the other side: a wait of
// 600 passes here, 600.5 is refused there.
TEST(Validator, DefinedAndCarriedValuesAreNotProblems) {
    EXPECT_TRUE(Problems(Edited([](json& d) {
                    d["subWaves"][0]["delays"][0] = -2.5;
                    d["subWaves"][1]["backgroundArrowsDelay"][0] = -1;
                    d["userControl"]["maxAngle"] = -60;
                    d["userControl"]["minAngle"] = 60;
                    // A braced list of two numbers becomes a JSON array, here with the larger
                    // value first.
                    d["userControl"]["backgroundLimit"] = {1.5, 0.5};
                    d["userControl"]["waveInterval"] = 600;
                    d["subWaves"][2]["delays"][0] = 600;
                })).empty());
}

// Ids are not required to be unique in every table. A second wave with the same id passes, whereas
// a repeated outfit id is a problem because outfit ids must fill 1 to the count.
TEST(Validator, UnknownKeysAndDuplicateIdsAreNotProblems) {
    EXPECT_TRUE(Problems(Edited([](json& d) {
                    d["comment"] = "tuned by hand";
                    d["levels"][0]["colour"] = "blue";
                    d["waves"].push_back(d["waves"][0]);
                    d["unlockGoods"][LastInSequence(d)]["unlockOrder"] = 0;  // outside the sequence; 0 may repeat
                    // Zero is the lowest value accepted for a price and for the draw's interval;
                    // -5 and -1 are refused in the table of broken files.
                    d["unlockPrices"][0]["price"] = 0;
                    d["luckyDraw"]["showInterval"] = 0;
                })).empty());
}

// A key given twice in one object is ambiguous (the JSON library would keep the last without a word).
TEST(Validator, AKeyGivenTwiceIsAProblemAtItsPath) {
    // The searches below look for key, colon and bracket with nothing between them, which holds in
    // a compact dump but not in an indented file.
    const std::string text = testkit::PackagedData().dump();
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    std::string inLevel = text;
    // The marker is 11 characters long, so the insertion point is just inside the first level's
    // brace. Replacing 0 characters only inserts, and the level's own id follows as the second
    // one.
    inLevel.replace(inLevel.find("\"levels\":[{") + 11, 0, "\"id\":99,");
    std::string atTop = text;
    // The last character is the closing brace of the whole object; inserting before it adds a
    // second luckyDraw at the top level.
    atTop.insert(atTop.size() - 1, ",\"luckyDraw\":{\"showInterval\":2}");
    std::string inList = text;
    // The 15 characters of the marker end just after the brace. The two keys put in and the one
    // already there make three, and still a single message is expected for the path.
    inList.replace(inList.find("\"userControl\":{") + 15, 0, "\"waveInterval\":1,\"waveInterval\":3,");
    const Case cases[] = {{"in a level", inLevel, "levels[0].id: given more than once"},
                          {"at the top", atTop, "luckyDraw: given more than once"},
                          {"three times", inList, "userControl.waveInterval: given more than once"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Problems(c.text), std::vector<std::string>{c.message});
    }
}

// A value that reading reported is not reported again by the check, which looks each of its values up among
// what reading reported: 20,000 records that are not records once took seconds, each checked value going
// through every line of reading's.
TEST(Validator, WhatReadingReportedIsLookedUpNotSearched) {
    json d = testkit::PackagedData();
    d["levels"] = json::array();
    // A string in place of a level is one reading problem, so 5000 of them give exactly 5000
    // messages before the check starts.
    for (int i = 0; i < 5000; ++i) d["levels"].push_back("level");
    GameData gd;
    std::vector<std::string> problems;
    ASSERT_TRUE(GameDataReader::Parse(d.dump(), gd, problems));
    gd.Init();
    ASSERT_EQ(problems.size(), 5000u);
    const std::set<int> types = GameEnemyTypes();
    GameDataCheck::Work work;
    // The check has nothing to add, because what is wrong with these levels was already reported
    // by reading.
    EXPECT_TRUE(GameDataCheck::Check(gd, &types, problems, &work).empty());
    // Counts lookups instead of time, so the result does not depend on the speed of the machine.
    // The bound is 50,000 here, while comparing 5000 values with 5000 lines would take 25 million
    // steps.
    EXPECT_LE(work.lookups, 10 * problems.size());
}

// The check knows the enemy types from the templates registered, not from a list of its own.
TEST(Validator, EnemyTypesAreThoseWithARegisteredTemplate) {
    // The builders do nothing because only the registered names matter. A name counts when a
    // number follows the enemy prefix: "Enemys_x" has no number and "Warrilor" has another prefix,
    // which leaves 1 and 3.
    engine::Templates templates;
    templates.Register("EnemyPrefab/Enemys_1", [](engine::Node&) {});
    templates.Register("EnemyPrefab/Enemys_3", [](engine::Node&) {});
    templates.Register("EnemyPrefab/Enemys_x", [](engine::Node&) {});
    templates.Register("Warrilor", [](engine::Node&) {});
    EXPECT_EQ(GameContent::EnemyTypes(templates), (std::set<int>{1, 3}));
    EXPECT_EQ(GameEnemyTypes(), (std::set<int>{1, 2, 3, 4, 5, 6}));
    // Type 2 is left out of the set, so the packaged enemies of that type become problems. The
    // list must not be empty, or the loop after it would pass without testing anything.
    std::vector<std::string> problems = Problems(testkit::PackagedData().dump(), {1, 3, 4, 5, 6});
    ASSERT_FALSE(problems.empty());
    for (const std::string& p : problems) EXPECT_NE(p.find("enemy type 2 has no template"), std::string::npos) << p;
}

TEST(Validator, TextThatIsNoGameDataStopsAtOneMessage) {
    struct Case {
        std::string text;
        // Only the beginning is compared, as the rest of a parse message is the JSON library's own
        // wording.
        const char* start;
    };
    using namespace std::string_literals;
    // The s suffix keeps the zero byte and what follows it; a plain literal would end there on
    // becoming a string. In the second case the braces take offsets 0 and 1, so the zero byte is
    // at 2. 1e400 does not fit even a double and fails in parsing, unlike 1e39, which parses and
    // is refused later as too large for a float.
    const Case cases[] = {
        {testkit::PackagedData().dump() + "\0{\"levels\": 5}"s, "does not parse: a NUL byte at offset "},
        {"{}\0"s, "does not parse: a NUL byte at offset 2"},
        {R"({"levels": [)", "does not parse: "},
        {R"({"levels": [], "x": 1e400})", "does not parse: "},
        {"", "does not parse: "},
        {"[]", "expected a JSON object at the top, found an array"}};
    for (const Case& c : cases) {
        // The first case contains the whole packaged file, so the trace is cut to 40 characters.
        SCOPED_TRACE(c.text.substr(0, 40));
        std::vector<std::string> problems = Problems(c.text);
        ASSERT_EQ(problems.size(), 1u);
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // test for the prefix.
        EXPECT_EQ(problems[0].rfind(c.start, 0), 0u) << problems[0];
    }
}

// One problem comes from reading (the missing record) and one from the check (the unknown wave),
// so both the count and the printed order cover the two stages.
TEST(Validator, ValidateDataFileCountsTheProblemsOfAFile) {
    testkit::TempFolder folder;
    std::filesystem::path file = folder.path() / "broken.json";
    // The temporary stream is destroyed at the end of this statement, which writes out and closes
    // the file before it is read below.
    std::ofstream(file) << Edited([](json& d) {
        d.erase("rateGame");
        d["levels"][0]["waves"][0] = 9050;
    });
    ::testing::internal::CaptureStdout();
    int count = game::ValidateDataFile(file.string());
    std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(count, 2);
    EXPECT_EQ(printed, "rateGame: missing\nlevels[0].waves[0]: wave 9050 does not exist\n");
    ::testing::internal::CaptureStdout();
    // A file that cannot be found counts as one problem, so the result is not mistaken for a valid
    // file. The output is captured here only to keep it out of the test's own.
    EXPECT_EQ(game::ValidateDataFile((folder.path() / "absent.json").string()), 1);
    ::testing::internal::GetCapturedStdout();
}

// However many problems a file has, --validate and the start-up log list the first ones and count the rest.
TEST(Validator, AReportListsTheFirstProblemsAndCountsTheRest) {
    testkit::TempFolder folder;
    const fs::path file = folder.path() / "many.json";
    std::ofstream(file) << Edited([](json& d) {
        d["levels"] = json::array();
        for (int i = 0; i < 5000; ++i) d["levels"].push_back("level");
    });
    const size_t listed = DataManager::kListedProblems;
    ::testing::internal::CaptureStdout();
    // The return value is the full number of problems; only the printed list is cut short.
    EXPECT_EQ(game::ValidateDataFile(file.string()), 5000);
    const std::string printed = ::testing::internal::GetCapturedStdout();
    // One line for each listed problem and one for the rest. With a limit of 20, for example, that
    // would be 21 lines, the last one counting 4980 more.
    EXPECT_EQ(static_cast<size_t>(std::count(printed.begin(), printed.end(), '\n')), listed + 1);
    EXPECT_EQ(printed.substr(0, printed.find('\n')), "levels[0]: expected an object, found a string");
    EXPECT_NE(printed.find("\nand " + std::to_string(5000 - listed) + " more problems\n"), std::string::npos);

    engine::Log::SetEcho(false);
    engine::Log::Clear();
    // The 5000 entries are equal on purpose: they are still counted one by one and not merged into
    // a single line.
    DataManager::GetInstance().ReportOnce("game_data", std::vector<std::string>(5000, "levels[0]: odd"));
    engine::Log::SetEcho(true);
    const auto lines = engine::Log::Recent();
    ASSERT_EQ(lines.size(), listed + 1);
    EXPECT_EQ(lines.back().text, "game_data: and " + std::to_string(5000 - listed) + " more problems");
}

// --validate reads only regular files of a sane size, and prints what the file quotes escaped.
TEST(Validator, ValidateDataFileRefusesWhatIsNoFileAndEscapesWhatItPrints) {
    testkit::TempFolder folder;
    fs::path fifo = folder.path() / "fifo";
    // Without the pipe the loop would be testing an absent path, so a failure to create it ends
    // the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A path has to be refused by its kind before it is read: /dev/zero has no end, and opening a
    // pipe that has no writer would block, so a mistake here can show as a test that hangs.
    for (const std::string& path : {std::string("/dev/zero"), fifo.string(), folder.path().string()}) {
        SCOPED_TRACE(path);
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(game::ValidateDataFile(path), 1);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), path + ": not a regular file\n");
    }
    fs::path file = folder.path() / "escape.json";
    // The value starts with a raw escape byte, the beginning of a terminal control sequence. It
    // survives the trip through JSON, so the message quotes the real byte and must print it as the
    // four characters \x1b.
    std::ofstream(file) << Edited([](json& d) { d["levels"][0]["special"] = "\x1b[2J"; });
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(game::ValidateDataFile(file.string()), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "levels[0].special: \"\\x1b[2J\" is none of \"\", \"Fruits\", \"Coins\"\n");
}

// The log needs the same escaping as the printed report, since it quotes values from the data file
// too. Both control bytes, \x1b and \x07, have to arrive as readable text, with the quotes around
// the value left as they are.
TEST(Validator, ProblemsReachTheLogEscaped) {
    engine::Log::SetEcho(false);
    // Empties the log first, so that the single line expected below can only come from this
    // report.
    engine::Log::Clear();
    DataManager::GetInstance().ReportOnce("game_data", {"skins[0].iconName: \"\x1b]0;title\x07\" is odd"});
    engine::Log::SetEcho(true);
    auto lines = engine::Log::Recent();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "game_data: skins[0].iconName: \"\\x1b]0;title\\x07\" is odd");
}
