#pragma once

#include "CharacterLook.h"

#include <string>

namespace assetgen {

// The look of every character id the art draws (the roster, and simple stand-ins for icons and menus).
class CharacterLooks {
public:
    static CharacterLook get(const std::string& id);
};

} // namespace assetgen
