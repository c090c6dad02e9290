#include "game/data/StoredProgress.h"

#include <algorithm>
#include <climits>

#include "engine/log/Log.h"
#include "engine/store/Store.h"
#include "game/core/G.h"
#include "game/data/Prefs.h"

long long StoredProgress::earned_ = 0;

void StoredProgress::Earned(int coins) {
    engine::Store* store = Prefs::store();
    if (store && !store->read() && coins > 0) earned_ += coins;
}

void StoredProgress::TakeOver() {
    engine::Store* store = Prefs::store();
    if (!store || store->read()) return;
    const bool adopted = store->AdoptStored();
    if (!store->read()) return;  // still cannot be read: the session plays on as it is
    const long long coins = earned_;
    earned_ = 0;
    if (!adopted || coins == 0) return;  // an empty store took the session's values, coins and all
    const int before = G::dc.GetCoins();
    G::dc.AddCoins(static_cast<int>(std::min<long long>(coins, INT_MAX)));
    G::dc.Save();
    engine::LogInfo("store: ", coins, " coins earned while the store could not be read are added to the stored ",
                    before, " (now ", G::dc.GetCoins(), "); nothing else of that play is kept");
}
