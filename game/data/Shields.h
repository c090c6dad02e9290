#pragma once
// One shield. Shop index k is id k + 1.
#include <string>

struct Shields {
    int id = 0;
    std::string iconName;  ///< icon, localisation key and owned flag ("shield_index_" + iconName)
    std::string name;      ///< model: "Shields/Models/" + name
};
