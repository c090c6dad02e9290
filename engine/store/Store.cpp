#include "engine/store/Store.h"

#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The row's `kind` column: the type the value was written with.
enum Kind { kInt = 0, kFloat = 1, kText = 2 };

// The file names a set-aside store shares with its journal files, so that the
// sqlite3 shell opens the copy together with whatever it had not checkpointed.
constexpr const char* kJournalSuffixes[] = {"-wal", "-shm"};

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path out = file;
    out += std::string(suffix);
    return out;
}

bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

const char* KindName(size_t variantIndex) {
    switch (variantIndex) {
        case 1:
            return "an int";
        case 2:
            return "a float";
        case 3:
            return "a text";
    }
    return "an unreadable value";
}

std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool AnyExists(const fs::path& file) {
    std::error_code ec;
    if (fs::exists(file, ec)) return true;
    for (const char* suffix : kJournalSuffixes)
        if (fs::exists(WithSuffix(file, suffix), ec)) return true;
    return false;
}

// Renames `file` and its journal files to "<file>.corrupt-<time>[-n]". Never deletes: the player's
// progress may still be recoverable by hand from the copy.
bool SetAside(const fs::path& file, fs::path& aside, std::string& why) {
    fs::path base = WithSuffix(file, ".corrupt-" + TimeStamp());
    aside = base;
    for (int n = 2; AnyExists(aside); ++n) aside = WithSuffix(base, "-" + std::to_string(n));
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        why = "cannot rename it: " + ec.message();
        return false;
    }
    // A journal left beside the new empty store would be replayed into it, so failing to move one is fatal.
    for (const char* suffix : kJournalSuffixes) {
        fs::path journal = WithSuffix(file, suffix);
        if (!fs::exists(journal, ec)) continue;
        fs::rename(journal, WithSuffix(aside, suffix), ec);
        if (ec) {
            why = "cannot rename " + journal.string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    int bytes = sqlite3_column_bytes(statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text), bytes) : std::string();
}

bool IsOurColumn(sqlite3_stmt* info, const char* name, const char* type, int pk) {
    return ColumnText(info, 0) == name && sqlite3_stricmp(ColumnText(info, 1).c_str(), type) == 0 &&
           sqlite3_column_int(info, 2) == pk;
}

// The value of one row, checked against its kind: a hand-edited or damaged row becomes monostate rather
// than a misread number.
template <class Value>
Value ReadValue(sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) return {};
    int type = sqlite3_column_type(row, 2);
    switch (sqlite3_column_int64(row, 1)) {
        case kInt: {
            sqlite3_int64 v = sqlite3_column_int64(row, 2);
            if (type != SQLITE_INTEGER || v < INT_MIN || v > INT_MAX) return {};
            return static_cast<int>(v);
        }
        case kFloat: {
            // SQLite stores NaN as NULL; anything beyond float range would be undefined to convert.
            if (type == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
            double v = sqlite3_column_double(row, 2);
            if ((type != SQLITE_FLOAT && type != SQLITE_INTEGER) || (std::isfinite(v) && std::fabs(v) > FLT_MAX))
                return {};
            return static_cast<float>(v);
        }
        case kText:
            if (type != SQLITE_TEXT) return {};
            return ColumnText(row, 2);
    }
    return {};
}

const char* BindText(std::string_view text) {
    // A default string_view has a null data(), which SQLite would bind as NULL rather than "".
    return text.data() ? text.data() : "";
}

}  // namespace

Store::Store(fs::path file) : file_(std::move(file)) {}

Store::~Store() { Disconnect(); }

std::unique_ptr<Store> Store::Open(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        LogError("store: cannot create folder ", folder, ": ", ec.message());
        return nullptr;
    }
    std::unique_ptr<Store> store(new Store(folder / "store.db"));
    std::string why;
    Outcome outcome = store->Connect(why);
    if (outcome == Outcome::Damaged) {
        store->Disconnect();
        fs::path aside;
        std::string damage = why;
        if (!SetAside(store->file_, aside, why)) {
            LogError("store file ", store->file_, " is damaged (", damage, ") but ", why);
            return nullptr;
        }
        outcome = store->Connect(why);
        if (outcome == Outcome::Ok) {
            LogError("store file ", store->file_, " is damaged (", damage, "); moved it to ", aside,
                     " and started an empty store");
            return store;
        }
        LogError("store file ", store->file_, " is damaged (", damage, "); moved it to ", aside,
                 " but cannot start a new one: ", why);
        return nullptr;
    }
    if (outcome != Outcome::Ok) {
        LogError("store: cannot open ", store->file_, ": ", why);
        return nullptr;
    }
    return store;
}

Store::Outcome Store::Connect(std::string& why) {
    std::u8string name = file_.u8string();
    int rc = sqlite3_open_v2(reinterpret_cast<const char*>(name.c_str()), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Fail(why);
    // Checked before anything is written, so that a damaged file is set aside exactly as it was found.
    KeepJournal(true);
    bool present = false;
    Outcome outcome = Check(why, present);
    if (outcome == Outcome::Ok && present) outcome = Load(why);
    if (outcome != Outcome::Ok) return outcome;
    KeepJournal(false);
    // WAL makes each small commit cheap; NORMAL sync in WAL mode survives a crash of the game (not a power cut).
    if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr))
        return Fail(why);
    return Prepare(present, why);
}

void Store::KeepJournal(bool keep) {
    // By default closing checkpoints the journal into the file and deletes it: for a damaged file that
    // would destroy part of what the set-aside copy is meant to keep.
    int flag = keep ? 1 : 0;
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, flag, nullptr);
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &flag);
}

Store::Outcome Store::Fail(std::string& why) const {
    why = sqlite3_errmsg(db_);
    return IsDamage(sqlite3_errcode(db_)) ? Outcome::Damaged : Outcome::Failed;
}

Store::Outcome Store::Check(std::string& why, bool& present) {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &check, nullptr)) return Fail(why);
    Outcome outcome = sqlite3_step(check) == SQLITE_ROW ? Outcome::Ok : Fail(why);
    std::string verdict = outcome == Outcome::Ok ? ColumnText(check, 0) : "ok";
    sqlite3_finalize(check);
    if (outcome != Outcome::Ok) return outcome;
    if (verdict != "ok") {
        why = "quick_check: " + verdict;
        return Outcome::Damaged;
    }

    sqlite3_stmt* info = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT name, type, pk FROM pragma_table_info('entries')", -1, &info, nullptr))
        return Fail(why);
    // An untyped value column matters: a typed one would convert numbers to text or back.
    bool shaped = sqlite3_step(info) == SQLITE_ROW && IsOurColumn(info, "key", "TEXT", 1) &&
                  sqlite3_step(info) == SQLITE_ROW && IsOurColumn(info, "kind", "INTEGER", 0) &&
                  sqlite3_step(info) == SQLITE_ROW && IsOurColumn(info, "value", "", 0) &&
                  sqlite3_step(info) == SQLITE_DONE;
    sqlite3_reset(info);
    present = sqlite3_step(info) == SQLITE_ROW;
    sqlite3_finalize(info);
    if (present && !shaped) {
        why = "table 'entries' has the wrong columns";
        return Outcome::Damaged;
    }
    return Outcome::Ok;
}

Store::Outcome Store::Prepare(bool present, std::string& why) {
    if (!present && sqlite3_exec(db_, "CREATE TABLE entries(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)",
                                 nullptr, nullptr, nullptr))
        return Fail(why);
    const char* put = "INSERT OR REPLACE INTO entries(key, kind, value) VALUES(?1, ?2, ?3)";
    const char* remove = "DELETE FROM entries WHERE key = ?1";
    if (sqlite3_prepare_v3(db_, put, -1, SQLITE_PREPARE_PERSISTENT, &put_, nullptr) ||
        sqlite3_prepare_v3(db_, remove, -1, SQLITE_PREPARE_PERSISTENT, &remove_, nullptr) ||
        sqlite3_prepare_v3(db_, "DELETE FROM entries", -1, SQLITE_PREPARE_PERSISTENT, &clear_, nullptr))
        return Fail(why);
    return Outcome::Ok;
}

Store::Outcome Store::Load(std::string& why) {
    sqlite3_stmt* rows = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM entries", -1, &rows, nullptr);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(rows);
        if (rc != SQLITE_ROW) break;
        std::string key = ColumnText(rows, 0);
        Entry& entry = cache_[key];
        entry.value = ReadValue<Value>(rows);
        if (entry.value.index() == 0) {
            entry.warned = true;  // this warning stands for every later read of the key
            LogWarning("store: the value of '", key, "' in ", file_, " cannot be read; reads return the default");
        }
    }
    Outcome outcome = rc == SQLITE_DONE ? Outcome::Ok : Fail(why);
    sqlite3_finalize(rows);
    if (outcome != Outcome::Ok) cache_.clear();
    return outcome;
}

void Store::Disconnect() {
    for (sqlite3_stmt** statement : {&put_, &remove_, &clear_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
    cache_.clear();
}

const Store::Value* Store::Find(std::string_view key, size_t wantedIndex) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return nullptr;
    const Entry& entry = it->second;
    if (entry.value.index() == wantedIndex) return &entry.value;
    if (!entry.warned) {
        entry.warned = true;
        LogWarning("store: '", key, "' holds ", KindName(entry.value.index()), ", not ", KindName(wantedIndex),
                   "; returning the default");
    }
    return nullptr;
}

int Store::GetInt(std::string_view key, int def) const {
    const Value* v = Find(key, 1);
    return v ? std::get<int>(*v) : def;
}

float Store::GetFloat(std::string_view key, float def) const {
    const Value* v = Find(key, 2);
    return v ? std::get<float>(*v) : def;
}

std::string Store::GetString(std::string_view key, std::string_view def) const {
    const Value* v = Find(key, 3);
    return v ? std::get<std::string>(*v) : std::string(def);
}

bool Store::HasKey(std::string_view key) const { return cache_.find(key) != cache_.end(); }

void Store::SetInt(std::string_view key, int v) { Set(key, v); }

void Store::SetFloat(std::string_view key, float v) { Set(key, v); }

void Store::SetString(std::string_view key, std::string_view v) { Set(key, std::string(v)); }

void Store::Set(std::string_view key, Value value) {
    sqlite3_bind_text(put_, 1, BindText(key), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(put_, 2, static_cast<int>(value.index()) - 1);
    if (auto* i = std::get_if<int>(&value)) sqlite3_bind_int(put_, 3, *i);
    if (auto* f = std::get_if<float>(&value)) sqlite3_bind_double(put_, 3, *f);
    if (auto* s = std::get_if<std::string>(&value))
        sqlite3_bind_text(put_, 3, s->c_str(), static_cast<int>(s->size()), SQLITE_STATIC);
    bool written = Run(put_, key);
    // The game keeps the new value for this session even when the disk refused it.
    auto it = cache_.find(key);
    if (it == cache_.end()) it = cache_.emplace(std::string(key), Entry{}).first;
    it->second = Entry{std::move(value)};
    if (written) Notify(key, it->second.value);
}

void Store::DeleteKey(std::string_view key) {
    auto it = cache_.find(key);
    if (it == cache_.end()) return;
    sqlite3_bind_text(remove_, 1, BindText(key), static_cast<int>(key.size()), SQLITE_STATIC);
    bool written = Run(remove_, key);
    cache_.erase(it);
    if (written) Notify(key, Value{});
}

void Store::DeleteAll() {
    bool written = Run(clear_, "*");
    auto removed = std::move(cache_);
    cache_.clear();
    if (!written) return;
    for (const auto& [key, entry] : removed) Notify(key, Value{});
}

bool Store::Run(sqlite3_stmt* statement, std::string_view key) {
    int rc = sqlite3_step(statement);
    std::string error = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
    sqlite3_reset(statement);
    if (rc == SQLITE_DONE) {
        if (writeFailing_) LogInfo("store: writing to ", file_, " works again");
        writeFailing_ = false;
        ++writeCount_;
        return true;
    }
    // A full or read-only disk fails every write; one line says so instead of one per frame.
    if (!writeFailing_)
        LogError("store: cannot write '", key, "' to ", file_, ": ", error,
                 " (further write errors are not logged until a write succeeds)");
    writeFailing_ = true;
    return false;
}

void Store::Flush() {
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) LogWarning("store: cannot checkpoint ", file_, ": ", sqlite3_errmsg(db_));
}

void Store::Notify(std::string_view key, const Value& value) const {
    if (!onWrite) return;
    nlohmann::json json;
    if (auto* i = std::get_if<int>(&value)) json = *i;
    if (auto* f = std::get_if<float>(&value)) json = *f;
    if (auto* s = std::get_if<std::string>(&value)) json = *s;
    onWrite(key, json);
}

}  // namespace engine
