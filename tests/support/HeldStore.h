#pragma once
// Another program that holds a store file locked (a backup tool, a sync client) until it lets go: nothing
// else can read the file meanwhile. Tests that use it link SQLite.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

namespace testsupport {

class HeldStore {
public:
    /// Takes the lock at once; the file must have no other connection open.
    explicit HeldStore(const std::filesystem::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(db_);
    }
    ~HeldStore() { Release(); }
    HeldStore(const HeldStore&) = delete;
    HeldStore& operator=(const HeldStore&) = delete;
    void Release() {
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace testsupport
