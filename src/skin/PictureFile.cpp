// SPDX-License-Identifier: MIT
#include "skin/PictureFile.h"

#include <optional>

#include "platform/gfx/DecodedPicture.h"
#include "platform/sys/FileSource.h"
#include "skin/PictureHeader.h"
#include "skin/SkinError.h"

namespace skin {

namespace {

// No skin picture comes near this size; a larger file is refused before it is read.
constexpr std::uint64_t kMaxFileBytes = std::uint64_t{256} << 20;

std::string ReadPictureFile(const std::string& path) {
    sys::FileSource file;
    if (!file.Open(path)) {
        throw SkinError("File: " + path + " not found!");
    }
    if (file.Remaining() > kMaxFileBytes) {
        throw SkinError("File: " + path + " is too large for a picture!");
    }
    std::string data(file.Remaining(), '\0');
    if (!file.Read(data.data(), data.size())) {
        throw SkinError("File: " + path + " could not be read!");
    }
    return data;
}

// A few hundred bytes of header can ask the decoder for gigabytes and minutes: a picture
// that alone passes the skin's budget is refused by its header's size.
std::uint64_t CheckDeclaredSize(const std::string& path, const std::string& data) {
    std::optional<PictureHeader> header =
        PictureHeader::Read(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
    if (!header) {
        return 0;
    }
    if (header->BitmapBytes() > kMaxSkinImageBytes) {
        throw SkinError("File: " + path + " is a picture of " + std::to_string(header->Width) +
                        " x " + std::to_string(header->Height) + " pixels, more than the " +
                        std::to_string(kMaxSkinImageBytes >> 20) +
                        " MiB of memory a skin may take! Make the picture smaller.");
    }
    return header->BitmapBytes();
}

}  // namespace

std::uint64_t DecodePictureFile(const std::string& path, const PictureDecoder& decode) {
    std::string data = ReadPictureFile(path);
    std::uint64_t bytes = CheckDeclaredSize(path, data);
    std::string error;
    if (!decode(reinterpret_cast<const std::uint8_t*>(data.data()), data.size(), error)) {
        throw SkinError("File: " + path + " is not a readable picture (" + error + ")!");
    }
    return bytes;
}

std::uint64_t CheckPictureFile(const std::string& path) {
    gfx::DecodedPicture picture;
    return DecodePictureFile(
        path, [&picture](const std::uint8_t* data, std::size_t size, std::string& error) {
            return gfx::DecodedPicture::Decode(data, size, picture, error);
        });
}

}  // namespace skin
