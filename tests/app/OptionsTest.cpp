// The command line: what each flag takes, and the combinations that cannot work.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"

namespace {

// Outcome of one parse. The options start from their defaults, so a field that none of the given
// flags touches shows the default after the call.
struct Parsed {
    bool ok = false;
    app::Options options;
    std::string error;
};

// Taken by value so that this call owns writable strings: ParseOptions wants char pointers, which
// literals could not give. The program name goes in first because argv[0] is never a flag.
Parsed Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "bulwark");
    std::vector<char*> argv;
    // The pointers are collected after the insert, since inserting moves the strings and pointers
    // taken earlier would dangle.
    for (std::string& a : args) argv.push_back(a.data());
    Parsed p;
    p.ok = app::ParseOptions(static_cast<int>(argv.size()), argv.data(), p.options, p.error);
    return p;
}

// Every numeric flag reads its value the same way: the whole text, plain decimal, nothing around it.
TEST(Options, NumbersAreReadAlikeByEveryFlag) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
    };
    // Several values are refused for their notation alone: "0x1p-4" is 0.0625, well within the
    // range of --dt, and "+5" is a plain 5 with a sign. For --dt the rows put 0 outside and 1
    // inside. A seed ends at 4294967295, the largest 32-bit value, and the next number is refused
    // instead of wrapping round to 0.
    const Case cases[] = {
        {{"--frames", "120"}, true},       {{"--frames", "0"}, true},     {{"--frames", " 120"}, false},
        {{"--frames", "120 "}, false},     {{"--frames", "0x10"}, false}, {{"--frames", "-1"}, false},
        {{"--frames", "+5"}, false},       {{"--frames", "1.5"}, false},  {{"--frames", "12ab"}, false},
        {{"--dt", "0.5"}, true},           {{"--dt", "1"}, true},         {{"--dt", "1e-2"}, true},
        {{"--dt", " 0.5"}, false},         {{"--dt", "0.5 "}, false},     {{"--dt", "0x1p-4"}, false},
        {{"--dt", "+0.5"}, false},         {{"--dt", "0"}, false},        {{"--dt", "-0.5"}, false},
        {{"--dt", "1.5"}, false},          {{"--dt", "nan"}, false},      {{"--dt", "inf"}, false},
        {{"--dt", ".5x"}, false},          {{"--seed", "42"}, true},      {{"--seed", "4294967295"}, true},
        {{"--seed", "4294967296"}, false}, {{"--seed", "-1"}, false},     {{"--seed", " 42"}, false},
        {{"--seed", "0x2a"}, false},
    };
    for (const Case& c : cases) {
        // The quotes make a leading or trailing space visible when a case fails.
        SCOPED_TRACE(c.args[0] + " '" + c.args[1] + "'");
        Parsed p = Parse(c.args);
        EXPECT_EQ(p.ok, c.ok) << p.error;
    }
    // The table checks acceptance alone, so the stored values are checked here.
    EXPECT_EQ(Parse({"--frames", "120"}).options.frames, 120);
    EXPECT_FLOAT_EQ(Parse({"--dt", "1e-2"}).options.dt, 0.01f);
    Parsed seeded = Parse({"--seed", "42"});
    EXPECT_TRUE(seeded.options.seeded);
    EXPECT_EQ(seeded.options.seed, 42u);
    // A separate flag tells a chosen seed from none, so no seed number has to be set aside to mean
    // "not given".
    EXPECT_FALSE(Parse({}).options.seeded);
}

TEST(Options, FileAndFolderFlagsTakeTheirValue) {
    Parsed p = Parse({"--headless", "--data", "d.json", "--data-dir", "saves", "--assets", "res", "--trace", "t.jsonl",
                      "--record", "in.jsonl", "--validate", "v.json"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_TRUE(p.options.headless);
    EXPECT_EQ(p.options.dataFile, "d.json");
    EXPECT_EQ(p.options.dataDir, "saves");
    EXPECT_EQ(p.options.assetsDir, "res");
    EXPECT_EQ(p.options.traceFile, "t.jsonl");
    EXPECT_EQ(p.options.recordFile, "in.jsonl");
    EXPECT_EQ(p.options.validateFile, "v.json");
    EXPECT_EQ(Parse({"--replay", "r.jsonl"}).options.replayFile, "r.jsonl");
    // Parsed on its own because the long command line above has --headless, and --screenshot is
    // refused beside it.
    EXPECT_EQ(Parse({"--screenshot", "s.png"}).options.screenshotFile, "s.png");
}

// The level count after --autoplay is optional: a whole number right after it is the count, anything else
// is the next flag.
TEST(Options, AutoplayTakesAnOptionalLevelCount) {
    // The word after --autoplay is a flag here, so it must be left for the next step: the count
    // stays -1 and headless is still set.
    Parsed all = Parse({"--autoplay", "--headless"});
    ASSERT_TRUE(all.ok) << all.error;
    EXPECT_TRUE(all.options.autoplay);
    EXPECT_EQ(all.options.autoplayLevels, -1);
    EXPECT_TRUE(all.options.headless);
    // Here 2 is taken as the count and reading goes on behind it. The bot flags are accepted
    // because --autoplay is present; alone they are refused, as the table of mistakes shows.
    Parsed two = Parse({"--headless", "--autoplay", "2", "--bot-reaction", "250", "--bot-miss", "0.1"});
    ASSERT_TRUE(two.ok) << two.error;
    EXPECT_EQ(two.options.autoplayLevels, 2);
    EXPECT_FLOAT_EQ(two.options.botReactionMs, 250.f);
    EXPECT_FLOAT_EQ(two.options.botMiss, 0.1f);
    // With nothing after --autoplay, the look ahead has to stop at the end of the arguments.
    Parsed last = Parse({"--autoplay"});
    ASSERT_TRUE(last.ok);
    EXPECT_EQ(last.options.autoplayLevels, -1);
}

// The window's size, the language and a screen to open, for playing at a phone's shape and for pictures.
TEST(Options, SizeLanguageAndShowTakeTheirValues) {
    Parsed p = Parse({"--size", "540x1170", "--language", "cn", "--show", "luck_big"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.options.width, 540);
    EXPECT_EQ(p.options.height, 1170);
    EXPECT_EQ(p.options.language, "cn");
    EXPECT_EQ(p.options.show, "luck_big");
    // Width 0 means that no size was asked for; it cannot clash with a given one, which is at
    // least 120.
    EXPECT_EQ(Parse({}).options.width, 0) << "the window's own default";
    EXPECT_TRUE(Parse({"--headless", "--size", "1440x1920"}).ok) << "the headless screen's size too";
    EXPECT_TRUE(Parse({}).options.feedback);
    EXPECT_FALSE(Parse({"--headless", "--no-fx"}).options.feedback);
}

// --msaa names a sample count the window takes (and keeps), or auto; without it the kept one or the renderer's.
TEST(Options, MsaaTakesASampleCountOrAuto) {
    EXPECT_EQ(Parse({}).options.msaa, app::Options::kMsaaStored);
    EXPECT_EQ(Parse({"--msaa", "auto"}).options.msaa, app::Options::kMsaaAuto);
    for (int samples : {0, 2, 4}) EXPECT_EQ(Parse({"--msaa", std::to_string(samples)}).options.msaa, samples);
    // 1, 3 and 8 are well-formed numbers outside the accepted set, "4x" has a trailing letter, and
    // "AUTO" shows that the word is matched by case.
    for (const char* bad : {"1", "3", "8", "-1", "4x", "AUTO"}) {
        const Parsed p = Parse({"--msaa", bad});
        EXPECT_FALSE(p.ok) << bad;
        EXPECT_EQ(p.error, "--msaa needs 0, 2, 4 or auto") << bad;
    }
    EXPECT_EQ(Parse({"--frame-times", "f.txt"}).options.frameTimesFile, "f.txt");
}

TEST(Options, MistakesAreRefusedWithOneLine) {
    // The text in says is a fragment looked for inside the error, so the wording around it may
    // change without breaking the test.
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // An empty value counts as a missing one. "54x96" has the right form and fails on its range,
    // so it gets another message than "540x" or "-540x960", which fail on form. The 0 after
    // --autoplay is read as a count and refused, not skipped as the next flag. Replay and record
    // name the same file here, which is what the overwrite message is about.
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--assets", ""}, "--assets needs a value"},
        {{"--replay"}, "--replay needs a value"},
        {{"--bogus"}, "unknown option: --bogus"},
        {{"--headless", "--screenshot", "x.png"}, "cannot go with --headless"},
        {{"--replay", "r.jsonl", "--dt", "0.5"}, "cannot go with --dt"},
        {{"--replay", "r.jsonl", "--record", "r.jsonl"}, "would overwrite"},
        {{"--autoplay", "--replay", "r.jsonl"}, "cannot go with --replay"},
        {{"--autoplay", "0"}, "--autoplay needs a number of levels >= 1"},
        {{"--bot-miss", "0.5"}, "give it too"},
        {{"--autoplay", "--bot-miss", "1.5"}, "--bot-miss needs a share in [0, 1]"},
        {{"--autoplay", "--bot-reaction", "-1"}, "--bot-reaction needs milliseconds"},
        {{"--size", "540"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "540x"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "x960"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "540x960x2"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "54x96"}, "each 120..8192"},
        {{"--size", "-540x960"}, "--size needs WIDTHxHEIGHT"},
        {{"--language", "fr"}, "--language needs en or cn"},
        {{"--show", "shop", "--autoplay"}, "cannot go with --autoplay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        Parsed p = Parse(c.args);
        EXPECT_FALSE(p.ok);
        EXPECT_NE(p.error.find(c.says), std::string::npos) << p.error;
        EXPECT_EQ(p.error.find('\n'), std::string::npos);
    }
}

}  // namespace
