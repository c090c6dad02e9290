/*
 * Exercises a key-value store that keeps typed values in an SQLite file, store.db, through its
 * public calls and through raw access to the file. A typical test writes through one Store, lets
 * it go out of scope, then opens another on the same folder to see what reached the disk. Faults
 * are prepared by writing bytes, by running SQL over a second connection, or by holding SQLite's
 * write lock. Besides the values, the tests check the lines the store leaves in the shared
 * in-memory log, so a test that counts lines has to clear the log after a setup that may log. The
 * order of steps matters throughout: a store must be closed or flushed before its main file alone
 * is expected to hold the data.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "engine/store/Store.h"
#include "tests/support/TestSupport.h"

using testsupport::TempFolder;

namespace engine {
namespace {

namespace fs = std::filesystem;

// Filters the recent log by severity and keeps its order, so element 0 is the oldest matching
// line. Nothing is removed from the log: a second call returns the same lines again plus newer
// ones.
std::vector<LogLine> Lines(LogSeverity severity) {
    std::vector<LogLine> out;
    for (LogLine& line : Log::Recent())
        if (line.severity == severity) out.push_back(line);
    return out;
}

// A file that can't be opened gives an empty string, just like an empty file. Comparisons that
// expect different content therefore also pass when the file is absent.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Replaces the whole file, creating it if needed. The length comes from the view, so zero bytes
// inside the data are written too.
void WriteBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL on a store file through a second connection, as a hand edit or another program would.
void Exec(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    // SQLite creates a missing file here, which lets the damage cases build a database from
    // nothing. A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << " in: " << sql;
    // The message is allocated by SQLite and must go back through sqlite3_free, which accepts the
    // null left by a successful call.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Files in `folder` whose name starts with `prefix`.
std::vector<fs::path> FilesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> out;
    for (const auto& item : fs::directory_iterator(folder))
        if (item.path().filename().string().rfind(prefix, 0) == 0) out.push_back(item.path());
    // Directory iteration has no defined order. Sorted, a database comes before its companions:
    // "x", then "x-shm", then "x-wal", and the damage test indexes the result on that basis.
    std::sort(out.begin(), out.end());
    return out;
}

// No waiting for a lock: the tests that hold one would otherwise stall for the timeout at every write.
const StoreOptions kNoWait = [] {
    StoreOptions options;
    options.openTimeout = options.busyTimeout = std::chrono::milliseconds(0);
    return options;
}();

// googletest builds a new fixture object for each test, so folder_ starts out new each time, while
// repeated OpenStore calls within one test meet the same file and act as restarts of the program.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log is static and outlives a fixture. Without the Clear, lines from an earlier test
        // would be counted in this one; TearDown turns the echo back on for whatever runs next.
        Log::SetEcho(false);
        Log::Clear();
    }
    void TearDown() override { Log::SetEcho(true); }

    // Uses EXPECT because ASSERT can't be used in a function that returns a value; a null store is
    // still returned to the caller. Used as a temporary, as in OpenStore()->SetInt(...), the store
    // is closed at the end of that statement.
    std::unique_ptr<Store> OpenStore() {
        auto store = Store::Open(folder_.path());
        EXPECT_NE(store, nullptr);
        return store;
    }
    fs::path File() const { return folder_.path() / "store.db"; }

    TempFolder folder_;
};

TEST_F(StoreTest, EdgeValuesSurviveReopen) {
    const std::vector<int> ints = {0, 1, -1, INT_MAX, INT_MIN};
    // Negative zero compares equal to zero, so the read loop checks the sign bit as well.
    // FLT_TRUE_MIN is subnormal and would come back as zero if it were flushed on the way.
    const std::vector<float> floats = {0.f,
                                       -0.f,
                                       1.5f,
                                       FLT_MAX,
                                       -FLT_MAX,
                                       FLT_MIN,
                                       FLT_TRUE_MIN,
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity()};
    // The explicit length of 10 (3 + 1 + 6) keeps the zero byte and what follows it; built from
    // the bare literal, the string would end at "nul". The last text shows whether values are
    // bound or pasted into the SQL.
    const std::vector<std::string> texts = {"",
                                            "plain",
                                            "ünïcödé ✓",
                                            std::string("nul\0inside", 10),
                                            std::string(100000, 'x'),
                                            "'; DROP TABLE entries; --"};
    {
        // This store lives in its own block so that it is closed before the second one opens; the
        // reads below then come from the file and not from this store's memory.
        auto store = OpenStore();
        for (size_t i = 0; i < ints.size(); ++i) store->SetInt("int" + std::to_string(i), ints[i]);
        for (size_t i = 0; i < floats.size(); ++i) store->SetFloat("float" + std::to_string(i), floats[i]);
        for (size_t i = 0; i < texts.size(); ++i) store->SetString("text" + std::to_string(i), texts[i]);
        // Kept out of the float list because NaN is unequal to itself. SQLite also turns a NaN
        // bound as a double into NULL, so it needs handling of its own to come back as NaN.
        store->SetFloat("nan", std::nanf(""));
        store->SetInt(std::string("key\0with nul", 12), 7);
        store->SetInt("", 8);
    }
    auto store = OpenStore();
    // The default of 42 is not among the stored numbers, so a lost entry can't pass as a value
    // that was read.
    for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store->GetInt("int" + std::to_string(i), 42), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) {
        float read = store->GetFloat("float" + std::to_string(i), 42.f);
        EXPECT_EQ(read, floats[i]) << i;
        EXPECT_EQ(std::signbit(read), std::signbit(floats[i])) << i;
    }
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(store->GetString("text" + std::to_string(i), "?"), texts[i]);
    EXPECT_TRUE(std::isnan(store->GetFloat("nan", 42.f)));
    EXPECT_EQ(store->GetInt(std::string("key\0with nul", 12)), 7);
    // A key cut at its zero byte would have been stored as "key" and would give 7 here. The
    // default of 0 proves that the two keys are distinct.
    EXPECT_EQ(store->GetInt("key"), 0);
    EXPECT_EQ(store->GetInt(""), 8);
    // Infinities, NaN and the empty key are legitimate contents, so loading them must not be
    // reported as damage.
    EXPECT_TRUE(Lines(LogSeverity::Warning).empty());
    EXPECT_TRUE(Lines(LogSeverity::Error).empty());
}

TEST_F(StoreTest, AbsentKeysGiveTheDefault) {
    auto store = OpenStore();
    EXPECT_FALSE(store->HasKey("best"));
    EXPECT_EQ(store->GetInt("best", 5), 5);
    EXPECT_EQ(store->GetFloat("best", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("best", "none"), "none");
    store->SetInt("best", 12);
    EXPECT_TRUE(store->HasKey("best"));
    EXPECT_EQ(store->file(), File());
    // A missing key is an ordinary case and stays silent, unlike a key that holds another type.
    EXPECT_TRUE(Lines(LogSeverity::Warning).empty());
}

// A game that dies (crash, kill) without closing the store must keep every value it set.
TEST_F(StoreTest, EachWriteIsCommittedBeforeClose) {
    TempFolder crashed;
    auto store = OpenStore();
    store->SetInt("level", 3);
    store->SetString("name", "ada");
    store->DeleteKey("name");
    store->SetFloat("volume", 0.25f);
    // Copy the files while the store is still open: what a dead process would leave behind.
    for (const char* name : {"store.db", "store.db-wal"})
        if (fs::exists(folder_.path() / name)) fs::copy_file(folder_.path() / name, crashed.path() / name);
    // In SQLite's write-ahead mode a commit may still sit in the -wal file alone, so both files
    // were copied. The -shm index is not needed, since SQLite rebuilds it from the -wal.
    auto copy = Store::Open(crashed.path());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetInt("level"), 3);
    EXPECT_FALSE(copy->HasKey("name"));
    EXPECT_EQ(copy->GetFloat("volume"), 0.25f);
}

TEST_F(StoreTest, FlushMovesEverythingIntoTheMainFile) {
    auto store = OpenStore();
    store->SetInt("coins", 99);
    store->Flush();
    // The journal must still exist but be cut to zero length; file_size throws if it is missing.
    // The copy below takes the main file alone, so 99 can only come from there.
    EXPECT_EQ(fs::file_size(folder_.path() / "store.db-wal"), 0u);
    TempFolder copy;
    fs::copy_file(File(), copy.path() / "store.db");
    auto reopened = Store::Open(copy.path());
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetInt("coins"), 99);
}

TEST_F(StoreTest, DeletesSurviveReopen) {
    {
        auto store = OpenStore();
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        store->DeleteKey("a");
        // Deleting a key that was never set must do no harm to the entries around it.
        store->DeleteKey("never there");
    }
    {
        auto store = OpenStore();
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_EQ(store->GetInt("b"), 2);
        store->SetString("c", "x");
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("b"));
        // Written after DeleteAll in the same session. It must survive the reopen, which it would
        // not if the deletion reached the file later than this value.
        store->SetInt("after", 1);
    }
    auto store = OpenStore();
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_FALSE(store->HasKey("c"));
    EXPECT_EQ(store->GetInt("after"), 1);
}

TEST_F(StoreTest, OnWriteReportsEachChange) {
    auto store = OpenStore();
    std::vector<std::pair<std::string, nlohmann::json>> seen;
    store->onWrite = [&](std::string_view key, const nlohmann::json& value) { seen.emplace_back(key, value); };
    store->SetInt("i", 4);
    store->SetFloat("f", 0.5f);
    store->SetString("s", "hi");
    store->DeleteKey("i");
    // Changes nothing, so it is neither reported nor counted: three sets and one effective delete
    // make the 4 expected below.
    store->DeleteKey("absent");
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(store->writeCount(), 4u) << "a write that changes nothing reaches no file";
    EXPECT_EQ(seen[0], std::make_pair(std::string("i"), nlohmann::json(4)));
    EXPECT_EQ(seen[1], std::make_pair(std::string("f"), nlohmann::json(0.5f)));
    EXPECT_EQ(seen[2], std::make_pair(std::string("s"), nlohmann::json("hi")));
    // A deletion is reported as the key with a null JSON value, which is how a listener tells it
    // from a set.
    EXPECT_EQ(seen[3], std::make_pair(std::string("i"), nlohmann::json()));
    // The JSON library compares integers and floats by numeric value, so equality alone would
    // accept 4.0 for 4. The stored type has to be checked separately.
    EXPECT_TRUE(seen[0].second.is_number_integer());
    EXPECT_TRUE(seen[1].second.is_number_float());

    seen.clear();
    store->DeleteAll();
    ASSERT_EQ(seen.size(), 2u);
    // DeleteAll reports one null for each key still present, here "f" and "s", as "i" is already
    // gone. Sorting keeps the test independent of the order in which they are reported.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen[0], std::make_pair(std::string("f"), nlohmann::json()));
    EXPECT_EQ(seen[1], std::make_pair(std::string("s"), nlohmann::json()));
}

// Types are kept apart: reading with another type gives the default and one warning naming the key.
TEST_F(StoreTest, ReadingWithAnotherTypeGivesTheDefaultAndWarnsOnce) {
    enum Type { kInt, kFloat, kText };
    const std::vector<std::pair<Type, Type>> cases = {{kInt, kFloat},  {kInt, kText}, {kFloat, kInt},
                                                      {kFloat, kText}, {kText, kInt}, {kText, kFloat}};
    auto store = OpenStore();
    for (auto [stored, read] : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << stored << ", read " << read);
        Log::Clear();
        // The enum values make the key unique for each pair: stored as int and read as float gives
        // "key01". The log is cleared per pair, so the count below belongs to this key alone.
        const std::string key = "key" + std::to_string(stored) + std::to_string(read);
        // The three stored forms all mean 3 and would convert cleanly. A store that converted
        // between types would return 3 and not the default.
        if (stored == kInt) store->SetInt(key, 3);
        if (stored == kFloat) store->SetFloat(key, 3.f);
        if (stored == kText) store->SetString(key, "3");
        // Reading three times must still leave a single warning, so that a read repeated in a loop
        // can't flood the log.
        for (int round = 0; round < 3; ++round) {
            if (read == kInt) {
                EXPECT_EQ(store->GetInt(key, -1), -1);
            } else if (read == kFloat) {
                EXPECT_EQ(store->GetFloat(key, -1.f), -1.f);
            } else {
                EXPECT_EQ(store->GetString(key, "def"), "def");
            }
        }
        auto warnings = Lines(LogSeverity::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].text.find("'" + key + "'"), std::string::npos) << warnings[0].text;
    }
}

TEST_F(StoreTest, SettingAnotherTypeReplacesTheValue) {
    auto store = OpenStore();
    store->SetInt("k", 1);
    store->SetString("k", "now text");
    EXPECT_EQ(store->GetString("k"), "now text");
    // After the replacement the old type is gone too: the key holds one value, and reading it as
    // an int gives the default.
    EXPECT_EQ(store->GetInt("k", -1), -1);
    store->SetInt("k", 2);
    EXPECT_EQ(store->GetInt("k", -1), 2);
    store.reset();
    EXPECT_EQ(OpenStore()->GetInt("k", -1), 2);
}

// Rows edited by hand (or by a bad disk) must neither crash nor be read as something else.
TEST_F(StoreTest, TamperedRowsGiveTheDefault) {
    // Each entry is a key and the SQL for its kind and value, where kind 0 is an int, 1 a float
    // and 2 a text. The "too big" rows are valid for SQLite, which stores 64-bit integers and
    // doubles: 10000000000 overflows an int and 1e300 a float, so the range must be checked when
    // the row is loaded.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"int as text", "0, 'abc'"},   {"int too big", "0, 10000000000"}, {"int as real", "0, 3.5"},
        {"int as null", "0, NULL"},    {"float as text", "1, 'x'"},       {"float too big", "1, 1e300"},
        {"text as number", "2, 5"},    {"text as blob", "2, x'00ff'"},    {"unknown kind", "9, 1"},
        {"kind as text", "'zero', 1"}, {"negative kind", "-1, 1"},
    };
    // Also creates the file and its table, and closes them again, before the raw inserts run.
    OpenStore()->SetInt("good", 11);
    std::string sql;
    for (const auto& [key, values] : rows) sql += "INSERT INTO entries VALUES('" + key + "', " + values + ");";
    Exec(File(), sql);

    Log::Clear();
    auto store = OpenStore();
    auto warnings = Lines(LogSeverity::Warning);
    // Counted before any read: damaged rows are found while opening, with one warning for each.
    EXPECT_EQ(warnings.size(), rows.size());
    for (const auto& [key, values] : rows) {
        SCOPED_TRACE(key);
        // A damaged row still counts as present, although reading it as any of the three types
        // gives the default.
        EXPECT_TRUE(store->HasKey(key));
        EXPECT_EQ(store->GetInt(key, -1), -1);
        EXPECT_EQ(store->GetFloat(key, -1.f), -1.f);
        EXPECT_EQ(store->GetString(key, "def"), "def");
        bool named = std::any_of(warnings.begin(), warnings.end(), [&](const LogLine& line) {
            return line.text.find("'" + key + "'") != std::string::npos;
        });
        EXPECT_TRUE(named);
    }
    EXPECT_EQ(Lines(LogSeverity::Warning).size(), rows.size()) << "reads of damaged rows warned again";
    EXPECT_EQ(store->GetInt("good"), 11);
    // Setting a value over a damaged row repairs it for this key.
    store->SetInt("int as text", 5);
    EXPECT_EQ(store->GetInt("int as text"), 5);
}

// A float column written by hand as an integer is still a float.
TEST_F(StoreTest, IntegerWrittenIntoAFloatRowReadsAsFloat) {
    OpenStore();
    Exec(File(), "INSERT INTO entries VALUES('speed', 1, 4)");
    EXPECT_EQ(OpenStore()->GetFloat("speed"), 4.f);
}

struct DamagedCase {
    const char* name;
    // Gets the path of a store.db that does not exist yet and must leave a file there that the
    // store can't use.
    std::function<void(const fs::path& file)> damage;
};

// googletest finds this by argument-dependent lookup and prints the case name where it would
// otherwise dump the raw bytes of the struct.
void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

void FillRealStore(const fs::path& folder) {
    auto store = Store::Open(folder);
    // 400 texts of 60 characters are 24,000 bytes before keys and page overhead, so the file is
    // longer than the largest size it is cut to, 20,000. Flush then moves everything into the main
    // file, where the cut takes effect.
    for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(60, 'a' + i % 26));
    store->Flush();
}

void Truncate(const fs::path& file, size_t size) {
    FillRealStore(file.parent_path());
    fs::resize_file(file, size);
}

class StoreDamageTest : public StoreTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(StoreDamageTest, DamagedFileIsSetAsideAndAFreshStoreStarts) {
    GetParam().damage(File());
    const std::string original = ReadBytes(File());
    // A journal left behind would be paired by SQLite with the fresh database of the same name, so
    // it has to move away together with the damaged file.
    WriteBytes(folder_.path() / "store.db-wal", "stale journal");
    // Some damage functions open a Store themselves; their log lines must not count towards the
    // single error expected below.
    Log::Clear();

    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->HasKey("key1"));
    store->SetInt("fresh", 1);

    // The file and its journal, plus the journal's index when SQLite got as far as making one.
    auto aside = FilesStartingWith(folder_.path(), "store.db.corrupt-");
    ASSERT_GE(aside.size(), 2u);
    ASSERT_LE(aside.size(), 3u);
    // The list is sorted, so the database copy comes first and its -wal last, with a possible -shm
    // between them. The copy must match the damaged file byte for byte, so its contents can still
    // be recovered by hand.
    EXPECT_EQ(ReadBytes(aside[0]), original);
    EXPECT_EQ(aside.back(), fs::path(aside[0].string() + "-wal"));
    EXPECT_EQ(ReadBytes(aside.back()), "stale journal");
    if (aside.size() == 3) {
        EXPECT_EQ(aside[1], fs::path(aside[0].string() + "-shm"));
    }
    EXPECT_NE(ReadBytes(folder_.path() / "store.db-wal"), "stale journal") << "left beside the fresh store";
    // The name carries the time: store.db.corrupt-YYYYMMDD-HHMMSS.
    std::string stamp = aside[0].filename().string().substr(std::string("store.db.corrupt-").size());
    // Eight digits of date, a dash and six digits of time make 15 characters, with the dash at
    // index 8.
    ASSERT_EQ(stamp.size(), 15u) << stamp;
    EXPECT_EQ(stamp[8], '-');

    auto errors = Lines(LogSeverity::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find(File().string()), std::string::npos) << errors[0].text;
    EXPECT_NE(errors[0].text.find(aside[0].string()), std::string::npos) << errors[0].text;

    // The fresh store must itself be sound: reopening it finds the value and sets no further files
    // aside.
    store.reset();
    EXPECT_EQ(OpenStore()->GetInt("fresh"), 1);
    EXPECT_EQ(FilesStartingWith(folder_.path(), "store.db.corrupt-").size(), aside.size());
}

INSTANTIATE_TEST_SUITE_P(
    Files, StoreDamageTest,
    ::testing::Values(
        DamagedCase{"GarbageBytes",
                    [](const fs::path& file) {
                        std::string bytes;
                        // Gives the same bytes on every run. The first is 0 and the second 7919 %
                        // 251 = 138, so the file can't begin with the text that opens an SQLite
                        // database.
                        for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 7919) % 251);
                        WriteBytes(file, bytes);
                    }},
        DamagedCase{"TextFile", [](const fs::path& file) { WriteBytes(file, "{\"volume\": 3}\n"); }},
        DamagedCase{"TruncatedInHeader", [](const fs::path& file) { Truncate(file, 60); }},
        DamagedCase{"TruncatedToOnePage", [](const fs::path& file) { Truncate(file, 4096); }},
        DamagedCase{"TruncatedMidway", [](const fs::path& file) { Truncate(file, 20000); }},
        DamagedCase{"MissingColumn",
                    [](const fs::path& file) { Exec(file, "CREATE TABLE entries(key TEXT PRIMARY KEY, kind INT)"); }},
        DamagedCase{"RenamedColumns", [](const fs::path& file) { Exec(file, "CREATE TABLE entries(a, b, c)"); }},
        DamagedCase{"TypedValueColumn",
                    [](const fs::path& file) {
                        // TEXT affinity makes SQLite convert numbers as they are stored: an int 3
                        // would become the text '3' and no longer match its kind.
                        Exec(file, "CREATE TABLE entries(key TEXT PRIMARY KEY, kind INTEGER, value TEXT)");
                    }},
        DamagedCase{"ExtraColumnThatMustBeFilled",
                    [](const fs::path& file) {
                        // An insert that names only key, kind and value fails here, because "more"
                        // has no default and may not be null.
                        Exec(file, "CREATE TABLE entries(key TEXT PRIMARY KEY, kind INTEGER, value, more NOT NULL)");
                    }},
        DamagedCase{"ExtraPrimaryKeyColumn",
                    [](const fs::path& file) {
                        // Here only the pair (key, more) is unique, so one key could have several
                        // rows and a write could not count on replacing the old one.
                        Exec(file, "CREATE TABLE entries(key TEXT, kind INTEGER, value, more, PRIMARY KEY(key, more))");
                    }},
        DamagedCase{"NoPrimaryKey",
                    [](const fs::path& file) { Exec(file, "CREATE TABLE entries(key TEXT, kind INTEGER, value)"); }},
        DamagedCase{"View",
                    [](const fs::path& file) {
                        // The column names fit, but a plain view can't be written to, so checking
                        // the names alone is not enough.
                        Exec(file, "CREATE VIEW entries AS SELECT 'k' AS key, 0 AS kind, 1 AS value");
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// However often the file goes bad, no earlier copy is overwritten (names repeat within one second).
TEST_F(StoreTest, RepeatedDamageKeepsEveryCopy) {
    for (int i = 0; i < 3; ++i) {
        // The round number tells the copies apart. The store opened below is a temporary, closed
        // before the next round overwrites the file.
        WriteBytes(File(), "garbage number " + std::to_string(i) + std::string(600, '#'));
        ASSERT_NE(OpenStore(), nullptr);
    }
    auto aside = FilesStartingWith(folder_.path(), "store.db.corrupt-");
    ASSERT_EQ(aside.size(), 3u);
    std::vector<std::string> contents;
    // "garbage number 0" is exactly 16 characters, so the cut drops the padding. The contents are
    // sorted because the file names need not sort in the order the copies were made.
    for (const auto& file : aside) contents.push_back(ReadBytes(file).substr(0, 16));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"garbage number 0", "garbage number 1", "garbage number 2"}));
}

TEST_F(StoreTest, EmptyFileIsAnEmptyStore) {
    // SQLite treats a zero-length file as a valid empty database, so nothing is set aside and no
    // error is logged.
    WriteBytes(File(), "");
    auto store = OpenStore();
    store->SetInt("x", 1);
    EXPECT_TRUE(FilesStartingWith(folder_.path(), "store.db.corrupt-").empty());
    EXPECT_TRUE(Lines(LogSeverity::Error).empty());
}

// Another program holding the write lock stands in for a full or read-only disk (the tests may run as root,
// for whom no file is read-only).
TEST_F(StoreTest, WriteErrorIsLoggedOnceAndTheValuesAreWrittenWhenTheFileTakesThem) {
    auto store = Store::Open(folder_.path(), kNoWait);
    std::vector<std::pair<std::string, nlohmann::json>> seen;
    store->onWrite = [&](std::string_view key, const nlohmann::json& value) { seen.emplace_back(key, value); };
    store->SetString("gone", "x");
    seen.clear();
    const unsigned long long before = store->writeCount();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write. The store
    // under test doesn't wait for it, so its writes fail right away.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    EXPECT_NO_THROW(store->SetInt("waiting", 1));
    EXPECT_NO_THROW(store->DeleteAll());
    // The second value for the same key, set after a DeleteAll that also failed. The pending state
    // is now "waiting" = 2 with everything else deleted; the earlier 1 must never reach the file.
    store->SetInt("waiting", 2);
    store->Flush();
    EXPECT_EQ(store->GetInt("waiting"), 2) << "the session keeps the value";
    EXPECT_FALSE(store->saving());
    EXPECT_TRUE(seen.empty()) << "nothing reached the file";
    EXPECT_EQ(store->writeCount(), before) << "writes that did not reach the file are not counted";
    auto errors = Lines(LogSeverity::Error);
    // Two sets, a DeleteAll and a Flush all failed, yet one error is logged, and it names the key
    // of the first failed write.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find("'waiting'"), std::string::npos) << errors[0].text;

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // Any later successful write also carries the pending changes with it; no separate retry call
    // is needed.
    store->SetInt("kept", 3);
    EXPECT_TRUE(store->saving());
    EXPECT_GT(store->writeCount(), before);
    EXPECT_EQ(Lines(LogSeverity::Error).size(), 1u);
    std::sort(seen.begin(), seen.end());
    // One report per key with its final state: "waiting" appears once with 2, and the delayed
    // DeleteAll shows up as a null for "gone".
    EXPECT_EQ(seen,
              (std::vector<std::pair<std::string, nlohmann::json>>{{"gone", nullptr}, {"kept", 3}, {"waiting", 2}}));
    store.reset();
    auto reopened = OpenStore();
    EXPECT_EQ(reopened->GetInt("kept"), 3);
    EXPECT_EQ(reopened->GetInt("waiting"), 2) << "the failed write was written with the next one";
    EXPECT_FALSE(reopened->HasKey("gone")) << "and so was the DeleteAll";
}

TEST_F(StoreTest, CreatesMissingFolders) {
    auto store = Store::Open(folder_.path() / "a" / "b");
    ASSERT_NE(store, nullptr);
    store->SetInt("x", 1);
    EXPECT_TRUE(fs::exists(folder_.path() / "a" / "b" / "store.db"));
}

// A key or text longer than the file takes fails to bind. The write is refused (logged once), and must not
// run with what an earlier write left bound.
TEST_F(StoreTest, AKeyOrTextTooLongToBindIsRefusedAndNothingElseIsWritten) {
    struct Case {
        const char* what;
        std::string key;
        std::string text;
    };
    const Case cases[] = {{"long text", "big", std::string(3000, 't')}, {"long key", std::string(3000, 'k'), "small"}};
    StoreOptions limited;
    limited.maxBytes = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        Log::Clear();
        {
            auto store = Store::Open(folder.path(), limited);
            int notified = 0;
            store->onWrite = [&](std::string_view, const nlohmann::json&) { ++notified; };
            store->SetString("before", "an earlier text");
            store->SetString(c.key, c.text);
            // The same refused write again must add no second error.
            store->SetString(c.key, c.text);
            EXPECT_EQ(store->GetString(c.key), c.text) << "the session keeps it";
            store->SetInt("after", 2);
            // Counts "before" and "after"; the two refused writes are not reported to the
            // listener.
            EXPECT_EQ(notified, 2);
            EXPECT_TRUE(store->saving()) << "a refused value does not hold up the others";
            auto errors = Lines(LogSeverity::Error);
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].text.find("too big"), std::string::npos) << errors[0].text;
        }
        auto reopened = Store::Open(folder.path(), limited);
        // Shows what leftover bindings would do. With the long text, "big" would be stored with
        // "an earlier text", so HasKey would find it. With the long key, "small" would be written
        // under "before", which the next check would catch.
        EXPECT_FALSE(reopened->HasKey(c.key));
        EXPECT_EQ(reopened->GetString("before"), "an earlier text");
        EXPECT_EQ(reopened->GetInt("after"), 2);
    }
}

// Keys written in one batch reach the file together; when the batch fails, none does, and all of them are
// written again together once the file takes writes.
TEST_F(StoreTest, ABatchReachesTheFileWholeOrNotAtAll) {
    auto store = Store::Open(folder_.path(), kNoWait);
    std::vector<std::string> seen;
    store->onWrite = [&](std::string_view key, const nlohmann::json&) { seen.emplace_back(key); };
    {
        Store::Batch batch(store.get());
        store->SetInt("coins", 10);
        {
            // A nested batch only deepens the outer one: its end commits nothing, which the still
            // empty list of reports confirms.
            Store::Batch inner(store.get());
            store->SetString("wallet", "ten");
        }
        EXPECT_EQ(store->GetString("wallet"), "ten") << "reads see the batch at once";
        EXPECT_TRUE(seen.empty()) << "nothing is reported before the outermost batch commits";
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"coins", "wallet"}));

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        // The lock is held when this batch ends, so its commit fails. Both new values stay in the
        // store's memory, to be written later.
        Store::Batch batch(store.get());
        store->SetInt("coins", 20);
        store->SetString("wallet", "twenty");
    }
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // A second store reads the file itself; the first would answer from memory with "twenty".
    EXPECT_EQ(Store::Open(folder_.path())->GetString("wallet"), "ten") << "the file still holds the old pair";
    // With the lock released, Flush writes the failed batch again, and both keys arrive together.
    store->Flush();
    EXPECT_TRUE(store->saving());
    auto reopened = Store::Open(folder_.path());
    EXPECT_EQ(reopened->GetInt("coins"), 20);
    EXPECT_EQ(reopened->GetString("wallet"), "twenty");
    // A batch over no store must be accepted and do nothing, both here and when it is destroyed at
    // the end of the test.
    Store::Batch nothing(nullptr);
}

// A listener may write to the store it listens to.
TEST_F(StoreTest, AListenerMayWriteAgain) {
    auto store = OpenStore();
    std::vector<std::string> seen;
    store->onWrite = [&](std::string_view key, const nlohmann::json&) {
        seen.emplace_back(key);
        // Runs while the batch is still being reported. The condition ends the recursion, since
        // the nested write reports "echo" and not "a".
        if (key == "a") store->SetInt("echo", 1);
    };
    {
        Store::Batch batch(store.get());
        store->SetInt("a", 1);
        store->SetString("b", std::string(100, 'b'));
    }
    // The nested write is reported inside the callback for "a", before "b" gets its turn, and the
    // rest of the batch's reports must survive it.
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "echo", "b"}));
    // The first store is still open here, so the nested write must already be committed for this
    // second one to see it.
    EXPECT_EQ(OpenStore()->GetInt("echo"), 1);
}

// Two copies of the game on one data folder: each waits for the other's write instead of failing with
// "database is locked", and keys written together are never split between the copies.
TEST_F(StoreTest, TwoStoresOnOneFileWaitForEachOtherAndKeepPairsWhole) {
    EXPECT_GE(StoreOptions{}.busyTimeout, std::chrono::milliseconds(500));
    // Creates the file and its table before the threads start, so both begin with an existing
    // store.
    OpenStore();
    StoreOptions patient;
    patient.busyTimeout = std::chrono::seconds(30);  // generous for a loaded machine; the waits are short
    // Captures the folder and the options by reference, so both threads must be joined before the
    // test returns.
    auto copy = [&](int id) {
        auto store = Store::Open(folder_.path(), patient);
        for (int i = 1; i <= 300; ++i) {
            Store::Batch batch(store.get());
            // Copy 1 writes 1001 to 1300 and copy 2 writes 2001 to 2300, each number along with
            // its text form. The batch ends with each pass of the loop, giving 300 commits per
            // copy.
            store->SetInt("coins", id * 1000 + i);
            store->SetString("wallet", std::to_string(id * 1000 + i));
        }
    };
    std::thread first(copy, 1), second(copy, 2);
    first.join();
    second.join();
    // googletest evaluates the streamed message only when the check fails, so front() is not
    // called on an empty list.
    EXPECT_TRUE(Lines(LogSeverity::Error).empty()) << Lines(LogSeverity::Error).front().text;
    auto store = OpenStore();
    int coins = store->GetInt("coins");
    // The last commit wins, and each copy ends with its 300th pass, which leaves 1300 or 2300. The
    // text must then be of the same number, or a pair was split.
    EXPECT_TRUE(coins == 1300 || coins == 2300) << coins;
    EXPECT_EQ(store->GetString("wallet"), std::to_string(coins));
}

// A table that a later version widened keeps its rows; the store writes only the columns it knows.
TEST_F(StoreTest, ATableWithFurtherColumnsIsOpened) {
    // These differ from the rejected tables in that an insert naming key, kind and value still
    // works: the extra columns may be null or have a default. The last one has another column
    // order, so columns must be found by name and not by position.
    const char* tables[] = {
        "CREATE TABLE entries(key TEXT PRIMARY KEY, kind INTEGER, value, more)",
        "CREATE TABLE entries(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value, stamp INTEGER NOT NULL DEFAULT 0)",
        "CREATE TABLE entries(value, note TEXT, kind INTEGER, key TEXT PRIMARY KEY)",
    };
    for (const char* table : tables) {
        SCOPED_TRACE(table);
        TempFolder folder;
        fs::path file = folder.path() / "store.db";
        Exec(file, table);
        Exec(file, "INSERT INTO entries(key, kind, value) VALUES('level', 0, 7), ('name', 2, 'ada')");
        Log::Clear();
        {
            auto store = Store::Open(folder.path());
            EXPECT_EQ(store->GetInt("level"), 7);
            EXPECT_EQ(store->GetString("name"), "ada");
            store->SetInt("level", 8);
            store->DeleteKey("name");
        }
        EXPECT_TRUE(FilesStartingWith(folder.path(), "store.db.corrupt-").empty());
        EXPECT_TRUE(Lines(LogSeverity::Error).empty()) << Lines(LogSeverity::Error).front().text;
        auto store = Store::Open(folder.path());
        EXPECT_EQ(store->GetInt("level"), 8);
        EXPECT_FALSE(store->HasKey("name"));
    }
}

// When the file cannot be opened the game plays on with the values in memory, says so once, and saves as
// soon as a Flush finds the file can be opened.
TEST_F(StoreTest, AStoreThatCannotOpenKeepsTheSessionAndSavesWhenItCan) {
    struct Case {
        const char* what;
        // Puts an obstacle in the way of opening; unblock removes it, after which nothing is left
        // at the path and the store has to create what it needs.
        std::function<fs::path(const fs::path& base)> block;  // returns the folder to open
        std::function<void(const fs::path& base)> unblock;
    };
    const Case cases[] = {
        {"a folder where the file should be",
         [](const fs::path& base) {
             fs::create_directories(base / "store.db" / "inside");
             return base;
         },
         [](const fs::path& base) { fs::remove_all(base / "store.db"); }},
        {"a file where the folder should be",
         [](const fs::path& base) {
             WriteBytes(base / "data", "not a folder");
             return base / "data";
         },
         [](const fs::path& base) { fs::remove(base / "data"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder base;
        fs::path folder = c.block(base.path());
        Log::Clear();
        auto store = Store::Open(folder);
        // Even a store without a file is returned as a usable object; saving() is what tells the
        // two states apart.
        ASSERT_NE(store, nullptr);
        EXPECT_FALSE(store->saving());
        int notified = 0;
        store->onWrite = [&](std::string_view, const nlohmann::json&) { ++notified; };
        store->SetInt("level", 4);
        store->SetString("name", "ada");
        store->DeleteKey("name");
        store->Flush();
        EXPECT_EQ(store->GetInt("level"), 4);
        EXPECT_EQ(notified, 0);
        auto errors = Lines(LogSeverity::Error);
        // The failed opening, three changes and a Flush together leave a single error.
        ASSERT_EQ(errors.size(), 1u) << "said once";
        EXPECT_NE(errors[0].text.find("without saving"), std::string::npos) << errors[0].text;

        c.unblock(base.path());
        // Tries the opening again and writes what the session has gathered. In the second case the
        // folder itself has to be created first.
        store->Flush();
        EXPECT_TRUE(store->saving());
        // One report for "level" and one for "name", although three changes were made: setting and
        // then deleting "name" collapses into its final state, a deletion.
        EXPECT_EQ(notified, 2);
        store->SetInt("coins", 9);
        EXPECT_EQ(Lines(LogSeverity::Error).size(), 1u);
        store.reset();
        auto reopened = Store::Open(folder);
        EXPECT_EQ(reopened->GetInt("level"), 4);
        EXPECT_EQ(reopened->GetInt("coins"), 9);
        EXPECT_FALSE(reopened->HasKey("name"));
    }
}

// Keys from a hand-edited file reach the log escaped.
TEST_F(StoreTest, KeysAreLoggedEscaped) {
    OpenStore();
    // char(27) puts a real escape byte into the key, which a terminal would act on if the key were
    // printed as it is. The text under kind 0 makes the row damaged, so that opening the store
    // logs its key.
    Exec(File(), "INSERT INTO entries VALUES(char(27) || '[31mred', 0, 'not an int')");
    Log::Clear();
    auto store = OpenStore();
    auto warnings = Lines(LogSeverity::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].text.find('\x1b'), std::string::npos);
    // The doubled backslash makes this the four visible characters \x1b, the written form that
    // stands in for the byte.
    EXPECT_NE(warnings[0].text.find("'\\x1b[31mred'"), std::string::npos) << warnings[0].text;
}

}  // namespace
}  // namespace engine
