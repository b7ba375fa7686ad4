// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "TestSkin.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageDecoder.h"
#include "platform/sys/WholeFile.h"

namespace {

gfx::Bitmap Decode(const std::string& path) {
    std::string data;
    EXPECT_TRUE(sys::ReadWholeFile(path, data)) << path;
    gfx::Bitmap bitmap;
    std::string error;
    EXPECT_TRUE(gfx::ImageDecoder::Decode(reinterpret_cast<const uint8_t*>(data.data()),
                                          data.size(), bitmap, error))
        << error;
    return bitmap;
}

gfx::Rect RectOf(const core::Window& control) {
    return control.WindowRect();
}

// The full default skin on the headless host: every button shows, in turn, its normal,
// over, pressed and disabled face, each the piece of the skin image for that state (a
// toggle shows its down face while checked and its normal face otherwise). The
// four renderings, one below the other, are written to skin-full-buttons.png in the
// build folder.
TEST(FullSkinTest, EveryButtonShowsEachFaceFromItsSkinImage) {
    const std::string folder = VERLO_SKINS_DIR "/full/";
    host::HeadlessHost host;
    RecordingDialog dialog;
    ASSERT_TRUE(dialog.CreateTopLevel(host.Ui(), {0, 0, 10, 10}));
    dialog.Show(true);
    host.Activate(&dialog);
    dialog.SetSkinPath(folder + "skin.ini");
    dialog.OnInitDialog();
    ASSERT_EQ(dialog.ErrorText(), "");
    host.Settle();
    const gfx::Bitmap main = Decode(folder + "main.jpg");
    const gfx::Bitmap over = Decode(folder + "over.jpg");
    const gfx::Bitmap down = Decode(folder + "down.jpg");
    const gfx::Bitmap disabled = Decode(folder + "disabled.jpg");
    gfx::Bitmap& buffer = *dialog.BackBuffer();
    const int width = buffer.Width();
    const int height = buffer.Height();
    gfx::Bitmap sheet(width, 4 * height);
    gfx::Canvas canvas(sheet);
    for (int row = 0; row < 4; ++row) {
        canvas.DrawBitmap(buffer, {0, row * height});
    }
    auto expectFace = [&](const controls::SkinButton& button, const gfx::Bitmap& image, int row) {
        gfx::Rect r = RectOf(button);
        int wrong = 0;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                wrong += buffer.Pixel(x, y) != image.Pixel(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0) << button.Name() << " in row " << row;
        canvas.DrawBitmap(buffer, r, {r.left, r.top + row * height});
    };
    const gfx::Point away{width / 2, height / 2};
    ASSERT_FALSE(dialog.Buttons().empty());
    for (const auto& button : dialog.Buttons()) {
        gfx::Rect r = RectOf(*button);
        gfx::Point inside{r.left + r.Width() / 2, r.top + r.Height() / 2};
        expectFace(*button, main, 0);
        host.MoveMouse(dialog, inside);
        expectFace(*button, button->IsToggle() ? main : over, 1);
        host.Press(dialog, inside);
        if (button->IsToggle()) {
            expectFace(*button, main, 2);  // held, but not yet checked
            host.Release(dialog, inside);
            expectFace(*button, down, 2);
            host.Click(dialog, inside);
        } else {
            expectFace(*button, down, 2);
        }
        host.MoveMouse(dialog, away);
        host.Release(dialog, away);
        button->Enable(false);
        host.Settle();
        expectFace(*button, button->IsToggle() ? main : disabled, 3);
        button->Enable(true);
        host.Settle();
    }
    EXPECT_TRUE(sheet.SavePng(VERLO_RENDER_DIR "/skin-full-buttons.png"));
}

}  // namespace
