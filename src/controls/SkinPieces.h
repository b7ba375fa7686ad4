#pragma once

#include <string>

#include "platform/gfx/Bitmap.h"

// Until the skin's shared image functions exist: a piece of a window image and a
// picture file of the skin folder (SkinError "File: <path> not found!" when missing).
gfx::Bitmap CutSkinPiece(const gfx::Bitmap& image, const gfx::Rect& rect);
gfx::Bitmap LoadSkinPicture(const std::string& path);
