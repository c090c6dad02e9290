// The shipped language tables: both cover every key the code looks up, every key of the screens still to
// come, and the name of every shield and outfit of the game data; the Chinese one is Chinese, and every
// character of both is drawn by the game's fonts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/text/TextRenderer.h"
#include "engine/text/Utf8.h"
#include "game/data/GameData.h"
#include "game/data/GameDataReader.h"
#include "game/ui/LanguageTable.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

LanguageTable::Dictionary ShippedTable(const char* code) {
    LanguageTable::Dictionary table;
    std::vector<std::string> problems;
    EXPECT_TRUE(LanguageTable::Read(
        ReadFile(fs::path(BULWARK_ASSETS_DIR) / "data/languages" / (std::string(code) + ".json")), table, problems))
        << code;
    EXPECT_TRUE(problems.empty()) << code << ": " << (problems.empty() ? "" : problems.front());
    return table;
}

// A C++ string literal's body as the program sees it (the escapes the sources use).
std::string Unescape(const std::string& literal) {
    std::string out;
    for (size_t i = 0; i < literal.size(); ++i) {
        if (literal[i] != '\\' || i + 1 == literal.size()) {
            out += literal[i];
            continue;
        }
        const char c = literal[++i];
        out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
    }
    return out;
}

// The table form of a lookup key: line breaks written as backslash and n.
std::string TableKey(const std::string& key) { return std::regex_replace(key, std::regex("\n"), "\\n"); }

// Every literal key of an L::_ call in the game's sources.
std::set<std::string> KeysInTheCode() {
    const std::regex call(R"re(L::_\(\s*"((?:[^"\\]|\\.)*)"\s*\))re");
    std::set<std::string> keys;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(BULWARK_SOURCE_DIR) / "game")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string text = ReadFile(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it)
            keys.insert(Unescape((*it)[1].str()));
    }
    return keys;
}

// The keys the screens look up (some are built later than the tables): the English texts themselves.
const char* const kScreenKeys[] = {
    "TAP TO PLAY",
    "LEVEL ",
    "DRAG TO SHIELD",
    "FINAL WAVE'S COMING!",
    "SKIN",
    "VICTORY!",
    "ALMOST",
    "REWARD:",
    "CONTINUE",
    "SKIP",
    "AGAIN",
    "Revive Countdown",
    " Revive",
    "No,Thanks",
    "GOT",
    "ACCEPT",
    "New Skin",
    "GAIN COINS",
    "Use coins to unlock",
    "SHIELD",
    "SPIN",
    "LUCKY DRAW",
    "OPTIONS",
    "SOUND",
    "HAPTICS",
    "Language",
    "LANGUAGE1",
    "LANGUAGE2",
};

// "Shield " / "Skin " + icon name of every shield and outfit in the packaged game data.
std::vector<std::string> GoodsKeys() {
    GameData gd;
    std::vector<std::string> problems;
    EXPECT_TRUE(GameDataReader::Parse(ReadFile(fs::path(BULWARK_ASSETS_DIR) / "game_data.json"), gd, problems));
    std::vector<std::string> keys;
    for (const auto& s : gd.shields) keys.push_back("Shield " + s.iconName);
    for (const auto& s : gd.skins) keys.push_back("Skin " + s.iconName);
    EXPECT_FALSE(gd.shields.empty());
    EXPECT_FALSE(gd.skins.empty());
    return keys;
}

}  // namespace

TEST(LanguageTables, BothCoverEveryKeyTheGameLooksUp) {
    const std::set<std::string> inCode = KeysInTheCode();
    EXPECT_TRUE(inCode.count("DRAG TO SHIELD")) << "the source scan finds the HUD's lookups";
    std::set<std::string> wanted(inCode.begin(), inCode.end());
    wanted.insert(std::begin(kScreenKeys), std::end(kScreenKeys));
    for (const std::string& k : GoodsKeys()) wanted.insert(k);
    for (const char* code : {"en", "cn"}) {
        const auto table = ShippedTable(code);
        for (const std::string& key : wanted) {
            auto it = table.find(TableKey(key));
            EXPECT_TRUE(it != table.end() && !it->second.empty()) << code << " lacks \"" << key << "\"";
        }
    }
}

TEST(LanguageTables, HoldTheSameKeysAndTheChineseOneIsTranslated) {
    const auto en = ShippedTable("en"), cn = ShippedTable("cn");
    std::set<std::string> enKeys, cnKeys;
    for (const auto& [k, v] : en) enKeys.insert(k);
    for (const auto& [k, v] : cn) cnKeys.insert(k);
    EXPECT_EQ(enKeys, cnKeys);
    for (const auto& [key, text] : cn) {
        if (key == "LANGUAGE2") continue;  // the English language's own name
        bool chinese = false;
        for (size_t i = 0; i < text.size() && !chinese;) chinese = engine::IsCjk(engine::DecodeUtf8(text, i));
        EXPECT_TRUE(chinese) << "\"" << key << "\" -> \"" << text << "\"";
    }
    EXPECT_EQ(cn.at("LEVEL ").back(), ' ') << "the level number follows after a space";
    EXPECT_EQ(cn.at(" Revive").front(), ' ');
}

TEST(LanguageTables, EveryCharacterIsInTheGamesFonts) {
    engine::Log::SetEcho(false);
    engine::TextRenderer fonts;
    ASSERT_TRUE(fonts.ok());
    ASSERT_TRUE(fonts.HasGlyph(engine::FontFace::Chinese, U'盾'));
    ASSERT_FALSE(fonts.HasGlyph(engine::FontFace::Latin, U'盾')) << "the test tells the faces apart";
    for (const char* code : {"en", "cn"}) {
        for (const auto& [key, text] : ShippedTable(code)) {
            for (size_t i = 0; i < text.size();) {
                const char32_t cp = engine::DecodeUtf8(text, i);
                if (cp == U'\n') continue;  // a line break is laid out, not drawn
                // The Chinese table is drawn in the Chinese face throughout; English text may use either.
                const bool drawn = fonts.HasGlyph(engine::FontFace::Chinese, cp) ||
                                   (code == std::string("en") && fonts.HasGlyph(engine::FontFace::Latin, cp));
                EXPECT_TRUE(drawn) << code << " \"" << key << "\": U+" << std::hex << static_cast<unsigned>(cp);
            }
        }
    }
}
