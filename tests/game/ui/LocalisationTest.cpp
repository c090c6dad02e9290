// The lookup L::_ against small tables of its own: escaped keys, empty values, missing and damaged tables,
// codes that have no table, and when a table is read again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "engine/scene/World.h"
#include "engine/store/Store.h"
#include "game/ui/L.h"
#include "game/ui/LanguageTable.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// A world whose resources are a folder of the test's own language tables.
class Lookup : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        fs::create_directories(folder.path() / "res" / "data" / "languages");
        resources = std::make_unique<engine::Resources>(folder.path() / "res");
        resources->AddRoot("data");
        store = engine::Store::Open(folder.path() / "store");
        world = std::make_unique<engine::World>();
        world->SetStore(store.get());
        world->SetResources(resources.get());
        L::Reset();
    }
    void TearDown() override {
        L::Reset();
        world.reset();
    }
    void Table(const std::string& code, const std::string& json) {
        std::ofstream(folder.path() / "res" / "data" / "languages" / (code + ".json"), std::ios::binary) << json;
    }
    void Language(const std::string& code) { store->SetString("Language", code); }
    // How many log lines since `from` are exactly `line`.
    static int Logged(long long from, const std::string& line) {
        int n = 0;
        const auto recent = engine::Log::Recent();
        const long long first = engine::Log::count() - static_cast<long long>(recent.size());
        for (size_t i = 0; i < recent.size(); ++i)
            if (first + static_cast<long long>(i) >= from && recent[i].text == line) ++n;
        return n;
    }

    testsupport::TempFolder folder;
    std::unique_ptr<engine::Resources> resources;
    std::unique_ptr<engine::Store> store;
    std::unique_ptr<engine::World> world;
};

}  // namespace

TEST_F(Lookup, KeysAreFoundAsTheTableWritesThemAndMissingOnesComeBackUnchanged) {
    // Member names keep their escapes (A, backslash, n, B); values are decoded.
    Table("en", R"({"A\nB": "two\nlines", "\u0041": "escaped name", "LEVEL ": "Level ", "Empty": "",
                    "": "nameless", "TAP TO PLAY": "Tap!"})");
    struct Case {
        const char* key;
        const char* shown;
    };
    const Case cases[] = {
        {"A\nB", "two\nlines"},       // a real line break finds the escaped name
        {"A\\nB", "two\nlines"},      // and so does the escaped form itself
        {"\\u0041", "escaped name"},  // a name's escape is not decoded...
        {"A", "A"},                   // ...so the character it stands for is not a key
        {"LEVEL ", "Level "},         // spaces are part of the key
        {"LEVEL", "LEVEL"},
        {"Empty", "Empty"},  // an empty value shows the key
        {"", ""},            // the nameless member was skipped
        {"C\nD", "C\nD"},    // absent: the key with its real line break
        {"TAP TO PLAY", "Tap!"},
    };
    for (const Case& c : cases) EXPECT_EQ(L::_(c.key), c.shown) << c.key;
}

TEST_F(Lookup, ALanguageWithoutATableShowsTheKeysAndSaysSoAtEveryLookup) {
    // "cn" is a code of the game, but this folder has no table for it.
    Language("cn");
    const long long from = engine::Log::count();
    EXPECT_EQ(L::_("TAP TO PLAY"), "TAP TO PLAY");
    EXPECT_EQ(L::_("SKIN"), "SKIN");
    EXPECT_EQ(Logged(from, "data/languages/cndoes not exist!"), 2) << "one load attempt per lookup";
    Table("cn", R"({"SKIN": "皮肤"})");
    EXPECT_EQ(L::_("SKIN"), "皮肤") << "found as soon as it is there";
}

TEST_F(Lookup, CodesOtherThanTheGamesNeverBecomeResourcePaths) {
    Table("en", R"({"SKIN": "Skin"})");
    Table("de", R"({"SKIN": "Haut"})");  // a file that exists, under a code the game does not have
    for (const std::string code : {"de", "../languages/en", "en/../en", "EN", ""}) {
        SCOPED_TRACE(code);
        Language(code);
        L::Reset();
        const long long from = engine::Log::count();
        EXPECT_EQ(L::_("SKIN"), "SKIN");
        EXPECT_EQ(Logged(from, "data/languages/" + code + "does not exist!"), 1);
        EXPECT_TRUE(L::locale.empty());
    }
}

TEST_F(Lookup, TheTableIsKeptUntilResetAndAnEmptyOneIsReadAgain) {
    Table("en", R"({"SKIN": "Skin"})");
    Table("cn", R"({"SKIN": "皮肤"})");
    Language("en");
    EXPECT_EQ(L::_("SKIN"), "Skin");
    Language("cn");
    EXPECT_EQ(L::_("SKIN"), "Skin") << "a new code without Reset keeps the loaded table";
    L::Reset();
    EXPECT_EQ(L::_("SKIN"), "皮肤") << "Reset: the next lookup reads the stored code again";

    // An empty table counts as none: every lookup reads it again, so a filled one is found without Reset.
    Table("en", "{ }");
    Language("en");
    L::Reset();
    EXPECT_EQ(L::_("SKIN"), "SKIN");
    Table("en", R"({"SKIN": "Skins"})");
    EXPECT_EQ(L::_("SKIN"), "Skins");
}

TEST_F(Lookup, ADamagedTableIsReportedAndLeavesTheLoadedOneInPlace) {
    Table("en", R"({"SKIN": "Skin"})");
    Language("en");
    ASSERT_EQ(L::_("SKIN"), "Skin");
    for (const char* damaged : {R"({"SKIN": "Sk)", "[\"SKIN\"]", "{\"SKIN\": 1e400}"}) {
        SCOPED_TRACE(damaged);
        Table("en", damaged);
        const long long from = engine::Log::count();
        L::SetLocale("data/languages/en");
        EXPECT_GT(engine::Log::count(), from) << "reported";
        EXPECT_EQ(L::_("SKIN"), "Skin");
    }
}

TEST(LanguageTableTest, MembersThatAreNotTextsAreSkippedAndReported) {
    LanguageTable::Dictionary table;
    std::vector<std::string> problems;
    ASSERT_TRUE(LanguageTable::Read(R"({"a": 1, "b": "B", "c": {"d": "}"}, "e": ["x,"], "f": null, "g": "G"})", table,
                                    problems));
    EXPECT_EQ(table, (LanguageTable::Dictionary{{"b", "B"}, {"g", "G"}}));
    EXPECT_EQ(problems.size(), 4u);
    ASSERT_TRUE(LanguageTable::Read("\xEF\xBB\xBF{\"a\": \"A\"}", table, problems)) << "a byte-order mark";
    EXPECT_EQ(table, (LanguageTable::Dictionary{{"a", "A"}}));
}
