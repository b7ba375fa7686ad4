// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An RGB picture that saves itself as an uncompressed 24-bit BMP file: the 14-byte file
// header, the 40-byte information header, then the rows bottom-up, each padded to a
// multiple of four bytes. Every BMP decoder reads this form.
class BmpWriter {
public:
    // A picture of the given size, all black. Sizes below 1 are taken as 1.
    BmpWriter(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Pixels outside the picture are ignored.
    void SetPixel(int x, int y, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

    // The whole file's bytes.
    std::string Encode() const;

    // Writes Encode() to `path`; on failure returns false with a message naming the file.
    bool Save(const std::string& path, std::string& error) const;

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> rgb_;  // top row first, three bytes a pixel
};
