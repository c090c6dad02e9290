#include "engine/store/Store.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/log/Printable.h"
#include "engine/store/StoreAside.h"
#include "engine/store/StoreFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kNotSaving = "; the game plays on without saving and tries again on the next save";
// Free bytes on a disk that had filled up before writing counts as working again.
constexpr std::uintmax_t kRoomAgain = 1 << 20;
constexpr const char* kNotRead =
    "; the game plays on without saving, and without writing over the file, until it can read it";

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

std::string Quoted(std::string_view key) { return "'" + Printable(key) + "'"; }

struct Entry {
    StoreValue value;
    mutable bool warned = false;  // a wrong-type read warns once per key, not every frame
};

struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

using Cache = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

}  // namespace

struct Store::Impl {
    Impl(fs::path folder, const StoreOptions& options)
        : folder(std::move(folder)), file(this->folder / "store.db"), options(options), db(file, options) {}

    // [SECTION] opening
    void OpenFirst();
    StoreFile::Outcome OpenAgain(StoreRows& rows, std::chrono::milliseconds wait);
    void Reopen();
    bool AdoptStored();
    void SayReadOnly();
    void OpenDamaged(const std::string& damage, bool first);
    Cache Adopt(StoreRows& rows, const Cache& before) const;
    void Merge(StoreRows& rows, bool freshFile);

    // [SECTION] reading
    const StoreValue* Find(std::string_view key, size_t wantedIndex) const;

    // [SECTION] writing
    void Set(std::string_view key, StoreValue value);
    void BeginBatch();
    void EndBatch();
    void CatchUp();
    void Record(std::string_view key);
    void RecordClear(std::vector<std::string> keys);
    StoreFile::Write Apply(std::string_view key, std::string& why);
    void Commit();
    void Abandon();
    void Refuse(std::string_view key, const std::string& why);
    void ReportFailure(const std::string& key, const std::string& why);
    bool RoomOnDisk() const;
    void Flush();
    bool Lags() const { return !lagging.empty() || clearLagging; }
    using Listener = std::function<void(std::string_view, const nlohmann::json&)>;
    std::vector<std::pair<std::string, StoreValue>> Reports() const;
    void Notify(const Listener& listener, std::string_view key, const StoreValue& value) const;

    Store* owner = nullptr;
    fs::path folder;
    fs::path file;
    StoreOptions options;
    StoreFile db;
    Cache cache;
    // The file may hold values the session has not read (it could not be read at Open, or only in part):
    // nothing is written, and the file stays closed, until AdoptStored reads it (or Flush finds it empty).
    bool unread = false;
    bool toldReadable = false;  // "can be read now" is said once
    // The keys whose value in the file lags behind the session's (a write that failed or found no file),
    // and whether the file still holds keys a DeleteAll removed. They go with the next transaction that
    // gets through, so keys written together in a failed batch are written again together.
    std::set<std::string, std::less<>> lagging;
    bool clearLagging = false;

    // The open batch (depth > 0).
    int depth = 0;
    bool began = false;                                       // its transaction is open in the file
    bool failed = false;                                      // it cannot commit
    std::string failure, failedKey;                           // why, and the first write it lost
    std::vector<std::pair<std::string, StoreValue>> written;  // its writes in order, for the listeners
    std::vector<std::string> caughtUp;                        // lagging keys it writes again
    bool cleared = false;                                     // it ran DeleteAll

    bool writeFailing = false;                   // only the first of a run of failed writes is logged
    bool failingFull = false;                    // and that run met a full disk
    unsigned long long writeCount = 0;           // transactions that reached the file
    bool checkpointFailing = false;              // the same for checkpoints
    std::set<std::string, std::less<>> refused;  // keys too long to store, each logged once
};

// [SECTION] opening

std::unique_ptr<Store> Store::Open(const fs::path& folder, const StoreOptions& options) {
    std::unique_ptr<Store> store(new Store(std::make_unique<Impl>(folder, options)));
    store->impl_->OpenFirst();
    return store;
}

Store::Store(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) { impl_->owner = this; }

Store::~Store() = default;

void Store::Impl::OpenFirst() {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        unread = true;  // a store may still be there, out of reach
        LogUserError("store: cannot create folder ", folder, ": ", ec.message(), kNotRead);
        return;
    }
    StoreRows rows;
    std::string why;
    StoreFile::Outcome outcome = db.Open(rows, why, options.openTimeout);
    if (outcome == StoreFile::Outcome::Damaged) return OpenDamaged(why, true);
    if (outcome != StoreFile::Outcome::Ok) {
        unread = true;
        LogUserError("store: cannot read ", file, ": ", why, kNotRead);
        return;
    }
    cache = Adopt(rows, {});
    if (db.partial()) {
        // The values played from may be older than the journal's: they must not be written back over it.
        unread = true;
        db.Close();
        LogUserError("store: can read ", file, " only without its journal (the folder cannot be written)", kNotRead);
        return;
    }
    if (db.readOnly()) SayReadOnly();
}

void Store::Impl::SayReadOnly() {
    writeFailing = true;  // the first failed write is this line; the first that gets through says so
    LogUserError("store: cannot write to ", file, " (it opens read-only)",
             "; the game plays from its values without saving and tries again on the next save");
}

StoreFile::Outcome Store::Impl::OpenAgain(StoreRows& rows, std::chrono::milliseconds wait) {
    db.Close();
    std::error_code ec;
    fs::create_directories(folder, ec);  // the folder may have been removed or made possible since
    std::string why;
    StoreFile::Outcome outcome = db.Open(rows, why, wait);
    if (outcome == StoreFile::Outcome::Damaged) {
        unread = false;  // nothing in it can be read: the session's values are all there is
        OpenDamaged(why, false);
    }
    return outcome;
}

void Store::Impl::Reopen() {
    const bool wasOpen = db.open();
    StoreRows rows;
    // A file not read yet is only looked at, on every flush: no waiting there for a lock that held it at start.
    const auto wait = unread ? std::chrono::milliseconds(0) : options.busyTimeout;
    if (OpenAgain(rows, wait) != StoreFile::Outcome::Ok) return;  // still not: said when it first failed
    if (unread && (db.partial() || !rows.empty())) {
        const bool whole = !db.partial();
        db.Close();  // its values wait for AdoptStored
        if (whole && !toldReadable)
            LogUserInfo("store: ", file, " can be read now; its values replace this session's when the game takes them");
        toldReadable = toldReadable || whole;
        return;
    }
    // A file the session had not read and that holds nothing takes every value the session has.
    const bool takesAll = unread;
    unread = false;
    Merge(rows, takesAll);
    if (!wasOpen) LogUserInfo("store: opened ", file, "; saving from now on");
}

bool Store::Impl::AdoptStored() {
    if (!unread || depth > 0) return false;
    StoreRows rows;
    if (OpenAgain(rows, options.busyTimeout) != StoreFile::Outcome::Ok) return false;
    if (db.partial()) {
        db.Close();
        return false;
    }
    unread = false;
    if (rows.empty()) {
        Merge(rows, true);
        LogUserInfo("store: opened ", file, "; it was empty and takes this session's values");
        if (!db.readOnly()) Batch catchUp(owner);
        return false;
    }
    cache = Adopt(rows, {});
    lagging.clear();
    clearLagging = false;
    LogUserInfo("store: read ", file, "; its values replace this session's");
    if (db.readOnly()) SayReadOnly();
    return true;
}

// A damaged file is set aside and a fresh one started. At the first opening the session starts empty; later
// (the file went bad while the game ran) the fresh file gets everything the session holds.
void Store::Impl::OpenDamaged(const std::string& damage, bool first) {
    fs::path aside;
    std::string why;
    if (!SetStoreAside(file, aside, why)) {
        if (first) LogUserError("store file ", file, " is damaged (", damage, ") but ", why, kNotSaving);
        return;
    }
    StoreRows rows;
    if (db.Open(rows, why, options.busyTimeout) != StoreFile::Outcome::Ok) {
        LogUserError("store file ", file, " is damaged (", damage, "); moved it to ", aside,
                 " but cannot start a new one: ", why, first ? kNotSaving : "");
        return;
    }
    LogUserError("store file ", file, " is damaged (", damage, "); moved it to ", aside,
             first ? " and started an empty store" : " and wrote this session's values to a new one");
    if (!first) Merge(rows, true);
}

Cache Store::Impl::Adopt(StoreRows& rows, const Cache& before) const {
    Cache out;
    for (auto& [key, value] : rows) {
        Entry& entry = out[key];
        entry.value = std::move(value);
        if (entry.value.index() != 0) continue;
        entry.warned = true;  // this warning stands for every later read of the key
        auto known = before.find(key);
        if (known == before.end() || known->second.value.index() != 0)
            LogWarning("store: the value of ", Quoted(key), " in ", file, " cannot be read; reads return the default");
    }
    return out;
}

// What the file holds now, except where the session is ahead of it.
void Store::Impl::Merge(StoreRows& rows, bool freshFile) {
    if (freshFile) {
        for (const auto& [key, entry] : cache)
            if (entry.value.index() != 0) lagging.insert(key);
        return;
    }
    Cache merged = clearLagging ? Cache{} : Adopt(rows, cache);
    for (const std::string& key : lagging) {
        merged.erase(key);
        if (auto it = cache.find(key); it != cache.end()) merged.emplace(key, it->second);
    }
    cache = std::move(merged);
}

// [SECTION] reading

const StoreValue* Store::Impl::Find(std::string_view key, size_t wantedIndex) const {
    auto it = cache.find(key);
    if (it == cache.end()) return nullptr;
    const Entry& entry = it->second;
    if (entry.value.index() == wantedIndex) return &entry.value;
    if (!entry.warned) {
        entry.warned = true;
        LogWarning("store: ", Quoted(key), " holds ", KindName(entry.value.index()), ", not ", KindName(wantedIndex),
                   "; returning the default");
    }
    return nullptr;
}

int Store::GetInt(std::string_view key, int def) const {
    const StoreValue* v = impl_->Find(key, 1);
    return v ? std::get<int>(*v) : def;
}

float Store::GetFloat(std::string_view key, float def) const {
    const StoreValue* v = impl_->Find(key, 2);
    return v ? std::get<float>(*v) : def;
}

std::string Store::GetString(std::string_view key, std::string_view def) const {
    const StoreValue* v = impl_->Find(key, 3);
    return v ? std::get<std::string>(*v) : std::string(def);
}

bool Store::HasKey(std::string_view key) const { return impl_->cache.find(key) != impl_->cache.end(); }

const fs::path& Store::file() const { return impl_->file; }

bool Store::saving() const { return impl_->db.open() && !impl_->db.readOnly() && !impl_->Lags(); }

bool Store::read() const { return !impl_->unread; }

bool Store::AdoptStored() { return impl_->AdoptStored(); }

// [SECTION] writing

void Store::SetInt(std::string_view key, int v) { impl_->Set(key, v); }

void Store::SetFloat(std::string_view key, float v) { impl_->Set(key, v); }

void Store::SetString(std::string_view key, std::string_view v) { impl_->Set(key, std::string(v)); }

void Store::Impl::Set(std::string_view key, StoreValue value) {
    // The game keeps the new value for this session whatever the disk does with it.
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(std::string(key), Entry{}).first;
    it->second = Entry{std::move(value)};
    Batch batch(owner);
    Record(key);
}

void Store::DeleteKey(std::string_view key) {
    auto it = impl_->cache.find(key);
    if (it == impl_->cache.end()) return;
    impl_->cache.erase(it);
    Batch batch(this);
    impl_->Record(key);
}

void Store::DeleteAll() {
    std::vector<std::string> keys;
    for (const auto& [key, entry] : impl_->cache) keys.push_back(key);
    impl_->cache.clear();
    Batch batch(this);
    impl_->RecordClear(std::move(keys));
}

Store::Batch::Batch(Store* store) : store_(store) {
    if (store_) store_->impl_->BeginBatch();
}

Store::Batch::~Batch() {
    if (store_) store_->impl_->EndBatch();
}

void Store::Impl::BeginBatch() {
    if (depth++ > 0) return;
    began = failed = cleared = false;
    failure.clear();
    failedKey.clear();
    written.clear();
    caughtUp.clear();
    if (!db.open()) return;  // the values wait for the file; its failure to open was logged
    if (!db.Begin(failure)) {
        failed = true;
        if (!lagging.empty()) failedKey = *lagging.begin();
        return;
    }
    began = true;
    CatchUp();
}

// What the file lags behind goes first, in the same transaction as the batch.
void Store::Impl::CatchUp() {
    std::string why;
    if (clearLagging && db.Clear(why) == StoreFile::Write::Failed) {
        failed = true;
        failure = why;
        return;
    }
    for (auto it = lagging.begin(); it != lagging.end();) {
        StoreFile::Write result = Apply(*it, why);
        if (result == StoreFile::Write::Failed) {
            failed = true;
            failure = why;
            failedKey = *it;
            return;
        }
        if (result == StoreFile::Write::Refused) {
            Refuse(*it, why);
            it = lagging.erase(it);
            continue;
        }
        caughtUp.push_back(*it++);
    }
}

StoreFile::Write Store::Impl::Apply(std::string_view key, std::string& why) {
    auto it = cache.find(key);
    if (it == cache.end()) return db.Remove(key, why);
    // A row that could not be read is left in the file as it is.
    if (it->second.value.index() == 0) return StoreFile::Write::Ok;
    return db.Put(key, it->second.value, why);
}

void Store::Impl::Record(std::string_view key) {
    auto it = cache.find(key);
    written.emplace_back(std::string(key), it == cache.end() ? StoreValue{} : it->second.value);
    if (!began || failed) return;
    std::string why;
    StoreFile::Write result = Apply(key, why);
    if (result == StoreFile::Write::Refused) {
        written.pop_back();
        Refuse(key, why);
    } else if (result == StoreFile::Write::Failed) {
        failed = true;
        failure = why;
        failedKey = std::string(key);
    }
}

void Store::Impl::RecordClear(std::vector<std::string> keys) {
    cleared = true;
    for (std::string& key : keys) written.emplace_back(std::move(key), StoreValue{});
    if (!began || failed) return;
    std::string why;
    if (db.Clear(why) == StoreFile::Write::Failed) {
        failed = true;
        failure = why;
        failedKey = "*";
    }
}

void Store::Impl::EndBatch() {
    if (--depth > 0) return;
    if (began && !failed) {
        // Announced before the commit, so that what a listener keeps of them (the trace) is written first.
        if (owner->onCommitting)
            for (const auto& [key, value] : Reports()) Notify(owner->onCommitting, key, value);
        if (owner->beforeCommit) owner->beforeCommit();
        if (db.Commit(failure)) return Commit();
        failed = true;  // the commit itself failed
    }
    Abandon();
}

// What the open transaction carries, in order: the lagging keys it writes again (unless it writes them
// itself), then its own writes.
std::vector<std::pair<std::string, StoreValue>> Store::Impl::Reports() const {
    std::set<std::string_view> rewritten;
    for (const auto& [key, value] : written) rewritten.insert(key);
    std::vector<std::pair<std::string, StoreValue>> reports;
    for (const std::string& key : caughtUp) {
        if (rewritten.count(key)) continue;
        auto it = cache.find(key);
        reports.emplace_back(key, it == cache.end() ? StoreValue{} : it->second.value);
    }
    reports.insert(reports.end(), written.begin(), written.end());
    return reports;
}

void Store::Impl::Commit() {
    ++writeCount;
    began = false;
    lagging.clear();
    clearLagging = false;
    // On a full disk a write may get through in the room the store's own journal gave back, and the next
    // fail again: writing works again only once the disk has room.
    if (writeFailing && (!failingFull || RoomOnDisk())) {
        LogUserInfo("store: writing to ", file, " works again");
        writeFailing = failingFull = false;
    }
    // Taken out first: a listener that writes again starts a batch of its own.
    const auto reports = Reports();
    written.clear();
    caughtUp.clear();
    for (const auto& [key, value] : reports) Notify(owner->onWrite, key, value);
}

// Nothing of the batch reached the file: its keys lag, together with those that already did.
void Store::Impl::Abandon() {
    if (began) db.Rollback();
    began = false;
    if (cleared) clearLagging = true;
    for (const auto& [key, value] : written) lagging.insert(key);
    if (!db.open() || !failed) return;
    failingFull = failingFull || db.full();
    ReportFailure(failedKey.empty() && !written.empty() ? written.front().first : failedKey, failure);
}

bool Store::Impl::RoomOnDisk() const {
    std::error_code ec;
    std::uintmax_t free = 0;
    if (options.freeSpace) {
        free = options.freeSpace(folder);
    } else {
        free = fs::space(folder, ec).available;
        if (ec) return true;  // nothing to tell by: the write that got through decides
    }
    // Room for the store's files to grow: a few times what a level writes, and at least what they take now.
    std::uintmax_t taken = 0;
    for (const char* suffix : {"", "-wal"}) {
        fs::path part = file;
        part += suffix;
        const std::uintmax_t size = fs::file_size(part, ec);
        if (!ec) taken += size;
    }
    return free >= std::max<std::uintmax_t>(kRoomAgain, taken);
}

void Store::Impl::Refuse(std::string_view key, const std::string& why) {
    if (refused.emplace(key).second)
        LogError("store: cannot write ", Quoted(key), " to ", file, ": ", why, " (longer than the store takes)",
                 "; it is kept for this session only");
}

void Store::Impl::ReportFailure(const std::string& key, const std::string& why) {
    // A full or read-only disk fails every write; one line says so instead of one per frame.
    if (writeFailing) return;
    writeFailing = true;
    std::string what = key.empty() ? std::string() : Quoted(key) + " ";
    LogUserError("store: cannot write ", what, "to ", file, ": ", why,
             " (kept for this session and written again later; further write errors are not logged until a "
             "write succeeds)");
}

void Store::Flush() { impl_->Flush(); }

unsigned long long Store::writeCount() const { return impl_->writeCount; }

void Store::Impl::Flush() {
    if (depth > 0) return;
    if (!db.open() || (Lags() && db.readOnly())) Reopen();
    if (unread) return;  // nothing of a session that has not read the file is written
    if (db.open() && Lags()) Batch catchUp(owner);
    // A connection that went stale (the file was replaced or made writable again) may fail where a new one works.
    if (db.open() && Lags()) {
        Reopen();
        if (db.open() && Lags()) Batch again(owner);
    }
    if (!db.open() || db.readOnly()) return;
    std::string why;
    if (db.Checkpoint(why)) {
        checkpointFailing = false;
    } else if (!checkpointFailing) {
        checkpointFailing = true;
        LogWarning("store: cannot checkpoint ", file, ": ", why);
    }
}

void Store::Impl::Notify(const Listener& listener, std::string_view key, const StoreValue& value) const {
    if (!listener) return;
    nlohmann::json json;
    if (auto* i = std::get_if<int>(&value)) json = *i;
    if (auto* f = std::get_if<float>(&value)) json = *f;
    if (auto* s = std::get_if<std::string>(&value)) json = *s;
    listener(key, json);
}

}  // namespace engine
