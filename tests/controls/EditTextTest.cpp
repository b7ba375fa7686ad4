// SPDX-License-Identifier: MIT
#include <memory>

#include "ControlFixture.h"
#include "controls/SkinEdit.h"

namespace {

// Checks how an edit field draws its text over the skin picture, by comparing the window's back
// buffer with the main and disabled test images. Make builds the field, and the helpers then count
// or locate the pixels that differ from the main image or are nearly white. Each helper settles
// the host before reading, so a test can change the field and measure it at once. The tests must
// call Make first, because the field does not exist until then.
constexpr gfx::Colour kTextColour = gfx::Rgb(255, 255, 255);

// An edit field at (20, 30), 120 x 24, set up as the dialog does.
class EditTextTest : public ControlFixture {
protected:
    // Returns void because ASSERT_TRUE can only be used in a function without a result.
    void Make(gfx::TextAlign align, const std::string& text) {
        edit = std::make_unique<controls::SkinEdit>(align);
        ASSERT_TRUE(edit->CreateChild(window, kRect));
        edit->SetSkin(kRect, mainSlot, disabledSlot);
        edit->NameAfter({0, "EDIT_DESTFOLDER", {}});
        edit->SetText(text);
        edit->TextColour = kTextColour;
        edit->SetFont(gfx::Font("DejaVu Sans", -12, false, false), true);
        edit->MakeBrushes();
        host.Settle();
    }
    // Pixels of the rectangle (window coordinates) that differ from the main image.
    int Ink(const gfx::Rect& rect) {
        host.Settle();
        int count = 0;
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x) {
                count += window.BackBuffer()->Pixel(x, y) != main.Pixel(x, y) ? 1 : 0;
            }
        }
        return count;
    }
    // Pixels of the field whose channels are all at least 0xc0: none of the image under
    // the field is that light, so these are white text.
    int LightPixels() {
        host.Settle();
        int count = 0;
        for (int y = kRect.top; y < kRect.bottom; ++y) {
            for (int x = kRect.left; x < kRect.right; ++x) {
                // Under the field the main image has red 20 to 139, green 30 to 53 and blue 0, all
                // well below 0xc0 (192).
                uint32_t p = window.BackBuffer()->Pixel(x, y);
                count +=
                    ((p >> 16) & 0xff) >= 0xc0 && ((p >> 8) & 0xff) >= 0xc0 && (p & 0xff) >= 0xc0
                        ? 1
                        : 0;
            }
        }
        return count;
    }
    // Columns of the field (window coordinates) that hold text pixels.
    std::pair<int, int> InkColumns() {
        int first = -1, last = -1;
        for (int x = kRect.left; x < kRect.right; ++x) {
            if (Ink({x, kRect.top, x + 1, kRect.bottom}) > 0) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        return {first, last};
    }

    static constexpr gfx::Rect kRect{20, 30, 140, 54};
    std::unique_ptr<controls::SkinEdit> edit;
};

TEST_F(EditTextTest, DisabledFieldShowsTheDisabledPieceAndEnabledTheMainPieceAgain) {
    Make(gfx::TextAlign::Left, "");
    EXPECT_TRUE(ShowsImage(kRect, main)) << "an empty text leaves only the background";
    edit->Enable(false);
    EXPECT_TRUE(ShowsImage(kRect, disabled));
    edit->Enable(true);
    EXPECT_TRUE(ShowsImage(kRect, main));
}

TEST_F(EditTextTest, TextInItsColourOverTheBackgroundWithoutABackgroundOfItsOwn) {
    Make(gfx::TextAlign::Left, "IIII");
    EXPECT_GT(LightPixels(), 20);
    auto [first, last] = InkColumns();
    EXPECT_NEAR(first, kRect.left + widgets::Edit::kMargin, 2);
    // Starts just right of the last text column, so a filled box behind or after the text would
    // show up as a mismatch.
    EXPECT_TRUE(ShowsImage({last + 2, kRect.top, kRect.right, kRect.bottom}, main));
    EXPECT_TRUE(ShowsImage({kRect.left, kRect.top, kRect.right, kRect.top + 3}, main));
}

struct AlignCase {
    gfx::TextAlign align;
    // Used as the number of halves of the free space that lie left of the text: 0, 1 or 2.
    int expectedCentre;  // of the ink, relative to the field
};

class EditTextAlignTest : public EditTextTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(EditTextAlignTest, ShortTextIsAligned) {
    Make(GetParam().align, "IIII");
    auto [first, last] = InkColumns();
    int width = edit->Font().TextWidth("IIII");
    int area = kRect.Width() - 2 * widgets::Edit::kMargin;
    // With an area of 100 and a text 20 wide, 80 are free, so the text starts 0, 40 or 80 after
    // the margin. The tolerance of 2 below allows for the blank edge of the first letter.
    int expectedLeft = widgets::Edit::kMargin + (area - width) * GetParam().expectedCentre / 2;
    EXPECT_NEAR(first - kRect.left, expectedLeft, 2);
    EXPECT_LE(last - first, width);
}

INSTANTIATE_TEST_SUITE_P(Cases, EditTextAlignTest,
                         ::testing::Values(AlignCase{gfx::TextAlign::Left, 0},
                                           AlignCase{gfx::TextAlign::Center, 1},
                                           AlignCase{gfx::TextAlign::Right, 2}));

TEST_F(EditTextTest, LongTextScrollsWithTheCaretOverAFixedBackground) {
    Make(gfx::TextAlign::Left, "");
    edit->SetFocus();
    // Typing, unlike SetText, moves the caret along with the text, and the field has to scroll to
    // keep it visible.
    host.Type("/home/someone/Downloads/a folder with a long name/IIII");
    EXPECT_GT(edit->ScrollOffset(), 0);
    auto [first, last] = InkColumns();
    EXPECT_GE(last, kRect.right - widgets::Edit::kMargin - 3) << "the end of the text shows";
    // The picture behind the text does not move with it.
    EXPECT_TRUE(ShowsImage({kRect.left, kRect.top, kRect.right, kRect.top + 3}, main));
    // Moving the caret to the start must undo the scrolling completely and leave the text itself
    // unchanged.
    host.PressKey(core::VK_HOME);
    EXPECT_EQ(edit->ScrollOffset(), 0);
    EXPECT_TRUE(ShowsImage({kRect.left, kRect.top, kRect.right, kRect.top + 3}, main));
    EXPECT_EQ(edit->Text(), "/home/someone/Downloads/a folder with a long name/IIII");
}

}  // namespace
