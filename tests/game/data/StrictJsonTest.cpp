// The strict reading of the game's JSON texts looks for repeated keys in work that grows with the text,
// and lists a bounded number of them, each with a path of bounded length.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Boot.h"
#include "game/data/StrictJson.h"
#include "game/data/TransformDictionary.h"
#include "tests/game/GameTestKit.h"

namespace {

// {"a":1,"a":{"a":1,"a":{ ... 1}}}: a repeated key at every one of `depth` levels.
std::string RepeatedAtEveryDepth(int depth) {
    std::string text;
    for (int d = 0; d < depth; ++d) text += "{\"a\":1,\"a\":";
    return text + "1" + std::string(static_cast<size_t>(depth), '}');
}

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace

// Such a text nested 10,000 deep (120 KB) once took 72 s to check: each repeat built its path anew from the
// root, and the report listed all 10,000 paths (100 MB).
TEST(StrictJson, RepeatsAtEveryDepthAreFoundInWorkLinearInTheTextAndListedBriefly) {
    constexpr int kDepth = 2000;
    const std::string text = RepeatedAtEveryDepth(kDepth);
    nlohmann::json out;
    std::vector<std::string> problems;
    StrictJson::Work work;
    ASSERT_TRUE(StrictJson::Parse(text, out, problems, &work));
    EXPECT_LE(work.pathChars, 2 * text.size());
    ASSERT_EQ(problems.size(), StrictJson::kListedRepeats + 1);
    EXPECT_EQ(problems[0], "a: given more than once");
    EXPECT_EQ(problems[2], "a.a.a: given more than once");
    EXPECT_EQ(problems.back(),
              "and " + std::to_string(kDepth - StrictJson::kListedRepeats) + " more keys given more than once");

    // The stored wallet is refused at its first repeat; --validate prints the short list.
    TransformDictionary wallet;
    std::string why;
    EXPECT_FALSE(TransformDictionary::FromJson(text, wallet, why));
    EXPECT_EQ(why, "a: given more than once");
    testkit::TempFolder folder;
    const std::filesystem::path file = folder.path() / "repeats.json";
    std::ofstream(file) << text;
    ::testing::internal::CaptureStdout();
    game::ValidateDataFile(file.string());
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(Count(printed, "more than once\n"), StrictJson::kListedRepeats + 1);
    EXPECT_LT(printed.size(), 2000u);
}

// A repeat at the bottom of a deep nest is listed with the two ends of its path.
TEST(StrictJson, ARepeatDeepDownIsListedWithTheEndsOfItsPath) {
    constexpr int kDepth = 5000;
    std::string text;
    for (int d = 0; d < kDepth; ++d) text += "{\"key\":";
    text += "{\"a\":1,\"a\":2}" + std::string(kDepth, '}');
    nlohmann::json out;
    std::vector<std::string> problems;
    ASSERT_TRUE(StrictJson::Parse(text, out, problems));
    ASSERT_EQ(problems.size(), 1u);
    const std::string& p = problems[0];
    EXPECT_LT(p.size(), 300u);
    EXPECT_EQ(p.rfind("key.key.key.", 0), 0u) << p;
    EXPECT_NE(p.find("key.key.a: given more than once"), std::string::npos) << p;
}
