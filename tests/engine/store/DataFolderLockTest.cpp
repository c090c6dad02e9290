#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/store/DataFolderLock.h"
#include "engine/store/Store.h"
#include "tests/support/TestSupport.h"

using testsupport::TempFolder;

namespace engine {
namespace {

using Result = DataFolderLock::Result;

TEST(DataFolderLock, OneHolderAtATime) {
    TempFolder folder;
    std::string why;
    DataFolderLock first("demo.lock"), second("demo.lock");
    EXPECT_EQ(first.Take(folder.path(), why), Result::Held);
    EXPECT_EQ(second.Take(folder.path(), why), Result::Busy);
    EXPECT_NE(why.find("demo.lock"), std::string::npos) << why;
    {
        auto store = Store::Open(folder.path());  // the stores within one copy take no lock of their own
        store->SetInt("Level", 3);
        EXPECT_TRUE(store->saving());
    }
    first.Release();
    EXPECT_EQ(second.Take(folder.path(), why), Result::Held);
    DataFolderLock nowhere("demo.lock");
    EXPECT_EQ(nowhere.Take(folder.path() / "missing", why), Result::Unavailable);
}

// A copy killed while it holds the folder leaves no lock behind: the system lets go of it with the process.
TEST(DataFolderLock, AKilledHolderLetsGo) {
    TempFolder folder;
    int said[2];
    ASSERT_EQ(pipe(said), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        DataFolderLock lock("demo.lock");
        std::string why;
        const char answer = lock.Take(folder.path(), why) == Result::Held ? 'y' : 'n';
        (void)!write(said[1], &answer, 1);
        for (;;) pause();  // holds it until killed
    }
    char answer = 0;
    ASSERT_EQ(read(said[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');
    std::string why;
    DataFolderLock lock("demo.lock");
    EXPECT_EQ(lock.Take(folder.path(), why), Result::Busy);
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    EXPECT_EQ(lock.Take(folder.path(), why), Result::Held);
    close(said[0]);
    close(said[1]);
}

}  // namespace
}  // namespace engine
