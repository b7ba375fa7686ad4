// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/gfx/ImageDecoder.h"
#include "res/Resources.h"

namespace {

using host::ControlKind;

// Returns the first control of that kind in template order, or null if there is none. The pointer
// leads into dialog.controls, so the template must be kept in a local variable that outlives it;
// passing a temporary would leave it dangling.
const host::DialogControl* Find(const host::DialogTemplate& dialog, ControlKind kind) {
    for (const host::DialogControl& control : dialog.controls) {
        if (control.kind == kind) {
            return &control;
        }
    }
    return nullptr;
}

TEST(Resources, IconIsA48PixelPngWithTransparentCornersAndAnOpaqueMiddle) {
    const std::string& png = res::AppIconPng();
    ASSERT_GT(png.size(), 8u);
    // Compares the eight-byte PNG signature, which holds no zero byte, so the C string literal is
    // compared in full.
    EXPECT_EQ(png.compare(0, 8, "\x89PNG\r\n\x1a\n"), 0);
    gfx::Bitmap icon;
    std::string error;
    ASSERT_TRUE(gfx::ImageDecoder::Decode(reinterpret_cast<const uint8_t*>(png.data()), png.size(),
                                          icon, error))
        << error;
    EXPECT_EQ(icon.Width(), 48);
    EXPECT_EQ(icon.Height(), 48);
    // The top byte of a pixel is its alpha: 0 is fully transparent, 0xff fully opaque. With 48
    // pixels a side, 47 is the last valid index.
    EXPECT_EQ(icon.Pixel(0, 0) >> 24, 0u);
    EXPECT_EQ(icon.Pixel(47, 47) >> 24, 0u);
    EXPECT_EQ(icon.Pixel(24, 24) >> 24, 0xffu);
}

TEST(Resources, ContextMenuHasFileExitAndHelpAbout) {
    std::vector<res::MenuPopup> menu = res::ContextMenu();
    // Fatal, because the lines below index into the vector; the same goes for each items check.
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(menu[0].title, "File");
    ASSERT_EQ(menu[0].items.size(), 1u);
    EXPECT_EQ(menu[0].items[0].text, "Exit");
    EXPECT_EQ(menu[0].items[0].command, res::kCommandExit);
    EXPECT_EQ(menu[1].title, "Help");
    ASSERT_EQ(menu[1].items.size(), 1u);
    EXPECT_EQ(menu[1].items[0].text, "About Verlo");
    EXPECT_EQ(menu[1].items[0].command, res::kCommandAbout);
}

TEST(Resources, PasswordDialogMasksItsFieldAndDefaultsToOk) {
    host::DialogTemplate dialog = res::PasswordDialog();
    EXPECT_EQ(dialog.title, "Enter Package Password");
    EXPECT_EQ(dialog.width, 187);
    EXPECT_EQ(dialog.height, 62);
    EXPECT_FALSE(dialog.background);
    const host::DialogControl* edit = Find(dialog, ControlKind::Edit);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->id, res::kPasswordEdit);
    EXPECT_TRUE(edit->password);
    const host::DialogControl* ok = Find(dialog, ControlKind::DefaultPushButton);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->id, host::IDOK);
    // OK has the kind DefaultPushButton, so this search passes over it and finds Cancel.
    const host::DialogControl* cancel = Find(dialog, ControlKind::PushButton);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->id, host::IDCANCEL);
    EXPECT_EQ(cancel->text, "Cancel");
}

// The field has a label of its own, tied to it, on its left.
TEST(Resources, PasswordFieldIsLabelled) {
    host::DialogTemplate dialog = res::PasswordDialog();
    const host::DialogControl* label = Find(dialog, ControlKind::Static);
    const host::DialogControl* edit = Find(dialog, ControlKind::Edit);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(label->text, "Password:");
    EXPECT_EQ(label->labelFor, res::kPasswordEdit);
    EXPECT_LE(label->rect.right, edit->rect.left);
    // Together with the next check this demands that the two overlap vertically, so they share a
    // row. A label spanning 10 to 18 beside a field spanning 8 to 20 passes, since 10 < 20 and 18
    // > 8.
    EXPECT_LT(label->rect.top, edit->rect.bottom);
    EXPECT_GT(label->rect.bottom, edit->rect.top);
}

// The icon and the product line sit inside the group box, on the light blue background.
TEST(Resources, AboutDialogFramesTheIconAndProductLine) {
    host::DialogTemplate dialog = res::AboutDialog();
    EXPECT_EQ(dialog.title, "About Verlo");
    EXPECT_EQ(dialog.background, gfx::Rgb(153, 204, 255));
    const host::DialogControl* icon = Find(dialog, ControlKind::Icon);
    const host::DialogControl* frame = Find(dialog, ControlKind::GroupBox);
    // Only the first Static is examined, so a text control added ahead of the product line would
    // be checked in its place.
    const host::DialogControl* line = Find(dialog, ControlKind::Static);
    ASSERT_TRUE(icon != nullptr && frame != nullptr && line != nullptr);
    EXPECT_EQ(icon->image, res::AppIconPng());
    // The intersection equals the icon's rectangle only when the icon lies wholly inside the
    // frame. An icon spanning 90 to 110 in a frame ending at 100 would be cut to 90 to 100 and
    // fail.
    EXPECT_EQ(frame->rect.Intersect(icon->rect), icon->rect);
    EXPECT_EQ(frame->rect.Intersect(line->rect), line->rect);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test and leaves the rest of the line free to change.
    EXPECT_EQ(line->text.rfind("Verlo", 0), 0u);
    const host::DialogControl* ok = Find(dialog, ControlKind::DefaultPushButton);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->id, host::IDOK);
    EXPECT_EQ(ok->rect, gfx::Rect::FromSize(222, 98, 50, 16));
}

TEST(Resources, DownloadWindowIsAnEmptyUntitledTemplate) {
    host::DialogTemplate window = res::DownloadWindow();
    EXPECT_EQ(window.title, "");
    EXPECT_EQ(window.width, 423);
    EXPECT_EQ(window.height, 242);
    // Any control added to this template fails here.
    EXPECT_TRUE(window.controls.empty());
}

}  // namespace
