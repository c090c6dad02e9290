/*
 * Turns the text of the game data into a GameData and a list of problems. GameDataReader::Parse
 * answers from the last result when the text is the same, and otherwise calls ParseText, which
 * parses the JSON and fills the tables through ReadTable and the settings through ReadRecord. Both
 * pick the Read overload that fits the record type. A bad value is noted and reading goes on; only
 * text that does not parse, or has no object at the top, makes the whole read fail. The id
 * look-ups are not filled here, so Init has to follow.
 */
#include "game/data/GameDataReader.h"

#include <mutex>

#include "game/data/JsonReader.h"
#include "game/data/StrictJson.h"

namespace {

using json = nlohmann::json;
using Need = JsonReader::Need;
constexpr Need kOptional = Need::Optional;

// A Read for a new record type must stand above ReadTable and ReadRecord: they find only the
// overloads declared before them, as look-up by argument type does not reach into this unnamed
// namespace. The argument p is the record's path, which is put in front of the member names in
// problems.
void Read(JsonReader& r, const json& o, const std::string& p, LevelData& d) {
    r.Int(o, p, "id", d.id);
    r.Ints(o, p, "waves", d.waves);
    r.Int(o, p, "showAd", d.showAd, kOptional);
    r.Text(o, p, "special", d.special, kOptional);
    r.Int(o, p, "landId", d.landId, kOptional);
    r.Ints(o, p, "enemys", d.enemys);
    r.Int(o, p, "point", d.point, kOptional);
}

void Read(JsonReader& r, const json& o, const std::string& p, WaveData& d) {
    r.Int(o, p, "id", d.id);
    r.Ints(o, p, "subWavesData", d.subWavesData);
}

// A sub-wave without background volleys may leave out both of their lists; arrows and delays are
// required.
void Read(JsonReader& r, const json& o, const std::string& p, SubWaveData& d) {
    r.Int(o, p, "id", d.id);
    r.Ints(o, p, "arrows", d.arrows);
    r.Floats(o, p, "delays", d.delays);
    r.Int(o, p, "isFireArrow", d.isFireArrow, kOptional);
    r.Ints(o, p, "backgroundArrows", d.backgroundArrows, kOptional);
    r.Floats(o, p, "backgroundArrowsDelay", d.backgroundArrowsDelay, kOptional);
}

// Ranges are not judged here: an angle of 120 or a speed of 0 is read as it stands and left to
// GameDataCheck.
void Read(JsonReader& r, const json& o, const std::string& p, ArrowData& d) {
    r.Int(o, p, "id", d.id);
    r.Float(o, p, "distance", d.distance);
    r.Float(o, p, "angle", d.angle);
    r.Int(o, p, "origin", d.origin, kOptional);
    r.Float(o, p, "speed", d.speed);
}

void Read(JsonReader& r, const json& o, const std::string& p, EnemyData& d) {
    r.Int(o, p, "id", d.id);
    r.Int(o, p, "type", d.type);
    r.Float(o, p, "localX", d.localX);
    r.Float(o, p, "localY", d.localY);
    r.Float(o, p, "localZ", d.localZ);
}

void Read(JsonReader& r, const json& o, const std::string& p, BackgroundArrowData& d) {
    r.Int(o, p, "id", d.id);
    r.Int(o, p, "count", d.count);
    r.Float(o, p, "originHeight", d.originHeight, kOptional);
    r.Text(o, p, "area", d.area);
    r.Float(o, p, "speed", d.speed);
}

// Type and typeId are taken as written; whether they name an existing item is tested only after
// Init, against the look-ups.
void Read(JsonReader& r, const json& o, const std::string& p, UnlockGoods& d) {
    r.Int(o, p, "id", d.id);
    r.Text(o, p, "type", d.type);
    r.Int(o, p, "typeId", d.typeId);
    r.Int(o, p, "unlockOrder", d.unlockOrder);
    r.Int(o, p, "ad", d.ad, kOptional);
    r.Int(o, p, "levelNum", d.levelNum);
    r.Text(o, p, "name", d.name, kOptional);
}

void Read(JsonReader& r, const json& o, const std::string& p, UnlockPrice& d) {
    r.Int(o, p, "id", d.id);
    r.Int(o, p, "price", d.price);
}

template <class Item>  // Shields and Skins share their shape
void ReadItem(JsonReader& r, const json& o, const std::string& p, Item& d) {
    r.Int(o, p, "id", d.id);
    r.Text(o, p, "iconName", d.iconName);
    r.Text(o, p, "name", d.name);
}
// These two overloads give ReadTable a match by type while the member list stays in one place.
void Read(JsonReader& r, const json& o, const std::string& p, Shields& d) { ReadItem(r, o, p, d); }
void Read(JsonReader& r, const json& o, const std::string& p, Skins& d) { ReadItem(r, o, p, d); }

void Read(JsonReader& r, const json& o, const std::string& p, AdsConfig& d) {
    r.Int(o, p, "masterSwitch", d.masterSwitch);
    r.Int(o, p, "switchAdsPlanDays", d.switchAdsPlanDays);
    r.Int(o, p, "switchAdsPlanLevel", d.switchAdsPlanLevel);
    r.Ints(o, p, "firstPlanAdLevel", d.firstPlanAdLevel);
    r.Int(o, p, "secondPlanIntervalLevel", d.secondPlanIntervalLevel);
    r.Int(o, p, "retryLevelCount", d.retryLevelCount);
    r.Int(o, p, "clickbuttonCount", d.clickbuttonCount, kOptional);
    r.Int(o, p, "noOperateOnline", d.noOperateOnline);
    r.Int(o, p, "upgradAdsOnline", d.upgradAdsOnline, kOptional);
}

// The four required members are those that GameDataCheck wants above 0; the others may be left
// out.
void Read(JsonReader& r, const json& o, const std::string& p, UserControl& d) {
    r.Float(o, p, "maxAngle", d.maxAngle, kOptional);
    r.Float(o, p, "minAngle", d.minAngle, kOptional);
    r.Float(o, p, "tuneUnit", d.tuneUnit, kOptional);
    r.Float(o, p, "swipeControlBase", d.swipeControlBase);
    r.Float(o, p, "moveMinDistance", d.moveMinDistance, kOptional);
    r.Float(o, p, "waveInterval", d.waveInterval);
    r.Float(o, p, "subWaveInterval", d.subWaveInterval);
    r.Float(o, p, "backgroundInterval", d.backgroundInterval);
    r.Floats(o, p, "backgroundLimit", d.backgroundLimit, kOptional);
}

// All members are optional, but the object itself is not: ReadRecord asks for it as required, so
// an empty object is enough.
void Read(JsonReader& r, const json& o, const std::string& p, PushMessage& d) {
    r.Text(o, p, "alertAction", d.alertAction, kOptional);
    r.Text(o, p, "alertBody", d.alertBody, kOptional);
    r.Ints(o, p, "time", d.time, kOptional);
}

void Read(JsonReader& r, const json& o, const std::string& p, RateGameConfig& d) {
    r.Int(o, p, "masterSwitch", d.masterSwitch);
    r.Ints(o, p, "displayLevels", d.displayLevels);
}

void Read(JsonReader& r, const json& o, const std::string& p, LuckyDrawConfig& d) {
    r.Int(o, p, "showInterval", d.showInterval);
}

template <class T>
void ReadTable(JsonReader& r, const json& root, const char* key, std::vector<T>& out) {
    const json* table = r.Member(root, "", key, Need::Required);
    // Without the table, out keeps what it held, here the empty table of a new GameData.
    if (!table) return;
    // Problem returns nothing, so this both reports and leaves. The bare key as path marks the
    // whole table, which keeps GameDataCheck from reporting references into it.
    if (!table->is_array()) return r.Problem(key, "expected an array, found " + JsonReader::Describe(*table));
    out.clear();
    for (size_t i = 0; i < table->size(); ++i) {
        std::string path = JsonReader::Index(key, i);
        const json& element = (*table)[i];
        T record;  // a bad element keeps its place: levels are played by position
        // If the second of three levels is the number 5, a record with initial values takes its
        // place and the third level stays element 2. Skipping it would move every later level down
        // by one.
        if (!element.is_object()) {
            r.Problem(path, "expected an object, found " + JsonReader::Describe(element));
            out.push_back(std::move(record));
            continue;
        }
        Read(r, element, path, record);
        out.push_back(std::move(record));
    }
}

// An object of the wrong type leaves out at its initial values, and its key is reported as the
// path, which covers all of its members.
template <class T>
void ReadRecord(JsonReader& r, const json& root, const char* key, T& out) {
    const json* record = r.Member(root, "", key, Need::Required);
    if (!record) return;
    if (!record->is_object()) return r.Problem(key, "expected an object, found " + JsonReader::Describe(*record));
    Read(r, *record, key, out);
}

bool ParseText(std::string_view text, GameData& out, std::vector<std::string>& problems) {
    json root;
    if (!StrictJson::Parse(text, root, problems)) return false;
    if (!root.is_object()) {
        // This line has no path in front, as it concerns the whole text.
        problems.push_back("expected a JSON object at the top, found " + JsonReader::Describe(root));
        return false;
    }
    JsonReader r(problems);
    // Filled apart from out, so that both early returns above leave the caller's object as it was.
    GameData gd;
    // The tables are read independently, without following ids between them; the order here only
    // sets the order of the problems.
    ReadTable(r, root, "levels", gd.levels);
    ReadTable(r, root, "waves", gd.waves);
    ReadTable(r, root, "enemys", gd.enemys);
    ReadTable(r, root, "subWaves", gd.subWaves);
    ReadTable(r, root, "arrows", gd.arrows);
    ReadTable(r, root, "backgroundArrows", gd.backgroundArrows);
    ReadTable(r, root, "unlockGoods", gd.unlockGoods);
    ReadTable(r, root, "unlockPrices", gd.unlockPrices);
    ReadTable(r, root, "shields", gd.shields);
    ReadTable(r, root, "skins", gd.skins);
    ReadRecord(r, root, "adsConfig", gd.adsConfig);
    ReadRecord(r, root, "userControl", gd.userControl);
    ReadRecord(r, root, "pushMessage", gd.pushMessage);
    ReadRecord(r, root, "rateGame", gd.rateGame);
    ReadRecord(r, root, "luckyDraw", gd.luckyDraw);
    out = std::move(gd);
    return true;
}

// The last text read and what it gave. The start reads the same file three times (the check, the item
// tables, the data centre): it is parsed once and the others get copies. Any other text is parsed afresh.
struct LastRead {
    // Guards all the members below; Parse holds it from the comparison to the final copy.
    std::mutex mutex;
    std::string text;
    // The flag read says that text, data and problems belong together; usable is what ParseText
    // returned for that text. A failed read is kept too, so the same bad text is not parsed twice.
    bool read = false, usable = false;
    GameData data;
    std::vector<std::string> problems;
};

// A local static is made on first use, and the language makes that happen once even when several
// threads arrive together.
LastRead& Last() {
    static LastRead last;
    return last;
}

}  // namespace

bool GameDataReader::Parse(std::string_view text, GameData& out, std::vector<std::string>& problems) {
    LastRead& last = Last();
    // Held while parsing as well: a second thread with the same text waits and then gets a copy
    // instead of parsing it again.
    std::lock_guard lock(last.mutex);
    // Compares the full text and not a path or a time, so a file edited between two reads is
    // parsed again.
    if (!last.read || last.text != text) {
        // If parsing throws, the flag stays false and the next call starts afresh, even with the
        // previous text, whose problems are already cleared.
        last.read = false;  // until the new text's result is in
        last.problems.clear();
        last.usable = ParseText(text, last.data, last.problems);
        // ParseText leaves data alone when it fails, so the tables of the previous text would
        // otherwise stay in memory.
        if (!last.usable) last.data = GameData{};
        // Kept as a copy, because the view may point to a buffer that is gone by the next call.
        last.text = text;
        last.read = true;
    }
    // Problems are added behind what the caller's list already holds, on failure and on repeated
    // reads too.
    problems.insert(problems.end(), last.problems.begin(), last.problems.end());
    // A copy, so that the caller's Init and later changes do not reach the stored data. On failure
    // out is not touched.
    if (last.usable) out = last.data;
    return last.usable;
}
