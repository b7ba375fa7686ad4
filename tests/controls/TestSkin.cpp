// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "TestSkin.h"

#include "platform/gfx/Canvas.h"

namespace {

// Supplies the skin, the recording dialog and the pixel comparison that control tests share.
// TestSkin draws its pictures, keeps them in memory and saves them as files; WriteIni adds a skin
// description that names them. Load starts the dialog from that description, the dialog's
// callbacks append one text line each to its log, and Shows compares the window's buffer with the
// pictures in memory. Stripes over a plain base let the comparison notice a picture drawn at the
// wrong offset.
gfx::Bitmap Striped(int width, int height, gfx::Colour base, gfx::Colour stripe, int spacing) {
    gfx::Bitmap bitmap(width, height);
    gfx::Canvas canvas(bitmap);
    canvas.Fill(bitmap.Bounds(), base);
    for (int x = 0; x < width; x += spacing) {
        canvas.Fill({x, 0, x + 1, height}, stripe);
    }
    for (int y = 0; y < height; y += spacing + 2) {
        canvas.Fill({0, y, width, y + 1}, stripe);
    }
    return bitmap;
}

// A separate function because ASSERT_TRUE returns from the function it stands in and so cannot be
// used in a constructor.
void Save(const gfx::Bitmap& bitmap, const std::string& path) {
    ASSERT_TRUE(bitmap.SavePng(path)) << path;
}

}  // namespace

// The base colours all differ, so a pixel tells which picture it came from. Both thumbs use one
// colour for base and stripe and are therefore plain.
TestSkin::TestSkin()
    : main(Striped(kWidth, kHeight, gfx::Rgb(40, 60, 90), gfx::Rgb(40, 60, 140), 7)),
      over(Striped(kWidth, kHeight, gfx::Rgb(40, 140, 40), gfx::Rgb(40, 140, 100), 5)),
      down(Striped(kWidth, kHeight, gfx::Rgb(150, 40, 40), gfx::Rgb(150, 40, 100), 3)),
      disabled(Striped(kWidth, kHeight, gfx::Rgb(120, 120, 120), gfx::Rgb(120, 120, 170), 4)),
      thumb(Striped(kThumbWidth, kThumbHeight, gfx::Rgb(250, 200, 0), gfx::Rgb(250, 200, 0), 50)),
      thumbPressed(
          Striped(kThumbWidth, kThumbHeight, gfx::Rgb(0, 250, 250), gfx::Rgb(0, 250, 250), 50)) {
    gfx::Bitmap mask(kWidth, kHeight);
    gfx::Canvas canvas(mask);
    canvas.Fill(mask.Bounds(), gfx::Rgb(0, 0, 0));
    canvas.Fill({0, 0, 4, 4}, gfx::Rgb(255, 255, 255));
    Save(main, File("main.png"));
    Save(over, File("over.png"));
    Save(down, File("down.png"));
    Save(disabled, File("disabled.png"));
    Save(mask, File("mask.png"));
    Save(thumb, File("thumb.png"));
    Save(thumbPressed, File("thumbdown.png"));
}

// The text is appended after the [SCREEN] section, so it must begin with a section header of its
// own, such as [SLIDERS].
std::string TestSkin::WriteIni(const std::string& controls) const {
    std::string path = File("skin.ini");
    TempDir::WriteFile(path,
                       "[SCREEN]\nMain=main.png\nMask=mask.png\nOver=over.png\nDown=down.png\n"
                       "Disabled=disabled.png\n" +
                           controls);
    return path;
}

void RecordingDialog::OnSkinMouseMove(std::string name, int x, int y) {
    log.push_back("move:" + name + ":" + std::to_string(x) + "," + std::to_string(y));
}

void RecordingDialog::OnButtonClicked(const std::string& name) {
    log.push_back("click:" + name);
    std::string error;
    // Read inside the callback, so it records the state at the moment of the report, one entry per
    // click.
    checkedAtClick.push_back(FindButton(name, error)->IsChecked());
}

void RecordingDialog::OnTextClicked(const std::string& name) {
    log.push_back("text:" + name);
}

// The code comes before the position: a release at 20 gives "slider:SLIDER_H:8:20".
void RecordingDialog::OnSliderChanged(const std::string& name, int code, int position) {
    log.push_back("slider:" + name + ":" + std::to_string(code) + ":" + std::to_string(position));
}

void RecordingDialog::OnCommand(int command) {
    log.push_back("command:" + std::to_string(command));
}

void RecordingDialog::OnScrollerChanged(const std::string& name, int code, int position) {
    log.push_back("scroller:" + name + ":" + std::to_string(code) + ":" + std::to_string(position));
}

void RecordingDialog::OnListItemChanged(const std::string& name,
                                        const widgets::ListItemChange& change) {
    log.push_back("list:" + name + ":" + std::to_string(change.Row));
}

void SkinnedDialogTest::Load(const std::string& controls) {
    // Tests read pixels far outside this 50 x 50 start, so they rely on the window being larger
    // once OnInitDialog is done.
    ASSERT_TRUE(dialog.CreateTopLevel(host.Ui(), {0, 0, 50, 50}));
    dialog.Show(true);
    host.Activate(&dialog);
    // The path must be set before OnInitDialog runs.
    dialog.SetSkinPath(skin.WriteIni(controls));
    ASSERT_TRUE(dialog.OnInitDialog());
    ASSERT_EQ(dialog.ErrorText(), "");
    host.Settle();
}

// Uses the same coordinates in buffer and picture, so it suits only window-sized pictures, not the
// thumbs. Right and bottom are excluded, and an empty rectangle gives 0. It does not settle the
// host, so callers decide whether pending painting counts.
int SkinnedDialogTest::Differs(const gfx::Bitmap& image, const gfx::Rect& rect) {
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            count += Buffer().Pixel(x, y) != image.Pixel(x, y) ? 1 : 0;
        }
    }
    return count;
}

bool SkinnedDialogTest::Shows(const gfx::Bitmap& image, const gfx::Rect& rect) {
    return Differs(image, rect) == 0;
}
