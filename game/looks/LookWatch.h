#pragma once
// Hot reload for designers (the program's --watch): every quarter second of real time it looks at the
// files under the resources folder's looks/ and data/ and at the game data; once one has changed it reads
// them again and loads the open scene afresh (progress comes from the store, as at any load), so a colour or
// a layout shows without a restart. A file that cannot be read keeps what is in use and says why on screen
// (a toast, and the log).
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

class LookWatch : public engine::Component {
public:
    std::filesystem::path assets;    ///< the resources folder
    std::filesystem::path dataFile;  ///< the game data, when it is not the packaged one
    static constexpr float kPollSeconds = 0.25f;

    void Start() override;
    void Update() override;
    /// Looks at the files now: true when one had changed and everything read, the scene then reloading.
    /// `problems` (when given) gets what could not be read.
    bool Poll(std::vector<std::string>* problems = nullptr);

private:
    using Stamps = std::map<std::filesystem::path, std::pair<std::filesystem::file_time_type, uintmax_t>>;
    Stamps Look() const;
    Stamps stamps_;
    float untilPoll_ = kPollSeconds;
};
