#pragma once
// Texts of a notification; carried, nothing depends on them.
#include <string>
#include <vector>

struct PushMessage {
    std::string alertAction;
    std::string alertBody;
    std::vector<int> time;
};
