/*
 * Checks how resource paths are accepted, looked up and reported, using real files and links in a
 * temporary folder. A path is first judged by its text, then tried with each extension in turn,
 * and the file found must still lie inside the root once links are resolved. Failed loads return
 * nullopt and leave their reason in the log, so many tests count log lines. That log is shared by
 * the whole process and has to be cleared before counting. The last test stands apart and looks at
 * the files installed beside the program.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "engine/res/ShareFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Makes the parent folders and replaces an existing file. Binary mode keeps line ends as given. A
// plain literal stops at its first NUL, so content holding one must come as a std::string with an
// explicit length.
void WriteFile(const fs::path& file, std::string_view bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Returns copies, so a test can go on logging or clear the log while it still checks these lines.
std::vector<LogLine> Lines() {
    std::vector<LogLine> out;
    for (LogLine& line : Log::Recent()) out.push_back(line);
    return out;
}

// The process id keeps test programs running at the same time apart, and the counter does the same
// for fixtures within one process.
fs::path UniqueFolder() {
    static int counter = 0;
    return fs::temp_directory_path() / ("bulwark-res-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
}

// A temporary folder holding "assets" (the resources root) and "outside" (a place paths must not reach).
class ResourcesTest : public ::testing::Test {
protected:
    // Only the root folder itself is created. The three names are registered before any folder of
    // that name exists, and tests add the files they need.
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        fs::remove_all(base_);
        fs::create_directories(root());
        res_.AddRoot("data");
        res_.AddRoot("game_data");
        res_.AddRoot("Shields");
    }
    void TearDown() override {
        fs::remove_all(base_);
        Log::SetEcho(true);
    }
    fs::path root() const { return base_ / "assets"; }
    fs::path outside() const { return base_ / "outside"; }

    // Must stay above res_: members are initialised in the order they are declared, and root()
    // reads base_ to construct res_.
    fs::path base_ = UniqueFolder();
    Resources res_{root()};
};

struct RefusedCase {
    std::string path;
    std::string why;
};

TEST_F(ResourcesTest, RefusesUnsafePaths) {
    // Files exist where the unsafe paths would lead, so only the check can stop them.
    WriteFile(base_ / "x", "outside");
    WriteFile(root() / "unknown" / "x", "unregistered");
    WriteFile(root() / "data" / "x", "inside");
    // The expected reasons also fix which rule speaks: "..\x" is reported for its backslash, not
    // as a '..' segment, and "data/.." is refused although it would lead only to the root itself.
    // Root names are case-sensitive. The length 11 keeps the NUL and the ".png" after it in the
    // string.
    const std::vector<RefusedCase> cases = {
        {"../x", "'..' segment"},
        {"/etc/passwd", "absolute path"},
        {"data/../../x", "'..' segment"},
        {"data/..", "'..' segment"},
        {"unknown/x", "unknown root 'unknown'"},
        {"", "empty path"},
        {"data//x", "empty segment"},
        {"data/", "empty segment"},
        {"data\\x", "backslash"},
        {"..\\x", "backslash"},
        {std::string("data/x\0.png", 11), "NUL byte"},
        {"./data/x", "'.' segment"},
        {"data/./x", "'.' segment"},
        {"Data/x", "unknown root 'Data'"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.path);
        std::string why;
        EXPECT_FALSE(res_.IsSafe(c.path, &why));
        EXPECT_EQ(why, c.why);
        // The reason is optional; the answer must be the same without it.
        EXPECT_FALSE(res_.IsSafe(c.path));

        Log::Clear();
        EXPECT_EQ(res_.LoadText(c.path), std::nullopt);
        EXPECT_EQ(res_.Locate(c.path, {".png", ""}), std::nullopt);
        auto lines = Lines();
        // One line from LoadText and one from Locate: a refusal is logged each time, unlike a
        // missing file, which is logged once per path.
        ASSERT_EQ(lines.size(), 2u);
        // For the path with a NUL, only the number of lines and the severity are checked, not how
        // the log writes it.
        if (c.path.find('\0') == std::string::npos) {
            EXPECT_EQ(lines[0].text, "resource path refused: " + c.path + " (" + c.why + ")");
        }
        EXPECT_EQ(lines[0].severity, LogSeverity::Error);
    }
}

TEST_F(ResourcesTest, AcceptsPathsUnderRegisteredRoots) {
    // None of these files is created, so the check can't depend on a file being there. Dots are
    // refused only as a whole segment: ".hidden" and "a..b" are ordinary names, and a root's bare
    // name is accepted too.
    for (const char* path :
         {"data/x", "game_data/levels/one", "Shields/round.png", "data", "data/.hidden", "data/a..b", "data/ünïcode"}) {
        std::string why;
        EXPECT_TRUE(res_.IsSafe(path, &why)) << path << ": " << why;
    }
}

TEST_F(ResourcesTest, LoadsTextWithOrWithoutExtension) {
    WriteFile(root() / "data" / "level.json", "{\"waves\": 3}");
    WriteFile(root() / "data" / "notes.txt", "line one\r\nline two\n");
    WriteFile(root() / "data" / "raw.md", std::string("keeps\0bytes", 11));
    WriteFile(root() / "data" / "empty.txt", "");
    EXPECT_EQ(res_.LoadText("data/level"), "{\"waves\": 3}");
    EXPECT_EQ(res_.LoadText("data/level.json"), "{\"waves\": 3}");
    EXPECT_EQ(res_.LoadText("data/notes"), "line one\r\nline two\n");
    EXPECT_EQ(res_.LoadText("data/raw.md"), std::string("keeps\0bytes", 11));
    // An empty file is a success with an empty string, not the nullopt of a missing one.
    EXPECT_EQ(res_.LoadText("data/empty"), "");
    EXPECT_TRUE(Lines().empty());
}

TEST_F(ResourcesTest, TextCandidatesAreTriedInOrder) {
    WriteFile(root() / "data" / "a", "bare");
    WriteFile(root() / "data" / "a.json", "json");
    WriteFile(root() / "data" / "a.txt", "txt");
    WriteFile(root() / "data" / "b.json", "json");
    WriteFile(root() / "data" / "b.txt", "txt");
    // A folder with the resource's name is not the resource.
    fs::create_directories(root() / "data" / "c");
    WriteFile(root() / "data" / "c.txt", "txt");
    // The name as given comes first, then .json, then .txt.
    EXPECT_EQ(res_.LoadText("data/a"), "bare");
    EXPECT_EQ(res_.LoadText("data/b"), "json");
    EXPECT_EQ(res_.LoadText("data/c"), "txt");
}

TEST_F(ResourcesTest, MissingResourceIsLoggedOncePerPath) {
    for (int i = 0; i < 5; ++i) EXPECT_EQ(res_.LoadText("data/none"), std::nullopt);
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].severity, LogSeverity::Warning);
    EXPECT_NE(lines[0].text.find("data/none"), std::string::npos) << lines[0].text;

    EXPECT_EQ(res_.LoadText("data/other"), std::nullopt);
    EXPECT_EQ(Lines().size(), 2u);

    // Found once it appears, without a new line.
    WriteFile(root() / "data" / "none.txt", "here now");
    // Only the report is remembered, not the failure: each load looks at the disk again.
    EXPECT_EQ(res_.LoadText("data/none"), "here now");
    EXPECT_EQ(Lines().size(), 2u);
}

TEST_F(ResourcesTest, LocateTriesExtensionsInOrder) {
    WriteFile(root() / "Shields" / "round.wav", "clip");
    WriteFile(root() / "Shields" / "round.png", "picture");
    WriteFile(root() / "Shields" / "square.wav", "clip");
    WriteFile(root() / "Shields" / "named.png", "picture");
    EXPECT_EQ(res_.Locate("Shields/round", {".png", ".wav"}), root() / "Shields" / "round.png");
    EXPECT_EQ(res_.Locate("Shields/round", {".wav", ".png"}), root() / "Shields" / "round.wav");
    EXPECT_EQ(res_.Locate("Shields/square", {".png", ".wav"}), root() / "Shields" / "square.wav");
    // Locate adds nothing of its own, so a name that already has its extension needs "" in the
    // list. With only ".png" it would look for named.png.png, and with an empty list it finds
    // nothing.
    EXPECT_EQ(res_.Locate("Shields/named.png", {"", ".png"}), root() / "Shields" / "named.png");
    EXPECT_EQ(res_.Locate("Shields/named.png", {".png"}), std::nullopt);
    EXPECT_EQ(res_.Locate("Shields/round", {}), std::nullopt);
    EXPECT_EQ(res_.root(), root());
}

// A link inside the folder must not become a way out of it.
TEST_F(ResourcesTest, SymlinkLeadingOutsideIsRefused) {
    WriteFile(outside() / "secret.txt", "secret");
    WriteFile(root() / "data" / "real.txt", "real");
    fs::create_symlink(outside() / "secret.txt", root() / "data" / "file-link.txt");
    fs::create_directory_symlink(outside(), root() / "data" / "dir-link");
    fs::create_symlink(root() / "data" / "real.txt", root() / "data" / "inside-link.txt");
    // A sibling whose name starts like the root's must not count as inside it.
    WriteFile(base_ / "assets-other" / "x.txt", "sibling");
    fs::create_symlink(base_ / "assets-other" / "x.txt", root() / "data" / "sibling-link.txt");

    // These paths pass the check on their text, so the refusal has to come from where the links
    // lead. The single line also shows that a refused file isn't reported as missing as well.
    for (const char* path : {"data/file-link", "data/dir-link/secret", "data/sibling-link"}) {
        SCOPED_TRACE(path);
        Log::Clear();
        EXPECT_EQ(res_.LoadText(path), std::nullopt);
        auto lines = Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text,
                  std::string("resource path refused: ") + path + " (leads outside the resources folder)");
    }
    // Links as such are allowed, as long as the target stays inside the root.
    EXPECT_EQ(res_.LoadText("data/inside-link"), "real");
}

// Moving keeps the roots and the record of what was already reported missing.
TEST_F(ResourcesTest, MovedResourcesKeepTheirState) {
    EXPECT_EQ(res_.LoadText("data/none"), std::nullopt);
    Resources moved = std::move(res_);
    EXPECT_EQ(moved.LoadText("data/none"), std::nullopt);
    EXPECT_TRUE(moved.IsSafe("Shields/x"));
    // The line was logged before the move. A second one would mean that the moved object had
    // forgotten the report.
    EXPECT_EQ(Lines().size(), 1u);
}

// The folder itself may be reached through a link (a packaged game often is).
TEST_F(ResourcesTest, RootMayBeALink) {
    WriteFile(root() / "data" / "a.txt", "a");
    fs::create_directory_symlink(root(), base_ / "linked-assets");
    // The file's real location is under "assets", not "linked-assets", so the root has to be
    // resolved as well before the two are compared; otherwise every file would seem to lie
    // outside.
    Resources linked(base_ / "linked-assets");
    linked.AddRoot("data");
    EXPECT_EQ(linked.LoadText("data/a"), "a");
}

// The program's files are found from where the program is, as in an installed tree: the build tree is
// laid out alike (this test program reaches them through the build's links).
TEST(ShareFolder, IsBesideTheProgramsFolderAndHoldsTheGamesFiles) {
    // Linux gives the running program's real path here. Two steps up from the file is the install
    // prefix, so prefix/bin/program leads to prefix/share/bulwark.
    const fs::path program = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(ShareFolder(), (program.parent_path().parent_path() / "share" / "bulwark").lexically_normal());
    EXPECT_EQ(Resources::DefaultRoot(), ShareFolder() / "assets");
    EXPECT_TRUE(fs::is_regular_file(Resources::DefaultRoot() / "game_data.json"));
}

}  // namespace
}  // namespace engine
