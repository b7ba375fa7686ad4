// SPDX-License-Identifier: MIT
#include "skin/PictureHeader.h"

#include <cstring>

#include "skin/PictureFile.h"

namespace skin {

namespace {

// Reads numbers at offsets of the data; every read checks that its bytes are there.
class HeaderBytes {
public:
    HeaderBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool StartsWith(const char* bytes, std::size_t length) const {
        return size_ >= length && std::memcmp(data_, bytes, length) == 0;
    }
    bool Has(std::size_t at, std::size_t length) const {
        return at <= size_ && length <= size_ - at;
    }
    std::uint8_t Byte(std::size_t at) const { return data_[at]; }
    std::uint32_t BigEndian(std::size_t at, std::size_t length) const {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < length; ++i) {
            value = value << 8 | data_[at + i];
        }
        return value;
    }
    std::uint32_t LittleEndian(std::size_t at, std::size_t length) const {
        std::uint32_t value = 0;
        for (std::size_t i = length; i > 0; --i) {
            value = value << 8 | data_[at + i - 1];
        }
        return value;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

std::optional<PictureHeader> Sized(std::uint32_t width, std::uint32_t height) {
    return PictureHeader{width, height};
}

// The IHDR chunk comes first: its width and height follow the signature, the chunk's
// length and its type.
std::optional<PictureHeader> PngSize(const HeaderBytes& bytes) {
    if (!bytes.Has(12, 12) || bytes.BigEndian(12, 4) != 0x49484452) {  // "IHDR"
        return std::nullopt;
    }
    return Sized(bytes.BigEndian(16, 4), bytes.BigEndian(20, 4));
}

std::optional<PictureHeader> GifSize(const HeaderBytes& bytes) {
    if (!bytes.Has(6, 4)) {
        return std::nullopt;
    }
    return Sized(bytes.LittleEndian(6, 2), bytes.LittleEndian(8, 2));
}

// The information header's size tells its kind: 12 bytes is the OS/2 one with 16-bit
// sides, the others have 32-bit ones whose height is negative for top-down rows.
std::optional<PictureHeader> BmpSize(const HeaderBytes& bytes) {
    if (!bytes.Has(14, 4)) {
        return std::nullopt;
    }
    if (bytes.LittleEndian(14, 4) == 12) {
        if (!bytes.Has(18, 4)) {
            return std::nullopt;
        }
        return Sized(bytes.LittleEndian(18, 2), bytes.LittleEndian(20, 2));
    }
    if (!bytes.Has(18, 8)) {
        return std::nullopt;
    }
    auto width = static_cast<std::int32_t>(bytes.LittleEndian(18, 4));
    auto height = static_cast<std::int32_t>(bytes.LittleEndian(22, 4));
    auto side = [](std::int32_t value) {
        return value < 0 ? 0u - static_cast<std::uint32_t>(value)
                         : static_cast<std::uint32_t>(value);
    };
    return Sized(side(width), side(height));
}

// The segments before the first start of frame (SOF0 to SOF15 but DHT, JPG and DAC)
// are skipped by their lengths; the frame header holds the height, then the width.
std::optional<PictureHeader> JpegSize(const HeaderBytes& bytes) {
    std::size_t at = 2;
    while (bytes.Has(at, 2)) {
        if (bytes.Byte(at) != 0xff) {
            return std::nullopt;
        }
        std::uint8_t marker = bytes.Byte(at + 1);
        if (marker == 0xff) {  // a fill byte before the marker
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {  // no length follows
            at += 2;
            continue;
        }
        if (marker == 0xd9 || marker == 0xda || !bytes.Has(at + 2, 2)) {  // EOI, SOS
            return std::nullopt;
        }
        bool frame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            if (!bytes.Has(at + 5, 4)) {
                return std::nullopt;
            }
            return Sized(bytes.BigEndian(at + 7, 2), bytes.BigEndian(at + 5, 2));
        }
        at += 2 + bytes.BigEndian(at + 2, 2);
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureHeader> PictureHeader::Read(const std::uint8_t* data, std::size_t size) {
    HeaderBytes bytes(data, size);
    if (bytes.StartsWith("\x89PNG\r\n\x1a\n", 8)) {
        return PngSize(bytes);
    }
    if (bytes.StartsWith("GIF87a", 6) || bytes.StartsWith("GIF89a", 6)) {
        return GifSize(bytes);
    }
    if (bytes.StartsWith("BM", 2)) {
        return BmpSize(bytes);
    }
    if (bytes.StartsWith("\xff\xd8\xff", 3)) {
        return JpegSize(bytes);
    }
    return std::nullopt;
}

std::uint64_t PictureHeader::BitmapBytes() const {
    return std::uint64_t{Width} * Height * kBitmapBytesPerPixel;
}

}  // namespace skin
