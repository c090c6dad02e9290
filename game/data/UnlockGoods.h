#pragma once
// One shield or outfit that the unlock progress can hand out.
#include <string>

struct UnlockGoods {
    int id = 0;
    std::string type;     ///< "skin" (an outfit) or "shield"
    int typeId = 0;       ///< id in the skins or shields table
    int unlockOrder = 0;  ///< position in the unlock sequence from 1; 0: not in it (owned from the start)
    int ad = 0;           ///< 1: claiming it asks for an advertisement
    int levelNum = 0;     ///< levels to play to fill the progress for it
    std::string name;     ///< carried; nothing depends on it
};
