#pragma once
// The game's name wherever the engine shows it or files something under it. Players' files are found by
// these names (their data folder on the desktop and in the browser, the log and the lock in it, their input
// recordings): a change would lose or refuse what players already have.
#include "engine/store/DataFolder.h"

struct ProductNames {
    /// The window's title, and the device's per-user folder (SDL's <data home>/Bulwark/Bulwark/; in the
    /// browser /libsdl/Bulwark/Bulwark/, which the page keeps in its storage).
    static constexpr const char* TITLE = "Bulwark";
    /// The environment variable that names the data folder, and the folder under the user's data home used
    /// when the device has none of its own.
    static constexpr const char* DATA_DIR_VARIABLE = "BULWARK_DATA_DIR";
    static constexpr const char* DATA_FOLDER = "bulwark";
    /// In the data folder: the log (in logs/) and the lock one copy of the game holds.
    static constexpr const char* LOG_FILE = "bulwark.log";
    static constexpr const char* LOCK_FILE = "bulwark.lock";
    /// The "format" of an input recording's header.
    static constexpr const char* RECORDING_FORMAT = "bulwark-input";

    static engine::DataFolderNames DataFolder() { return {DATA_DIR_VARIABLE, DATA_FOLDER}; }
};
