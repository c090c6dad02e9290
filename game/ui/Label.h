#pragma once
// A text element of a screen: its caption as a plain string. Stands in for the interface toolkit's text
// control until the screens are drawn; what the player would read is `text` on an active node.
#include <string>

#include "engine/scene/Component.h"

class Label : public engine::Component {
public:
    std::string text;
};
