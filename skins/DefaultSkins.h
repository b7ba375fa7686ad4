// SPDX-License-Identifier: MIT
#pragma once

#include "SkinDesign.h"

// The two skins that ship with Verlo.

// A compact window without a file list, 620 x 245.
SkinDesign ClassicSkin();

// Every control the download window knows, with the file list and its scroll bar, 640 x 480.
SkinDesign FullSkin();
