// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "skin/SkinFile.h"

namespace skin {

// Every image file the skin names, as written in the file (relative to its folder): the
// five [SCREEN] images in the order Main, Mask, Over, Down, Disabled, then the thumb and
// pressed-thumb pictures of each slider and each scroll bar in key order. A name that
// comes again is listed at its first place only. Every section is read on the way, so a
// broken skin raises the same SkinError the skin load would.
std::vector<std::string> SkinImageFiles(const SkinFile& file);

}  // namespace skin
