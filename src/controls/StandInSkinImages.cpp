/*
 * Reads skin pictures from disk, cuts pieces out of them, paints them and shows error boxes. A
 * picture goes through the decoder into a slot; cutting fills a second slot from the first, and
 * drawing takes a plain bitmap pointer. Loading reports failure by throwing SkinError, while
 * cutting and drawing do nothing without a bitmap.
 */
#include "controls/StandInSkinImages.h"

#include "controls/ControlParent.h"
#include "platform/gfx/ImageDecoder.h"
#include "platform/sys/WholeFile.h"
#include "skin/SkinError.h"

void LoadImageFile(const std::string& path, BitmapSlot& slot, ImageSize& size) {
    std::string data;
    if (!sys::ReadWholeFile(path, data)) {
        throw SkinError("File: " + path + " not found!");
    }
    gfx::Bitmap bitmap;
    std::string error;
    if (!gfx::ImageDecoder::Decode(reinterpret_cast<const uint8_t*>(data.data()), data.size(),
                                   bitmap, error)) {
        throw SkinError("File: " + path + " is not a picture: " + error);
    }
    // Taken before the move, because a moved-from bitmap need not keep its dimensions.
    size = {bitmap.Width(), bitmap.Height()};
    slot.Put(std::move(bitmap));
}

void CutPiece(BitmapSlot& target, const BitmapSlot& source, int left, int top, int right,
              int bottom) {
    if (source.Get() != nullptr) {
        target.Put(source.Get()->Cut({left, top, right, bottom}));
    }
}

void DrawBitmap(gfx::Canvas& canvas, const gfx::Bitmap* bitmap, int left, int top, int right,
                int bottom, bool) {
    if (bitmap != nullptr) {
        canvas.DrawBitmap(*bitmap, {0, 0, right - left, bottom - top}, {left, top});
    }
}

void ApplyWindowShape(core::Window*, const BitmapSlot&) {}

void ShowErrorBox(core::Window* owner, const std::string& text) {
    if (owner != nullptr && HostOf(*owner) != nullptr) {
        HostOf(*owner)->MessageBox(owner, text, "Error", host::MessageBoxButtons::Ok,
                                   host::MessageBoxIcon::Warning);
    }
}
