// SPDX-License-Identifier: MIT
#include "BmpWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace {

// Collects pixels in memory and turns them into a BMP file. SetPixel stores red, green and blue
// top row first; Encode builds the two headers, then walks the rows from the bottom up, swaps the
// colour order and pads each row; Save writes that result to disk. Encode and Save don't change
// the picture, so it can be drawn on further and saved again.
constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;

// Emits the lowest byte first whatever the machine's own byte order: 54 in four bytes becomes 36
// 00 00 00 in hex.
void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

}  // namespace

// The buffer's size comes from the members already clamped, not from the arguments, so width_ and
// height_ must stay declared before rgb_. The clamp also means the buffer is never empty.
BmpWriter::BmpWriter(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      rgb_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3, 0) {}

void BmpWriter::SetPixel(int x, int y, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    // Index of the pixel's red byte. In a picture 10 wide, x = 3 and y = 2 give (2 * 10 + 3) * 3 =
    // 69.
    std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                      static_cast<std::size_t>(x)) *
                     3;
    rgb_[at] = red;
    rgb_[at + 1] = green;
    rgb_[at + 2] = blue;
}

std::string BmpWriter::Encode() const {
    // Rounds the row up to a multiple of four: width 5 needs 15 bytes and gets 16, while width 4
    // needs 12 and stays at 12.
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width_) * 3 + 3) & ~3u;
    const std::uint32_t pixelBytes = rowBytes * static_cast<std::uint32_t>(height_);
    const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize;
    std::string out;
    out.reserve(offset + pixelBytes);

    out += "BM";
    // For a 5 x 2 picture this is 54 + 2 * 16 = 86, padding included.
    PutLittleEndian(out, offset + pixelBytes, 4);  // file size
    PutLittleEndian(out, 0, 4);                    // two reserved words
    PutLittleEndian(out, offset, 4);               // where the pixels start

    // The information header begins with its own size; the fields from here to the pixels must add
    // up to those 40 bytes.
    PutLittleEndian(out, kInfoHeaderSize, 4);
    PutLittleEndian(out, static_cast<std::uint32_t>(width_), 4);
    PutLittleEndian(out, static_cast<std::uint32_t>(height_), 4);  // positive: bottom-up
    PutLittleEndian(out, 1, 2);                                    // planes
    PutLittleEndian(out, 24, 2);                                   // bits per pixel
    PutLittleEndian(out, 0, 4);                                    // no compression
    PutLittleEndian(out, pixelBytes, 4);
    PutLittleEndian(out, 2835, 4);  // 72 dots per inch, in dots per metre
    PutLittleEndian(out, 2835, 4);
    PutLittleEndian(out, 0, 4);  // no palette
    PutLittleEndian(out, 0, 4);

    const std::size_t padding = rowBytes - static_cast<std::uint32_t>(width_) * 3;
    // The positive height in the header promises the bottom row first, so the loop runs backwards
    // over the top-first buffer.
    for (int y = height_ - 1; y >= 0; --y) {
        const std::uint8_t* row = &rgb_[static_cast<std::size_t>(y) * width_ * 3];
        for (int x = 0; x < width_; ++x) {
            out.push_back(static_cast<char>(row[x * 3 + 2]));  // stored blue, green, red
            out.push_back(static_cast<char>(row[x * 3 + 1]));
            out.push_back(static_cast<char>(row[x * 3]));
        }
        out.append(padding, '\0');
    }
    return out;
}

bool BmpWriter::Save(const std::string& path, std::string& error) const {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = "cannot create " + path + ": " + std::strerror(errno);
        return false;
    }
    // The file has already been truncated here, so a failed write doesn't bring its earlier
    // content back.
    const std::string bytes = Encode();
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what the stream still buffers, so the check after it also catches errors
    // that show up only then, such as a full disk.
    file.close();
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
