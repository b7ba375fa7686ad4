// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace skin {

// A skin's pictures are bitmaps of 4 bytes per pixel, and all of them together, with the
// pieces the controls cut from them, may take this much memory.
constexpr std::uint64_t kBitmapBytesPerPixel = 4;
constexpr std::uint64_t kMaxSkinImageBytes = std::uint64_t{128} << 20;

// Decodes a picture file's bytes; false with the reason when they are no picture it can
// decode.
using PictureDecoder =
    std::function<bool(const std::uint8_t* data, std::size_t size, std::string& error)>;

// Reads the picture file at `path` and hands its bytes to `decode`. Raises SkinError
// "File: <path> not found!" when the file cannot be opened, and a SkinError naming the file
// when it is too large or cannot be read, when its header names a picture larger than
// kMaxSkinImageBytes as a bitmap (before anything is decoded), or when `decode` refuses
// its bytes. Returns the bytes the header's size takes as a bitmap, 0 when the header
// names no size.
std::uint64_t DecodePictureFile(const std::string& path, const PictureDecoder& decode);

// Raises the SkinError that loading the picture file at `path` would raise, without
// making a bitmap of it: the check needs no drawing library. Returns what
// DecodePictureFile returns.
std::uint64_t CheckPictureFile(const std::string& path);

}  // namespace skin
