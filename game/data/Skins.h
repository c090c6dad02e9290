#pragma once
// One outfit. Shop index k is id k + 1.
#include <string>

struct Skins {
    int id = 0;
    std::string iconName;  ///< icon, localisation key and owned flag ("outfit_index_" + iconName)
    std::string name;      ///< model: "Characters/Models/Character" + name
};
