/*
 * Keeps the log folder as a snapshot: Init copies the path as it stands then, so
 * SetPersistentDataPath has to come first to change what Folder returns.
 */
#include "game/log/LogHelper.h"

#include "engine/log/Log.h"
#include "engine/store/DataFolder.h"
#include "game/core/ProductNames.h"

std::optional<std::string> LogHelper::folder;
std::string LogHelper::persistentDataPath;

void LogHelper::SetPersistentDataPath(std::string path) { persistentDataPath = std::move(path); }

std::string LogHelper::PersistentDataPath() {
    // An empty path counts as unset; the default is resolved at the first request and then kept.
    if (persistentDataPath.empty())
        persistentDataPath = engine::ResolveDataFolder("", ProductNames::DataFolder()).string();
    return persistentDataPath;
}

std::string LogHelper::GetLogFolderPath() { return PersistentDataPath() + "/Log/"; }

void LogHelper::Init() {
    if (folder) engine::LogError("LogHelper 多次初化");
    folder = GetLogFolderPath();
}

std::optional<std::string> LogHelper::Folder() { return folder; }
