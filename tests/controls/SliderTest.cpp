// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "TestSkin.h"

namespace {

// 111 pixels long: the trackbar's thumb (11 wide) travels 100 pixels, one per position.
constexpr gfx::Rect kSlider{10, 170, 121, 190};

// Loads a dialog with a horizontal slider at 40 and a vertical one at 0, then checks position,
// picture and reports after mouse input.
class SliderTest : public SkinnedDialogTest {
protected:
    void SetUp() override {
        Load(
            "[SLIDERS]\n"
            "1=SLIDER_H,10,170,111,20,thumb.png,thumbdown.png,H,40,-\n"
            "2=SLIDER_V,200,20,20,111,thumb.png,thumbdown.png,V,0,-\n");
        // The dialog owns the sliders, which come in the order of the section's lines; these
        // pointers are only borrowed.
        slider = dialog.Sliders()[0].get();
        vertical = dialog.Sliders()[1].get();
    }

    // The thumb picture's rectangle in the window for a horizontal position: centred on
    // the trackbar's thumb (position .. position + 11), so starting one pixel in.
    static gfx::Rect PictureAt(int position) {
        // The 5 is half of the trackbar's 11 pixel thumb. For position 40 the picture starts at 10
        // + 40 + 5 - 4 = 51 in the window, which is 41 within the slider.
        int left = kSlider.left + position + 5 - TestSkin::kThumbWidth / 2;
        return {left, kSlider.top, left + TestSkin::kThumbWidth,
                kSlider.top + TestSkin::kThumbHeight};
    }
    // Compares the picture pixel by pixel at its expected place, so a thumb that is one pixel off
    // fails as well.
    bool ThumbShown(const gfx::Bitmap& picture, int position) {
        gfx::Rect r = PictureAt(position);
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                if (Buffer().Pixel(x, y) != picture.Pixel(x - r.left, y - r.top)) {
                    return false;
                }
            }
        }
        return true;
    }

    controls::SkinSlider* slider = nullptr;
    controls::SkinSlider* vertical = nullptr;
};

TEST_F(SliderTest, ThumbPictureSitsCentredOnTheTrackbarThumbOverTheTrack) {
    EXPECT_EQ(slider->Position(), 40);
    EXPECT_EQ(slider->GetThumbRect(), (gfx::Rect{41, 0, 50, 16}));
    EXPECT_TRUE(ThumbShown(skin.thumb, 40));
    EXPECT_TRUE(Shows(skin.main, {kSlider.left, kSlider.top, PictureAt(40).left, kSlider.bottom}));
    // The picture is 16 pixels high and the slider 20, so the lowest four rows show background
    // along the whole length.
    EXPECT_TRUE(Shows(skin.main, {kSlider.left, kSlider.top + 16, kSlider.right, kSlider.bottom}));
    EXPECT_TRUE(vertical->IsVertical());
    // Centring 16 pixels on a thumb of 11 at position 0 would start above the slider, so the start
    // is held at 0.
    EXPECT_EQ(vertical->GetThumbRect(), (gfx::Rect{0, 0, 9, 16}))
        << "a picture taller than the thumb near the top starts at the top edge";
}

TEST_F(SliderTest, TrackPressPagesTowardThePointerWithThePlainPicture) {
    host.Press(dialog, {kSlider.left + 105, 175});
    EXPECT_EQ(slider->Position(), 60);
    EXPECT_FALSE(slider->IsThumbHit());
    // Paging goes by 20, so two repeats reach 100 and the others change nothing. The thumb then
    // covers 100 ... 111 with the pointer at 105, yet the hit is not set.
    host.Advance(10 * widgets::Trackbar::kRepeatMs);
    EXPECT_EQ(slider->Position(), 100);
    EXPECT_FALSE(slider->IsThumbHit()) << "later pages of the press keep the picture";
    EXPECT_TRUE(ThumbShown(skin.thumb, 100));
    host.Release(dialog, {kSlider.left + 105, 175});
    EXPECT_EQ(dialog.log.back(), "slider:SLIDER_H:8:100");
}

TEST_F(SliderTest, PressThatPagesUnderThePointerShowsTheHeldPicture) {
    host.Press(dialog, {kSlider.left + 65, 175});  // one page to 60: thumb 60..71
    EXPECT_EQ(slider->Position(), 60);
    // Here the first page itself brings the thumb under the pointer, so the press counts as a hit.
    EXPECT_TRUE(slider->IsThumbHit());
    EXPECT_TRUE(ThumbShown(skin.thumbPressed, 60));
}

TEST_F(SliderTest, DraggingReportsCode4ForEveryMovementAnd8OnceAtTheRelease) {
    // Moved before the press, so this arrives as a plain move in slider coordinates, 45,5.
    host.MoveMouse(dialog, {kSlider.left + 45, 175});
    host.Press(dialog, {kSlider.left + 45, 175});
    EXPECT_TRUE(ThumbShown(skin.thumbPressed, 40));
    // The press held the thumb five pixels in, and that offset is kept: a pointer at 55 gives
    // position 50, and one at 25 gives 20.
    host.MoveMouse(dialog, {kSlider.left + 55, 175});
    EXPECT_TRUE(ThumbShown(skin.thumbPressed, 50)) << "the picture follows the drag";
    // Only the height changes, yet code 4 is sent again with the same position.
    host.MoveMouse(dialog, {kSlider.left + 55, 176});
    // The drag goes on although the pointer is far below the slider.
    host.MoveMouse(dialog, {kSlider.left + 25, 400});
    host.Release(dialog, {kSlider.left + 25, 400});
    EXPECT_TRUE(ThumbShown(skin.thumb, 20));
    EXPECT_EQ(dialog.log, (std::vector<std::string>{
                              "move:SLIDER_H:45,5",
                              "slider:SLIDER_H:4:50",
                              "slider:SLIDER_H:4:50",
                              "slider:SLIDER_H:4:20",
                              "slider:SLIDER_H:8:20",
                          }));
}

TEST_F(SliderTest, SetSliderByNameMovesAndRedraws) {
    dialog.SetSliderByName("SLIDER_H", 70);
    // An unknown name must leave the first slider at 70.
    dialog.SetSliderByName("SLIDER_NONE", 10);
    host.Settle();
    EXPECT_EQ(slider->Position(), 70);
    EXPECT_TRUE(ThumbShown(skin.thumb, 70));
}

}  // namespace
