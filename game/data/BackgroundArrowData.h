#pragma once
// One decorative background volley.
#include <string>

struct BackgroundArrowData {
    int id = 0;
    int count = 0;             ///< rounds of the volley
    float originHeight = 0.f;  ///< carried; nothing depends on it
    std::string area;          ///< the shooter's enemy id as decimal text, or "left" / "center"
    float speed = 0.f;
};
