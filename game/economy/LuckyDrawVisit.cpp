/*
 * Keeps a lucky-draw visit as JSON text under one Prefs key. Store writes the text; Stored parses
 * it and lets Read check its shape and ranges before handing a visit out. PrizeCredited goes
 * through both, cutting the stored visit down to its counter or closing it.
 */
#include "game/economy/LuckyDrawVisit.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/log/Printable.h"
#include "game/data/Prefs.h"
#include "game/data/StoredKeys.h"

namespace {

constexpr size_t kSlots = 6;
constexpr int kLastSpin = 4;  // the counter after the third spin

bool Read(const nlohmann::json& j, LuckyDrawVisit& out) {
    if (!j.is_object() || !j.contains("spin") || !j["spin"].is_number_integer()) return false;
    out.spin = j["spin"].get<int>();
    if (out.spin < 1 || out.spin > kLastSpin) return false;
    // Without slots the counter must stand alone: {"spin":2} passes, while
    // {"spin":2,"prizeIndex":3} has two keys and is refused.
    if (!j.contains("slots")) return j.size() == 1;
    const nlohmann::json& slots = j["slots"];
    if (!slots.is_array() || slots.size() != kSlots || !j.contains("prizeIndex") ||
        !j["prizeIndex"].is_number_integer())
        return false;
    for (const auto& slot : slots) {
        if (!slot.is_string()) return false;
        out.slots.push_back(slot.get<std::string>());
    }
    out.prizeIndex = j["prizeIndex"].get<int>();
    if (out.prizeIndex < 0 || out.prizeIndex >= static_cast<int>(kSlots)) return false;
    if (j.contains("prize")) {
        // The prize must repeat the drawn slot's value, so the two cannot disagree when the wheel
        // is brought back.
        if (!j["prize"].is_string() || j["prize"] != slots[out.prizeIndex]) return false;
        out.prize = j["prize"].get<std::string>();
    }
    return true;
}

}  // namespace

LuckyDrawVisit LuckyDrawVisit::Stored() {
    const std::string text = Prefs::Get(StoredKeys::LuckyDrawVisit);
    if (text.empty()) return {};
    LuckyDrawVisit visit;
    // With exceptions off, malformed text gives a discarded value, which is no object, so Read
    // refuses it at its first check.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (Read(j, visit)) return visit;
    static std::string warned;  // each unreadable text once, not at every level start
    if (warned != text) {
        warned = text;
        engine::LogWarning("stored lucky draw '", StoredKeys::LuckyDrawVisit.name, "' cannot be read ('",
                           engine::Printable(text.substr(0, 80)), "'); no draw is reopened");
    }
    // Read may have filled part of visit before failing, so a fresh, closed one is returned.
    return {};
}

void LuckyDrawVisit::Store() const {
    if (!open()) return Close();
    nlohmann::json j = {{"spin", spin}};
    if (wheel()) {
        j["slots"] = slots;
        j["prizeIndex"] = prizeIndex;
        if (!prize.empty()) j["prize"] = prize;
    }
    Prefs::Set(StoredKeys::LuckyDrawVisit, j.dump());
}

void LuckyDrawVisit::Close() {
    // An already empty key is not written again.
    if (!Prefs::Get(StoredKeys::LuckyDrawVisit).empty()) Prefs::Set(StoredKeys::LuckyDrawVisit, "");
}

void LuckyDrawVisit::PrizeCredited() {
    LuckyDrawVisit visit = Stored();
    if (!visit.open() || visit.prize.empty()) return;
    // Counter 2 leaves {"spin":2} for the next wheel; counter 4 empties the key.
    if (visit.spin >= kLastSpin) return Close();  // that was the last spin
    LuckyDrawVisit(visit.spin).Store();
}
