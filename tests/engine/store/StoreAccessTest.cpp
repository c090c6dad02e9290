// The store when its file cannot be opened, read or written: another program holding it, a read-only
// folder, a full disk.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/log/Log.h"
#include "engine/store/Store.h"
#include "tests/engine/store/SmallDisk.h"
#include "tests/support/HeldStore.h"
#include "tests/support/TestSupport.h"

using testsupport::HeldStore;
using testsupport::TempFolder;

namespace engine {
namespace {

namespace fs = std::filesystem;

// Runs `body` in a child process for which `folder` is read-only, and returns what it returned. Tests run as
// root, for whom no folder is read-only: the child then becomes the user "nobody"; any other user gets the
// folder and its files made read-only while the child runs.
std::string InReadOnlyFolder(const fs::path& folder, const std::function<std::string()>& body) {
    const bool root = geteuid() == 0;
    std::vector<std::pair<fs::path, fs::perms>> restore;
    if (!root) {
        for (const auto& item : fs::directory_iterator(folder))
            restore.emplace_back(item.path(), item.status().permissions());
        restore.emplace_back(folder, fs::status(folder).permissions());
        for (auto& [path, perms] : restore)
            fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove);
    }
    int out[2];
    if (pipe(out) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        if (root && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        const std::string said = body();
        (void)!write(out[1], said.data(), said.size());
        _exit(0);
    }
    close(out[1]);
    std::string said;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    for (auto& [path, perms] : restore) fs::permissions(path, perms);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child failed with status " + std::to_string(status);
    return said;
}

StoreOptions NoWait() {
    StoreOptions options;
    options.openTimeout = options.busyTimeout = std::chrono::milliseconds(0);
    return options;
}

class StoreAccessTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        auto store = Store::Open(folder_.path());
        store->SetInt("Level", 7);
        store->SetInt("coins", 1859);
    }
    void TearDown() override { Log::SetEcho(true); }
    fs::path File() const { return folder_.path() / "store.db"; }

    TempFolder folder_;
};

// The player's progress is never written over by a session that could not read it: once the file can be
// read, its values replace the session's when the caller adopts them, and saving starts from there.
TEST_F(StoreAccessTest, AStoreThatCouldNotBeReadIsNeverWrittenOver) {
    EXPECT_GE(StoreOptions{}.openTimeout, std::chrono::seconds(5)) << "a start waits out a short lock";
    HeldStore other(File());
    auto store = Store::Open(folder_.path(), NoWait());
    EXPECT_FALSE(store->read());
    EXPECT_EQ(store->GetInt("Level", 1), 1) << "nothing could be read";
    store->SetInt("Level", 2);
    store->SetInt("coins", 40);
    EXPECT_FALSE(store->AdoptStored()) << "still held";
    other.Release();
    store->Flush();
    store->SetInt("coins", 45);
    store->Flush();
    EXPECT_FALSE(store->saving());
    EXPECT_EQ(store->GetInt("coins"), 45) << "the session plays on as it is until it adopts the file";
    EXPECT_EQ(Store::Open(folder_.path())->GetInt("coins"), 1859) << "nothing was written";

    EXPECT_TRUE(store->AdoptStored());
    EXPECT_TRUE(store->read());
    EXPECT_FALSE(store->AdoptStored()) << "once";
    EXPECT_EQ(store->GetInt("Level"), 7);
    EXPECT_EQ(store->GetInt("coins"), 1859);
    store->SetInt("coins", 1899);
    EXPECT_TRUE(store->saving());
    store.reset();
    auto stored = Store::Open(folder_.path());
    EXPECT_EQ(stored->GetInt("Level"), 7);
    EXPECT_EQ(stored->GetInt("coins"), 1899);
    int errors = 0;
    for (const LogLine& line : Log::Recent()) errors += line.severity == LogSeverity::Error;
    EXPECT_EQ(errors, 1) << "the first open said so; nothing else failed";
}

// A file that turns out empty once it can be read loses nothing by taking the session's values.
TEST_F(StoreAccessTest, AnEmptyStoreThatCouldNotBeReadTakesTheSessionsValues) {
    for (bool adopt : {false, true}) {
        SCOPED_TRACE(adopt ? "adopted" : "flushed");
        TempFolder folder;
        Store::Open(folder.path());
        std::unique_ptr<Store> store;
        {
            HeldStore other(folder.path() / "store.db");
            store = Store::Open(folder.path(), NoWait());
        }
        store->SetInt("Level", 2);
        if (adopt) {
            EXPECT_FALSE(store->AdoptStored()) << "nothing to adopt";
        } else {
            store->Flush();
        }
        EXPECT_TRUE(store->read());
        EXPECT_TRUE(store->saving());
        EXPECT_EQ(store->GetInt("Level"), 2);
        EXPECT_EQ(Store::Open(folder.path())->GetInt("Level"), 2);
    }
}

// A store in a folder the game cannot write (a read-only medium, another user's files) is read and played
// from; nothing is written. The game may have closed it cleanly or been killed with writes in the journal
// beside it; without the journal's index SQLite cannot read the journal in such a folder, and what the
// main file holds may be older than the journal: it is played from but never written back.
TEST_F(StoreAccessTest, AReadOnlyStoreIsPlayedFromWithoutSaving) {
    struct Case {
        const char* what;
        std::vector<const char*> files;  // what is left in the folder
        const char* played;              // what the session reads and does
        int stored;                      // the level the file holds afterwards
    };
    const Case cases[] = {
        {"closed cleanly", {"store.db"}, "level 7, read; then level 8, not saving, 1 error lines", 7},
        {"killed",
         {"store.db", "store.db-wal", "store.db-shm"},
         "level 9, read; then level 8, not saving, 1 error lines",
         9},
        {"killed, the journal's index lost",
         {"store.db", "store.db-wal"},
         "level 7, not read; then level 8, not saving, 1 error lines",
         9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder work, played;
        {
            auto store = Store::Open(work.path());
            store->SetInt("Level", 7);
            store->Flush();             // into the main file
            store->SetInt("Level", 9);  // in the journal
            for (const char* name : c.files) fs::copy_file(work.path() / name, played.path() / name);
        }
        const std::string said = InReadOnlyFolder(played.path(), [&] {
            Log::Clear();
            auto store = Store::Open(played.path(), NoWait());
            std::string out =
                "level " + std::to_string(store->GetInt("Level", 1)) + (store->read() ? ", read" : ", not read");
            store->SetInt("Level", 8);
            store->Flush();
            out += "; then level " + std::to_string(store->GetInt("Level", 1));
            out += store->saving() ? ", saving" : ", not saving";
            int errors = 0;
            for (const LogLine& line : Log::Recent()) errors += line.severity == LogSeverity::Error;
            return out + ", " + std::to_string(errors) + " error lines";
        });
        EXPECT_EQ(said, c.played);
        EXPECT_EQ(Store::Open(played.path())->GetInt("Level"), c.stored) << "nothing was written";
    }
}

// Lines of the log that contain `text`.
int Said(const std::string& text) {
    int n = 0;
    for (const LogLine& line : Log::Recent()) n += line.text.find(text) != std::string::npos;
    return n;
}

// A disk that fills while the game plays: some writes still get through for a while, in the room the store's
// own journal gives back when it is emptied, and fail again when the journal grows. Writing stops working
// once, and works again once the disk has room: each is said once.
TEST_F(StoreAccessTest, AFullDiskIsSaidOnceAndItsEndOnce) {
    testsupport::SmallDisk disk(folder_.path());
    StoreOptions options = NoWait();
    options.vfs = disk.name();
    options.freeSpace = [&disk](const fs::path&) { return disk.free(); };
    auto store = Store::Open(folder_.path(), options);
    const std::string wallet(300, 'w');
    // Coins credited one by one, each stored with the wallet as the game does, every tenth flushed.
    int coins = 1859;
    auto play = [&](int credits) {
        for (int i = 0; i < credits; ++i) {
            {
                Store::Batch together(store.get());
                store->SetInt("coins", ++coins);
                store->SetString("data_center", wallet + std::to_string(coins));
            }
            if (i % 10 == 9) store->Flush();
        }
    };
    play(25);  // the journal holds what came after the last flush
    Log::Clear();
    disk.LeaveRoom(0);
    play(120);
    EXPECT_GT(disk.refused(), 0);
    EXPECT_EQ(Said("cannot write"), 1);
    EXPECT_EQ(Said("works again"), 0) << "the disk is still full";
    EXPECT_LE(Said("cannot checkpoint"), 1);
    EXPECT_EQ(store->GetInt("coins"), coins) << "the session keeps every credit";

    disk.LeaveRoom(16 << 20);
    play(4);
    EXPECT_TRUE(store->saving());
    EXPECT_EQ(Said("cannot write"), 1);
    EXPECT_EQ(Said("works again"), 1);
    store.reset();
    EXPECT_EQ(Store::Open(folder_.path())->GetInt("coins"), coins);
}

}  // namespace
}  // namespace engine
