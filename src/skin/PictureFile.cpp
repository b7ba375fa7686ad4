// SPDX-License-Identifier: MIT
#include "skin/PictureFile.h"

#include "platform/gfx/DecodedPicture.h"
#include "platform/sys/FileSource.h"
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

}  // namespace

void DecodePictureFile(const std::string& path, const PictureDecoder& decode) {
    std::string data = ReadPictureFile(path);
    std::string error;
    if (!decode(reinterpret_cast<const std::uint8_t*>(data.data()), data.size(), error)) {
        throw SkinError("File: " + path + " is not a readable picture (" + error + ")!");
    }
}

void CheckPictureFile(const std::string& path) {
    gfx::DecodedPicture picture;
    DecodePictureFile(path,
                      [&picture](const std::uint8_t* data, std::size_t size, std::string& error) {
                          return gfx::DecodedPicture::Decode(data, size, picture, error);
                      });
}

}  // namespace skin
