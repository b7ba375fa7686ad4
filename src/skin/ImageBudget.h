// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

#include "skin/BitmapSlot.h"
#include "skin/PictureFile.h"
#include "skin/SkinEntries.h"

namespace skin {

// The memory all pictures of one skin take together: the window's pictures, every
// control's pieces cut from them and every thumb. Each piece is capped on its own, but
// many large pieces could still take the memory of the desktop; the total is capped too.
class ImageBudget {
public:
    static constexpr std::uint64_t kMaxBytes = kMaxSkinImageBytes;

    // Counts `count` pieces of the rectangle for the control `name`, before they are cut.
    // Raises SkinError naming the control when the skin's total would pass kMaxBytes.
    void SpendPieces(const std::string& name, const SkinRect& rect, int count);
    // Counts a picture that has been loaded (an empty slot counts nothing), likewise.
    void SpendPicture(const std::string& name, const BitmapSlot& picture);
    void Clear() { spent_ = 0; }

private:
    void Spend(const std::string& name, std::uint64_t width, std::uint64_t height, int count);

    std::uint64_t spent_ = 0;
};

}  // namespace skin
