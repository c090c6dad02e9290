#pragma once
// Fixes the folder of log files: the persistent data folder followed by "/Log/". Loggers read it when
// they are made, so one made before Init has no file appender.
#include <optional>
#include <string>

class LogHelper {
public:
    LogHelper() = delete;
    /// The persistent data folder followed by "/Log/".
    static std::string GetLogFolderPath();
    /// Sets the folder; a second call reports "LogHelper 多次初化" to the engine's log and sets it again.
    static void Init();
    /// The folder, or nullopt before Init.
    static std::optional<std::string> Folder();
    /// The platform's persistent data folder (the program sets it at start; without it, the user default).
    static void SetPersistentDataPath(std::string path);
    static std::string PersistentDataPath();

private:
    static std::optional<std::string> folder;
    static std::string persistentDataPath;
};
