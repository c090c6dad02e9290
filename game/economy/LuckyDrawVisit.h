#pragma once
// The lucky-draw visit as the store keeps it (the text "LuckyDrawVisit"), so that a visit the program's end
// cut short (a kill, a crash, a closed window) reopens at the next start where it was. Each step of the
// visit is stored in the same write as what it changes: the open visit with the level that earned it, a
// spin with the wheel's counter, a prize's credit with the coins or the goods.
//
//   {"spin":1,"slots":[...6 slot values],"prizeIndex":3}           a wheel set up, not spun
//   {"spin":2,"slots":[...],"prizeIndex":3,"prize":"Money:250"}     spun: the prize drawn, not yet credited
//   {"spin":2}                                                      credited; the next wheel not set up yet
//
// "spin" is the panel's spin counter (luckyNum) when the state was stored. No visit: the key is empty.
#include <string>
#include <utility>
#include <vector>

struct LuckyDrawVisit {
    LuckyDrawVisit() = default;
    explicit LuckyDrawVisit(int spin, std::vector<std::string> slots = {}, int prizeIndex = 0, std::string prize = {})
        : spin(spin), slots(std::move(slots)), prizeIndex(prizeIndex), prize(std::move(prize)) {}

    int spin = 0;                    ///< the panel's luckyNum; 0: no visit open
    std::vector<std::string> slots;  ///< the wheel on screen, six slot values; empty once its prize is credited
    int prizeIndex = 0;              ///< the slot drawn as that wheel's prize
    std::string prize;               ///< drawn by its spin and not yet credited; empty otherwise

    bool open() const { return spin > 0; }
    bool wheel() const { return !slots.empty(); }

    /// The stored visit; none when the key is empty, or holds something no visit stores (logged once).
    static LuckyDrawVisit Stored();
    /// Stores this visit (a closed one empties the key).
    void Store() const;
    /// Ends the stored visit.
    static void Close();
    /// The stored visit's prize has been credited: only its spin counter is kept.
    static void PrizeCredited();
};
