// The names menus show for a shortcut ("F2", "Space", "Ctrl+A"): one reading for every backend.
#pragma once

#include "Keys.h"

#include <string>

// Empty for a code without a name.
std::string ShortCutText(TShortCut shortCut);
