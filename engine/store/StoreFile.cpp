#include "engine/store/StoreFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The row's `kind` column: the type the value was written with.
enum Kind { kInt = 0, kFloat = 1, kText = 2 };

bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    int bytes = sqlite3_column_bytes(statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text), bytes) : std::string();
}

// The value of one row, checked against its kind: a hand-edited or damaged row becomes monostate rather
// than a misread number.
StoreValue ReadValue(sqlite3_stmt* row) {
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

// The errors of a connection that may not write where the file is (a read-only folder or file).
bool CannotWriteHere(int primary) { return primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY; }

// The file as an SQLite URI: "file:" and the path, with every byte outside the plain ones escaped.
std::string FileUri(const fs::path& file) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (char8_t c : file.u8string()) {
        const auto b = static_cast<unsigned char>(c);
        const bool plain = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9');
        if (plain || b == '/' || b == '-' || b == '_' || b == '.' || b == '~') {
            uri += static_cast<char>(b);
        } else {
            uri += '%';
            uri += hex[b >> 4];
            uri += hex[b & 15];
        }
    }
    return uri;
}

const char* BindText(std::string_view text) {
    // A default string_view has a null data(), which SQLite would bind as NULL rather than "".
    return text.data() ? text.data() : "";
}

// What the shape check found of the columns the store reads and writes.
struct Columns {
    bool key = false, kind = false, value = false;
    std::string blocking;  // a further column that an insert naming only ours cannot fill
};

void Inspect(sqlite3_stmt* info, Columns& found) {
    std::string name = ColumnText(info, 0);
    std::string type = ColumnText(info, 1);
    bool notNull = sqlite3_column_int(info, 2) != 0;
    bool hasDefault = sqlite3_column_type(info, 3) != SQLITE_NULL;
    int pk = sqlite3_column_int(info, 4);
    auto typed = [&](const char* wanted) { return sqlite3_stricmp(type.c_str(), wanted) == 0; };
    // An untyped value column matters: a typed one would convert numbers to text or back.
    if (name == "key" && typed("TEXT") && pk == 1) {
        found.key = true;
    } else if (name == "kind" && typed("INTEGER") && pk == 0) {
        found.kind = true;
    } else if (name == "value" && type.empty() && pk == 0) {
        found.value = true;
    } else if (found.blocking.empty() && (pk != 0 || (notNull && !hasDefault))) {
        found.blocking = name;
    }
}

// The step of a statement that returns no rows; on failure `why` and `lastError` say what went wrong.
bool Step(sqlite3* db, sqlite3_stmt* statement, int& lastError, std::string& why) {
    int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) {
        why = sqlite3_errmsg(db);
        lastError = rc & 0xff;
    }
    sqlite3_reset(statement);
    return rc == SQLITE_DONE;
}

}  // namespace

struct StoreFile::Sql {
    sqlite3* db = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* clear = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;

    // A write's statement; the bound texts belong to the caller, so none stays bound once it returns.
    Write Run(sqlite3_stmt* statement, int& lastError, std::string& why) {
        const bool done = Step(db, statement, lastError, why);
        sqlite3_clear_bindings(statement);
        if (done) return Write::Ok;
        return lastError == SQLITE_TOOBIG ? Write::Refused : Write::Failed;
    }
};

StoreFile::StoreFile(fs::path file, const StoreOptions& options)
    : file_(std::move(file)), options_(options), sql_(std::make_unique<Sql>()) {}

StoreFile::~StoreFile() { Close(); }

StoreFile::Outcome StoreFile::Open(StoreRows& rows, std::string& why, std::chrono::milliseconds wait) {
    rows.clear();
    partial_ = false;
    Outcome outcome = Connect(Mode::ReadWrite, rows, why, wait);
    // A folder or file the game may not write: what it holds can still be read and played from.
    if (outcome == Outcome::Failed && CannotWriteHere(lastError_)) {
        Close();
        rows.clear();
        outcome = Connect(Mode::ReadOnly, rows, why, wait);
    }
    if (outcome == Outcome::Failed && CannotWriteHere(lastError_)) {
        Close();
        rows.clear();
        partial_ = JournalHoldsWrites();
        outcome = Connect(Mode::Immutable, rows, why, wait);
    }
    if (outcome != Outcome::Ok) {
        Close();
        rows.clear();
        partial_ = false;
    }
    return outcome;
}

StoreFile::Outcome StoreFile::Connect(Mode mode, StoreRows& rows, std::string& why, std::chrono::milliseconds wait) {
    const std::string uri = FileUri(file_) + (mode == Mode::ReadWrite  ? ""
                                              : mode == Mode::ReadOnly ? "?mode=ro"
                                                                       : "?mode=ro&immutable=1");
    const int flags =
        SQLITE_OPEN_URI | (mode == Mode::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY);
    const char* vfs = options_.vfs.empty() ? nullptr : options_.vfs.c_str();
    if (sqlite3_open_v2(uri.c_str(), &sql_->db, flags, vfs) != SQLITE_OK) return Fail(why);
    // A second copy of the game, or another program, may hold the file's lock for a while: wait for it.
    if (!Wait(wait)) return Fail(why);
    sqlite3_limit(sql_->db, SQLITE_LIMIT_LENGTH, options_.maxBytes);
    // Checked before anything is written, so that a damaged file is set aside exactly as it was found.
    KeepJournal(true);
    bool present = false;
    Outcome outcome = Check(why, present);
    if (outcome == Outcome::Ok && present) outcome = Load(rows, why);
    if (outcome != Outcome::Ok) return outcome;
    if (readOnly()) return Outcome::Ok;  // nothing to set up for writes that cannot happen
    KeepJournal(false);
    if (!Wait(options_.busyTimeout)) return Fail(why);
    // WAL makes each small commit cheap; NORMAL sync in WAL mode survives a crash of the game (not a power cut).
    if (sqlite3_exec(sql_->db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr))
        return Fail(why);
    return Prepare(present, why);
}

bool StoreFile::Wait(std::chrono::milliseconds wait) {
    const auto ms = std::clamp<long long>(wait.count(), 0, INT_MAX);
    return sqlite3_busy_timeout(sql_->db, static_cast<int>(ms)) == SQLITE_OK;
}

bool StoreFile::JournalHoldsWrites() const {
    std::error_code ec;
    fs::path journal = file_;
    journal += "-wal";
    const auto size = fs::file_size(journal, ec);
    return !ec && size > 0;
}

void StoreFile::KeepJournal(bool keep) {
    // By default closing checkpoints the journal into the file and deletes it: for a damaged file that
    // would destroy part of what the set-aside copy is meant to keep. Both calls only fail on a closed
    // connection or an unknown option, neither of which can happen here.
    int flag = keep ? 1 : 0;
    (void)sqlite3_db_config(sql_->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, flag, nullptr);
    (void)sqlite3_file_control(sql_->db, "main", SQLITE_FCNTL_PERSIST_WAL, &flag);
}

StoreFile::Outcome StoreFile::Fail(std::string& why) {
    lastError_ = sql_->db ? sqlite3_errcode(sql_->db) & 0xff : SQLITE_NOMEM;
    why = sql_->db ? sqlite3_errmsg(sql_->db) : "out of memory";
    return sql_->db && IsDamage(sqlite3_errcode(sql_->db)) ? Outcome::Damaged : Outcome::Failed;
}

StoreFile::Outcome StoreFile::Check(std::string& why, bool& present) {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(sql_->db, "PRAGMA quick_check(1)", -1, &check, nullptr)) return Fail(why);
    Outcome outcome = sqlite3_step(check) == SQLITE_ROW ? Outcome::Ok : Fail(why);
    std::string verdict = outcome == Outcome::Ok ? ColumnText(check, 0) : "ok";
    sqlite3_finalize(check);
    if (outcome != Outcome::Ok) return outcome;
    if (verdict != "ok") {
        why = "quick_check: " + verdict;
        return Outcome::Damaged;
    }

    sqlite3_stmt* info = nullptr;
    const char* sql = "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info('entries')";
    if (sqlite3_prepare_v2(sql_->db, sql, -1, &info, nullptr)) return Fail(why);
    Columns found;
    int rc;
    present = false;
    while ((rc = sqlite3_step(info)) == SQLITE_ROW) {
        present = true;
        Inspect(info, found);
    }
    outcome = rc == SQLITE_DONE ? Outcome::Ok : Fail(why);
    sqlite3_finalize(info);
    if (outcome != Outcome::Ok || !present) return outcome;
    // Columns the game does not know are kept: a later version may have added them.
    if (!found.key || !found.kind || !found.value) {
        why = "table 'entries' lacks the columns key TEXT PRIMARY KEY, kind INTEGER and an untyped value";
        return Outcome::Damaged;
    }
    if (!found.blocking.empty()) {
        why = "table 'entries' has a column '" + found.blocking + "' that the store cannot fill";
        return Outcome::Damaged;
    }
    return Outcome::Ok;
}

StoreFile::Outcome StoreFile::Load(StoreRows& rows, std::string& why) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(sql_->db, "SELECT key, kind, value FROM entries", -1, &select, nullptr)) return Fail(why);
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) rows.emplace_back(ColumnText(select, 0), ReadValue(select));
    Outcome outcome = rc == SQLITE_DONE ? Outcome::Ok : Fail(why);
    sqlite3_finalize(select);
    return outcome;
}

StoreFile::Outcome StoreFile::Prepare(bool present, std::string& why) {
    if (!present && sqlite3_exec(sql_->db, "CREATE TABLE entries(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)",
                                 nullptr, nullptr, nullptr))
        return Fail(why);
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&sql_->put, "INSERT OR REPLACE INTO entries(key, kind, value) VALUES(?1, ?2, ?3)"},
        {&sql_->remove, "DELETE FROM entries WHERE key = ?1"},
        {&sql_->clear, "DELETE FROM entries"},
        {&sql_->begin, "BEGIN IMMEDIATE"},
        {&sql_->commit, "COMMIT"},
        {&sql_->rollback, "ROLLBACK"},
    };
    for (auto [statement, sql] : statements)
        if (sqlite3_prepare_v3(sql_->db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr)) return Fail(why);
    return Outcome::Ok;
}

void StoreFile::Close() {
    for (sqlite3_stmt** statement :
         {&sql_->put, &sql_->remove, &sql_->clear, &sql_->begin, &sql_->commit, &sql_->rollback}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close(sql_->db);
    sql_->db = nullptr;
}

bool StoreFile::full() const { return lastError_ == SQLITE_FULL; }

bool StoreFile::open() const { return sql_->db != nullptr; }

bool StoreFile::readOnly() const { return sql_->db && sqlite3_db_readonly(sql_->db, "main") == 1; }

bool StoreFile::Begin(std::string& why) {
    if (!sql_->begin) {
        why = "the file is open for reading only";
        return false;
    }
    return Step(sql_->db, sql_->begin, lastError_, why);
}

bool StoreFile::Commit(std::string& why) { return Step(sql_->db, sql_->commit, lastError_, why); }

void StoreFile::Rollback() {
    // Some errors (a full disk, an I/O error) have already rolled the transaction back.
    std::string ignored;
    if (!sqlite3_get_autocommit(sql_->db)) Step(sql_->db, sql_->rollback, lastError_, ignored);
}

StoreFile::Write StoreFile::Put(std::string_view key, const StoreValue& value, std::string& why) {
    int rc = sqlite3_bind_text(sql_->put, 1, BindText(key), static_cast<int>(key.size()), SQLITE_STATIC);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(sql_->put, 2, static_cast<int>(value.index()) - 1);
    if (rc == SQLITE_OK) {
        if (auto* i = std::get_if<int>(&value)) rc = sqlite3_bind_int(sql_->put, 3, *i);
        if (auto* f = std::get_if<float>(&value)) rc = sqlite3_bind_double(sql_->put, 3, *f);
        if (auto* s = std::get_if<std::string>(&value))
            rc = sqlite3_bind_text(sql_->put, 3, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
    }
    if (rc != SQLITE_OK) {
        // A parameter that failed to bind keeps its previous binding, which points into an earlier write.
        why = sqlite3_errstr(rc);
        sqlite3_clear_bindings(sql_->put);
        return (rc & 0xff) == SQLITE_TOOBIG || (rc & 0xff) == SQLITE_RANGE ? Write::Refused : Write::Failed;
    }
    return sql_->Run(sql_->put, lastError_, why);
}

StoreFile::Write StoreFile::Remove(std::string_view key, std::string& why) {
    int rc = sqlite3_bind_text(sql_->remove, 1, BindText(key), static_cast<int>(key.size()), SQLITE_STATIC);
    if (rc != SQLITE_OK) {
        why = sqlite3_errstr(rc);
        sqlite3_clear_bindings(sql_->remove);
        // A key too long to bind was never stored either.
        return (rc & 0xff) == SQLITE_TOOBIG ? Write::Ok : Write::Failed;
    }
    return sql_->Run(sql_->remove, lastError_, why);
}

StoreFile::Write StoreFile::Clear(std::string& why) { return sql_->Run(sql_->clear, lastError_, why); }

bool StoreFile::Checkpoint(std::string& why) {
    int rc = sqlite3_wal_checkpoint_v2(sql_->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        why = sqlite3_errmsg(sql_->db);
        lastError_ = rc & 0xff;
    }
    return rc == SQLITE_OK;
}

}  // namespace engine
