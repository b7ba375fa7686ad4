// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the picture header reader, which runs on every skin picture
// before the decoder: nothing may read past the bytes or hang on a segment chain.
#include <cstddef>
#include <cstdint>

#include "skin/PictureHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (auto header = skin::PictureHeader::Read(data, size)) {
        static_cast<void>(header->BitmapBytes());
    }
    return 0;
}
