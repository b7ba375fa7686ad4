// SPDX-License-Identifier: MIT
#include "ControlFixture.h"

// Records what the controls report and scrolls a bound list along with its scroll bar, then gives
// each test a shown, active window painted from a test image. The pixel checks read the window's
// back buffer after letting the host settle, so they see the result of the input or state change
// just before them. The two thumb pictures are written to the skin folder as PNG files so that
// controls can load them by path.
void RecordingReports::OnSkinMouseMove(std::string name, int x, int y) {
    mouseMoves.push_back({std::move(name), x, y});
}

void RecordingReports::OnSkinScrollerChange(int index, int code, int position) {
    scrollerChanges.push_back({index, code, position});
    // The change is recorded above even when the index has no entry in scrollers. A test that
    // fills in no scroll bars therefore still gets its log, and nothing scrolls.
    if (index >= 0 && index < static_cast<int>(scrollers.size()) &&
        scrollers[index]->BoundList != nullptr) {
        scrollers[index]->BoundList->EnsureVisible(position, true);
    }
}

void RecordingReports::OnSkinListItemChanged(int index, const widgets::ListItemChange& change) {
    listChanges.emplace_back(index, change);
}

ControlFixture::ControlFixture()
    : main(Pattern(240, 240, 0x00)), disabled(Pattern(240, 240, 0xff)) {
    window.image = main;
    mainSlot.Put(main);
    disabledSlot.Put(disabled);
    EXPECT_TRUE(window.CreateTopLevel(host.Ui(), {0, 0, 240, 240}));
    window.Show(true);
    host.Activate(&window);
    thumbPath = skinFolder.File("thumb.png");
    thumbPressedPath = skinFolder.File("thumb_down.png");
    EXPECT_TRUE(Solid(12, 20, kThumb).SavePng(thumbPath));
    EXPECT_TRUE(Solid(12, 20, kThumbPressed).SavePng(thumbPressedPath));
}

gfx::Bitmap ControlFixture::Pattern(int width, int height, uint32_t blue) {
    gfx::Bitmap image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The column goes into red and the row into green, so each pixel is unique up to 256 x
            // 256. With blue 0xff, pixel (3, 5) becomes 0xff0305ff.
            image.SetPixel(x, y, 0xff000000u | (x << 16) | (y << 8) | blue);
        }
    }
    return image;
}

gfx::Bitmap ControlFixture::Solid(int width, int height, uint32_t argb) {
    gfx::Bitmap image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.SetPixel(x, y, argb);
        }
    }
    return image;
}

bool ControlFixture::ShowsImage(const gfx::Rect& rect, const gfx::Bitmap& image) {
    host.Settle();
    const gfx::Bitmap& buffer = *window.BackBuffer();
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            // Both bitmaps are read at the same window coordinates, so the image has to be laid
            // out like the whole window, not like the control.
            if (buffer.Pixel(x, y) != image.Pixel(x, y)) {
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex
                              << buffer.Pixel(x, y) << " not " << image.Pixel(x, y);
                return false;
            }
        }
    }
    return true;
}

int ControlFixture::CountPixels(const gfx::Rect& rect, uint32_t argb) {
    host.Settle();
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            count += window.BackBuffer()->Pixel(x, y) == argb ? 1 : 0;
        }
    }
    return count;
}
