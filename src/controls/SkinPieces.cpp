/*
 * Supplies skin pictures in two ways: as a rectangle cut from a loaded image, or as a file read
 * whole into memory and decoded.
 */
#include "controls/SkinPieces.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/gfx/ImageDecoder.h"
#include "skin/SkinError.h"

gfx::Bitmap CutSkinPiece(const gfx::Bitmap& image, const gfx::Rect& rect) {
    // An empty image gives an empty piece and is never asked to cut.
    return image.IsEmpty() ? gfx::Bitmap() : image.Cut(rect);
}

gfx::Bitmap LoadSkinPicture(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw SkinError("File: " + path + " not found!");
    }
    std::vector<uint8_t> data{std::istreambuf_iterator<char>(file),
                              std::istreambuf_iterator<char>()};
    gfx::Bitmap picture;
    std::string error;
    if (!gfx::ImageDecoder::Decode(data.data(), data.size(), picture, error)) {
        throw SkinError("File: " + path + " is not a picture: " + error);
    }
    return picture;
}
