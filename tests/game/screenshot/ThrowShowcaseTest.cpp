// The throw line as the renderer draws it (throw_showcase through SDL's offscreen driver): the dotted red line
// leaves the warrior, crosses the gap to the squad's island and bounces among the squad.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "ScreenshotPicture.h"

namespace fs = std::filesystem;
using screenshot::Picture;
using screenshot::Rgb;

TEST(ThrowShowcase, TheDottedLineLeavesTheWarriorAndBouncesAmongTheSquad) {
    const fs::path dir = fs::temp_directory_path() / ("bulwark-throw-showcase-test-" + std::to_string(getpid()));
    fs::create_directories(dir);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // the GL driver's own allocations, at its unload
    const fs::path file = dir / "throw.png", log = dir / "log.txt";
    const std::string command =
        std::string("'") + THROW_SHOWCASE_EXE + "' '" + file.string() + "' --bounces >'" + log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    std::stringstream said;
    said << in.rdbuf();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said.str();
    Picture p;
    ASSERT_TRUE(p.Load(file));
    ASSERT_EQ(p.width, 540);
    int bounces = 0;
    ASSERT_EQ(std::sscanf(said.str().substr(said.str().find("aim")).c_str(), "aim %*d: %*d corners, %d", &bounces), 1);
    EXPECT_GE(bounces, 2) << said.str();
    auto dot = [](Rgb c) { return c.r > 200 && c.g < 60 && c.b < 60; };
    // Top rows first: the gap between the squad's island (above 470) and the warrior's head (about 730).
    EXPECT_GT(p.Count(0, 470, 540, 720, dot), 60) << "the line crosses the gap";
    EXPECT_GT(p.Count(0, 200, 540, 330, dot), 60) << "and runs among the squad";
    std::error_code ec;
    fs::remove_all(dir, ec);
}
