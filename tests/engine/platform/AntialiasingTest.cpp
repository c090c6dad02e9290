// The samples a pixel gets: from the renderer's name unless asked for, and the asked-for choice kept in the
// player's folder between runs.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "engine/log/Log.h"
#include "engine/platform/Antialiasing.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

// Both tests drive free functions through nullopt, which means nobody asked and is not the same as
// asking for 0. The first feeds ChooseSamples a renderer name with an optional request and
// compares the count. The second passes a choice through a folder, written by KeepSampleChoice and
// read by KeptSampleChoice, then writes the choice file by hand to pin down which contents are
// accepted.
TEST(Antialiasing, AGpuGetsFourSamplesASoftwareRendererNoneAndAnExplicitChoiceWins) {
    struct Case {
        const char* renderer;
        std::optional<int> chosen;
        int samples;
    };
    // The name is not matched on LLVM alone: the radeonsi row mentions it and still gets 4. An
    // unsupported request falls back to the name's own answer, so 3 on Mali-G52 gives 4 while 8 on
    // softpipe gives 0.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", std::nullopt, 0},
        {"softpipe", std::nullopt, 0},
        {"Mesa DRI swrast", std::nullopt, 0},
        {"Software Rasterizer", std::nullopt, 0},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)",
         std::nullopt, 0},
        {"Google SwiftShader", std::nullopt, 0},
        {"Microsoft Basic Render Driver", std::nullopt, 0},
        {"GDI Generic", std::nullopt, 0},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", std::nullopt, 4},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", std::nullopt, 4},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", std::nullopt, 4},
        {"Adreno (TM) 610", std::nullopt, 4},
        {"Mali-G52", std::nullopt, 4},
        {"Apple M1", std::nullopt, 4},
        {"", std::nullopt, 4},  // nothing said: drawn as before, on a GPU's terms
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 4, 4},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 2, 2},
        {"Mali-G52", 0, 0},
        {"Mali-G52", 2, 2},
        {"Mali-G52", 3, 4},  // not a choice the flag takes: the renderer's
        {"softpipe", 8, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseSamples(c.renderer, c.chosen), c.samples)
            << c.renderer << " asked " << (c.chosen ? std::to_string(*c.chosen) : "nothing");
    }
}

TEST(Antialiasing, OnlyAnExplicitChoiceIsKeptAndADamagedOneIsIgnored) {
    Log::SetEcho(false);
    testsupport::TempFolder folder;
    EXPECT_EQ(KeptSampleChoice(folder.path()), std::nullopt) << "nothing kept yet";
    ASSERT_TRUE(KeepSampleChoice(folder.path(), 2));
    EXPECT_EQ(KeptSampleChoice(folder.path()), 2);
    ASSERT_TRUE(KeepSampleChoice(folder.path(), 0));
    EXPECT_EQ(KeptSampleChoice(folder.path()), 0) << "none is a choice too";
    ASSERT_TRUE(KeepSampleChoice(folder.path(), std::nullopt));
    EXPECT_EQ(KeptSampleChoice(folder.path()), std::nullopt) << "forgotten";
    EXPECT_TRUE(KeepSampleChoice(folder.path(), std::nullopt)) << "forgetting nothing is no failure";

    for (const char* damaged : {"8\n", "four", "", "4 4", "-1"}) {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the next line reads it.
        std::ofstream(folder.path() / kSampleChoiceFile) << damaged;
        EXPECT_EQ(KeptSampleChoice(folder.path()), std::nullopt) << damaged;
    }
    // A trailing newline is accepted, so "8\n" above is refused for its value and not for its line
    // end.
    std::ofstream(folder.path() / kSampleChoiceFile) << "4\n";
    EXPECT_EQ(KeptSampleChoice(folder.path()), 4);
}

}  // namespace
