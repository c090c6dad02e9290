/*
 * Passes typed reads and writes on to the store of the current world, which is looked up again on
 * every call, so a change of world takes effect at once. Without a store, reads return the default
 * silently, while the setters go through Writable, which logs the first lost write.
 */
#include "game/data/Prefs.h"

#include <climits>

#include "engine/log/Log.h"
#include "engine/log/Printable.h"
#include "engine/scene/World.h"
#include "engine/store/Store.h"

namespace {

engine::Store* Writable(std::string_view key) {
    engine::Store* s = Prefs::store();
    // Lasts for the whole process, so a later world without a store is not logged again.
    static bool warned = false;
    if (!s && !warned) {
        warned = true;
        engine::LogError("no persistent store: '", engine::Printable(key), "' and later writes are not kept");
    }
    return s;
}

}  // namespace

engine::Store* Prefs::store() {
    engine::World* world = engine::World::current();
    return world ? world->store() : nullptr;
}

int Prefs::Get(const IntKey& key) {
    engine::Store* s = store();
    return s ? s->GetInt(key.name, key.def) : key.def;
}

float Prefs::Get(const FloatKey& key) {
    engine::Store* s = store();
    return s ? s->GetFloat(key.name, key.def) : key.def;
}

std::string Prefs::Get(const TextKey& key) { return GetOr(key, key.def); }

// The default is only returned, not stored, so the key stays absent for Has.
std::string Prefs::GetOr(const TextKey& key, std::string_view def) {
    engine::Store* s = store();
    return s ? s->GetString(key.name, def) : std::string(def);
}

int Prefs::Get(const IntKeyFamily& family, std::string_view suffix) {
    engine::Store* s = store();
    return s ? s->GetInt(family.Name(suffix), family.def) : family.def;
}

void Prefs::Set(const IntKey& key, int value) {
    if (engine::Store* s = Writable(key.name)) s->SetInt(key.name, value);
}

void Prefs::Set(const FloatKey& key, float value) {
    if (engine::Store* s = Writable(key.name)) s->SetFloat(key.name, value);
}

void Prefs::Set(const TextKey& key, std::string_view value) {
    if (engine::Store* s = Writable(key.name)) s->SetString(key.name, value);
}

void Prefs::Set(const IntKeyFamily& family, std::string_view suffix, int value) {
    // Built once, because both the log line and the write need the full name.
    std::string name = family.Name(suffix);
    if (engine::Store* s = Writable(name)) s->SetInt(name, value);
}

void Prefs::Add(const IntKey& key, int delta) {
    // Summed in the wider type so that overflow can be seen: INT_MAX plus 5 stores INT_MAX. An
    // absent key counts from its default.
    long long sum = static_cast<long long>(Get(key)) + delta;
    Set(key, static_cast<int>(sum > INT_MAX ? INT_MAX : (sum < INT_MIN ? INT_MIN : sum)));
}

bool Prefs::Has(std::string_view name) {
    engine::Store* s = store();
    return s && s->HasKey(name);
}

void Prefs::Flush() {
    if (engine::Store* s = store()) s->Flush();
}
