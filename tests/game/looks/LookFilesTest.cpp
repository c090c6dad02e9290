// The looks as files: a copy of the resources folder with a changed look changes what the program draws,
// with no rebuild; a wrong field is refused with its file and JSON path, by --validate and at start-up.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/looks/Looks.h"
#include "tests/game/screenshot/ScreenshotPicture.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;
using screenshot::Picture;
using screenshot::Rgb;

namespace {

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A copy of the packaged resources in `dir`/assets, with `from` replaced by `to` in looks/`file`.
fs::path AssetsWith(const fs::path& dir, const std::string& file,
                    std::initializer_list<std::pair<std::string, std::string>> edits) {
    const fs::path assets = dir / "assets";
    fs::copy(BULWARK_ASSETS_DIR, assets, fs::copy_options::recursive);
    const fs::path look = assets / "looks" / file;
    std::string text = ReadAll(look);
    for (const auto& [from, to] : edits) {
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from << " is not in " << file;
        if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    std::ofstream(look, std::ios::binary | std::ios::trunc) << text;
    return assets;
}

// Runs the program with `arguments` on a fresh data folder under `dir`, the window SDL's offscreen one and no
// sound; its exit code, its output in `output`.
int Program(const fs::path& dir, const std::string& arguments, std::string& output) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    static int runs = 0;
    const fs::path log = dir / ("log" + std::to_string(++runs) + ".txt");
    const std::string command = std::string("'") + BULWARK_EXE + "' --data-dir '" + (dir / "data").string() + "' " +
                                arguments + " >'" + log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    output = ReadAll(log);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The start of a level, as the program draws it from the resources folder `assets`.
Picture StartOfALevel(const fs::path& dir, const fs::path& assets) {
    const fs::path shot = dir / "shot.png";
    fs::remove(shot);
    std::string output;
    EXPECT_EQ(
        Program(dir,
                "--assets '" + assets.string() + "' --skip-loading --frames 40 --screenshot '" + shot.string() + "'",
                output),
        0)
        << output;
    Picture picture;
    EXPECT_TRUE(picture.Load(shot));
    return picture;
}

}  // namespace

TEST(LookFiles, AChangedColourAndButtonPlacementChangeThePicture) {
    testsupport::TempFolder folder;
    const fs::path packaged = BULWARK_ASSETS_DIR;
    const fs::path changed = AssetsWith(folder.path(), "hud.json",
                                        {{R"("ribbonColor": "#1B2A41 0.32")", R"("ribbonColor": "#FF0000")"},
                                         {R"("shopButton": {"anchor": [0, 0], "position": [40, 48])",
                                          R"("shopButton": {"anchor": [1, 0], "position": [-40, 48])"}});
    const Picture before = StartOfALevel(folder.path(), packaged);
    const Picture after = StartOfALevel(folder.path(), changed);
    ASSERT_EQ(before.width, 540);
    ASSERT_EQ(after.width, 540);

    // The level's ribbon across the top (600 x 138 at 1080 wide, 176 from the top edge): red now.
    auto red = [](Rgb p) { return p.r > 200 && p.g < 60 && p.b < 60; };
    EXPECT_LT(before.Count(140, 60, 400, 115, red), 50);
    EXPECT_GT(after.Count(140, 60, 400, 115, red), 3000);

    // The shop's blue button has moved from the bottom-left corner to the bottom-right one.
    auto blue = [](Rgb p) { return p.b > 200 && p.r < 110 && p.g > 130 && p.g < 200; };
    const int leftBefore = before.Count(20, 871, 145, 936, blue), leftAfter = after.Count(20, 871, 145, 936, blue);
    const int rightBefore = before.Count(395, 871, 520, 936, blue), rightAfter = after.Count(395, 871, 520, 936, blue);
    EXPECT_GT(leftBefore, 3000);
    EXPECT_LT(rightBefore, 300);
    EXPECT_LT(leftAfter, 300);
    EXPECT_GT(rightAfter, 3000);
}

TEST(LookFiles, AWrongFieldIsRefusedWithItsFileAndPath) {
    testsupport::TempFolder folder;
    const fs::path assets =
        AssetsWith(folder.path(), "particles.json",
                   {{R"("count": 26)", R"("count": "many")"}, {R"("every": 1.1)", R"("evry": 1.1)"}});
    std::string output;
    EXPECT_EQ(
        Program(folder.path(),
                "--assets '" + assets.string() + "' --validate '" + (assets / "game_data.json").string() + "'", output),
        1);
    EXPECT_NE(output.find("looks/particles.json: hitBlood.count: expected a whole number, found a text"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("looks/particles.json: fireworks[1].evry: unknown field"), std::string::npos) << output;
    EXPECT_NE(output.find("looks/particles.json: fireworks[1].every: missing"), std::string::npos) << output;

    // At start-up the first of them stops the game, in one line.
    // With a window too, where the look files are read beside its opening.
    for (const char* how : {"--headless --frames 5", "--frames 5"}) {
        EXPECT_EQ(Program(folder.path(), std::string(how) + " --assets '" + assets.string() + "'", output), 1) << how;
        EXPECT_EQ(output, "error: looks/particles.json: hitBlood.count: expected a whole number, found a text\n")
            << how;
    }
}

// Looks read ahead are what the next Load of their folder takes, problems and all; a Load of another folder,
// or a later one, reads its files itself.
TEST(LookFiles, ALoadTakesWhatWasReadAheadOfItsOwnFolderOnce) {
    testsupport::TempFolder folder;
    const fs::path broken = AssetsWith(folder.path(), "particles.json", {{R"("count": 26)", R"("count": "many")"}});
    const std::vector<std::string> brokenProblems = Looks::Check(broken);
    ASSERT_FALSE(brokenProblems.empty());
    std::vector<std::string> problems;
    Looks::ReadAhead(broken);
    EXPECT_TRUE(Looks::Load(BULWARK_ASSETS_DIR, problems)) << "another folder";
    EXPECT_TRUE(problems.empty());
    EXPECT_FALSE(Looks::Load(broken, problems));
    EXPECT_EQ(problems, brokenProblems);

    Looks::ReadAhead(broken);
    fs::copy_file(fs::path(BULWARK_ASSETS_DIR) / "looks" / "particles.json", broken / "looks" / "particles.json",
                  fs::copy_options::overwrite_existing);
    problems.clear();
    EXPECT_FALSE(Looks::Load(broken, problems)) << "what was read ahead, before the mend";
    EXPECT_EQ(problems, brokenProblems);
    problems.clear();
    EXPECT_TRUE(Looks::Load(broken, problems)) << "read again, now mended";
    EXPECT_TRUE(problems.empty());
    ASSERT_TRUE(Looks::Load(BULWARK_ASSETS_DIR, problems));  // the packaged looks again, for the tests after this
}

TEST(LookFiles, EachKindOfValueIsCheckedWhereItStands) {
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* problem;
    };
    const Case cases[] = {
        {"hud.json", R"("ribbonColor": "#1B2A41 0.32")", R"("ribbonColor": "#1B2A4")",
         "looks/hud.json: ribbonColor: expected a colour"},
        {"hud.json", R"("barFill": "coins")", R"("barFill": "gilt")", "looks/hud.json: barFill: expected a colour"},
        {"hud.json", R"("ribbonColor": "#1B2A41 0.32")", R"("ribbonColor": "#1B2A41 1.5")",
         "looks/hud.json: ribbonColor: expected a colour"},
        {"hud.json", R"("size": [900, 150])", R"("size": [900])", "looks/hud.json: levelText.size: expected [x, y]"},
        {"hud.json", R"("anchor": [0.5, 1], "position": [0, -170])", R"("anchr": [0.5, 1], "position": [0, -170])",
         "looks/hud.json: levelText.anchr: unknown field"},
        {"hud.json", R"("coinTextInset": 100,)", "", "looks/hud.json: coinTextInset: missing"},
        {"stage.json", R"("fieldOfView": 50,)", R"("fieldOfView": 50, "fieldOfView": 60,)",
         "looks/stage.json: fieldOfView: given more than once"},
        {"stage.json", R"("seed": 37)", R"("seed": 3.7)",
         "looks/stage.json: squadIsland.shape.seed: expected a whole number, found a number"},
        {"stage.json", R"("clouds": [)", R"("clouds": {"a": 1}, "x": [)", "looks/stage.json: clouds: expected a list"},
        {"screens.json", "{", "[", "looks/screens.json: does not parse"},
        {"settings.json", R"("rowY": [80, -85, -250])", R"("rowY": [80, -85])",
         "looks/settings.json: rowY: expected 3 items, found 2"},
        {"wardrobe.json", R"("helmet": "Hood")", R"("helmet": "Hat")",
         "looks/wardrobe.json: outfits[1].helmet: expected one of Round, Hood"},
        {"wardrobe.json", R"("mark": "Star", )", R"("mark": 3, )",
         "looks/wardrobe.json: outfits[1].mark: expected one of None"},
        {"animations/enemy/attack.json", R"("name": "attack")", R"("name": "attac")",
         "looks/animations/enemy/attack.json: name: expected \"attack\", the file's name"},
        {"animations/enemy/attack.json", R"("rotation")", R"("rotaton")",
         "looks/animations/enemy/attack.json: /tracks/0/rotaton: unknown field"},
    };
    for (const Case& c : cases) {
        testsupport::TempFolder folder;
        const fs::path assets = AssetsWith(folder.path(), c.file, {{c.from, c.to}});
        const std::vector<std::string> problems = Looks::Check(assets);
        ASSERT_FALSE(problems.empty()) << c.to;
        EXPECT_EQ(problems.front().rfind(c.problem, 0), 0u) << problems.front();
    }
    EXPECT_EQ(Looks::Check(BULWARK_ASSETS_DIR), std::vector<std::string>{}) << "the packaged looks read";

    testsupport::TempFolder folder;
    const fs::path assets = AssetsWith(folder.path(), "stage.json", {});
    fs::remove(assets / "looks" / "animations" / "warrior" / "run.json");
    EXPECT_EQ(Looks::Check(assets), std::vector<std::string>{R"(looks/animations/warrior: no clip "run" (run.json))"})
        << "a clip the controller plays";
}
