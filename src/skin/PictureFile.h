// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace skin {

// Decodes a picture file's bytes; false with the reason when they are no picture it can
// decode.
using PictureDecoder =
    std::function<bool(const std::uint8_t* data, std::size_t size, std::string& error)>;

// Reads the picture file at `path` and hands its bytes to `decode`. Raises SkinError
// "File: <path> not found!" when the file cannot be opened, and a SkinError naming the file
// when it is too large or cannot be read, or when `decode` refuses its bytes.
void DecodePictureFile(const std::string& path, const PictureDecoder& decode);

// Raises the SkinError that loading the picture file at `path` would raise, without
// making a bitmap of it: the check needs no drawing library.
void CheckPictureFile(const std::string& path);

}  // namespace skin
