// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/SkinListView.h"
#include "controls/SkinReports.h"
#include "controls/SkinScrollBar.h"
#include "platform/host/headless/HeadlessHost.h"
#include "skin/BitmapSlot.h"
#include "support/TempDir.h"

// What the controls reported, recorded in order. Like the skinned dialog, it brings the
// row at a bound scroll bar's position into view when that scroll bar reports a change.
class RecordingReports : public controls::SkinReports {
public:
    struct ScrollerChange {
        int index, code, position;
        bool operator==(const ScrollerChange&) const = default;
    };
    struct MouseMove {
        std::string name;
        int x, y;
        bool operator==(const MouseMove&) const = default;
    };

    void OnSkinMouseMove(std::string name, int x, int y) override;
    void OnSkinButtonClick(int) override {}
    void OnSkinTextClick(int) override {}
    void OnSkinSliderChange(int, int, int) override {}
    void OnSkinScrollerChange(int index, int code, int position) override;
    void OnSkinProgressClick(int) override {}
    void OnSkinListItemChanged(int index, const widgets::ListItemChange& change) override;

    std::vector<controls::SkinScrollBar*> scrollers;
    std::vector<ScrollerChange> scrollerChanges;
    std::vector<MouseMove> mouseMoves;
    std::vector<std::pair<int, widgets::ListItemChange>> listChanges;
};

// The whole-window image of the dialog: every pixel its own colour.
class ImageWindow : public core::Window {
public:
    gfx::Bitmap image;
    void OnPaint(gfx::Canvas& canvas, const gfx::Rect&) override {
        canvas.DrawBitmap(image, {0, 0});
    }
};

// A 240 x 240 window drawn from a test image, a disabled image in other colours, and
// thumb pictures in a temporary skin folder.
class ControlFixture : public ::testing::Test {
protected:
    ControlFixture();

    static gfx::Bitmap Pattern(int width, int height, uint32_t blue);
    static gfx::Bitmap Solid(int width, int height, uint32_t argb);
    // Whether every pixel of the rectangle (window coordinates) shows the same pixel of
    // the image.
    bool ShowsImage(const gfx::Rect& rect, const gfx::Bitmap& image);
    // Counts the pixels of the rectangle (window coordinates) that have exactly this value.
    int CountPixels(const gfx::Rect& rect, uint32_t argb);

    static constexpr uint32_t kThumb = 0xffff0000;
    static constexpr uint32_t kThumbPressed = 0xff0000ff;

    host::HeadlessHost host;
    ImageWindow window;
    gfx::Bitmap main;
    gfx::Bitmap disabled;
    // The same images in the slots the dialog keeps them in.
    skin::BitmapSlot mainSlot;
    skin::BitmapSlot disabledSlot;
    TempDir skinFolder;
    std::string thumbPath;
    std::string thumbPressedPath;
    RecordingReports reports;
};
