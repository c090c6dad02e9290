// The notice that progress will not be kept: once a run, in the player's language, only where the device
// says its storage does not last.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Device.h"
#include "game/ui/StorageNotice.h"
#include "tests/game/GameTestKit.h"

namespace {

class StorageNoticeTest : public ::testing::Test {
protected:
    void SetUp() override { StorageNotice::Reset(); }
    void TearDown() override { engine::Device::SetStorageLasts(std::nullopt); }
    std::vector<std::string> Toasts() const {
        std::vector<std::string> out;
        for (const auto& e : g.world->trace().Of("toast")) out.push_back(e.fields["text"].get<std::string>());
        return out;
    }
    testkit::GameWorld g;
};

TEST_F(StorageNoticeTest, SaidOnceARunWhenStorageDoesNotLast) {
    engine::Device::SetStorageLasts(false);
    g.Boot();
    g.Frames(5);
    g.gm()->ReloadLevel();  // the play scene again, as after every level
    g.Frames(5);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Progress won't be kept here"});
}

TEST_F(StorageNoticeTest, InThePlayersLanguage) {
    engine::Device::SetStorageLasts(false);
    g.prefs().SetString("Language", "cn");
    g.Boot();
    g.Frames(5);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"此浏览器不会保存进度"});
}

TEST_F(StorageNoticeTest, NothingWhereStorageLasts) {
    engine::Device::SetStorageLasts(true);
    g.Boot();
    g.Frames(5);
    EXPECT_TRUE(Toasts().empty());
}

}  // namespace
