#include "game/ui/StorageNotice.h"

#include "engine/platform/Device.h"
#include "game/ui/L.h"
#include "game/ui/ToastManager.h"

namespace {

bool shown = false;  // once a run: the play scene starts again with every level

}  // namespace

void StorageNotice::Start() {
    if (shown || engine::Device::StorageLasts()) return;
    shown = true;
    ToastManager::Show(L::_("Progress won't be kept here"), kSeconds);
}

void StorageNotice::Reset() { shown = false; }
