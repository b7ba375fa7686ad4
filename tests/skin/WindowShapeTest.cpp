// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/gfx/Canvas.h"
#include "platform/host/headless/HeadlessHost.h"
#include "skin/ErrorBox.h"
#include "skin/WindowShape.h"
#include "support/TestImages.h"

namespace {

// A top-level window that counts how often its background is erased.
class CountingWindow : public core::Window {
public:
    void OnEraseBackground(gfx::Canvas& canvas) override {
        ++erased;
        // Counting must not replace the real erasing, so the base class still does it.
        core::Window::OnEraseBackground(canvas);
    }
    int erased = 0;
};

class WindowShapeTest : public testing::Test {
protected:
    void SetUp() override {
        // The rectangle gives edges, not a size: 108 - 100 by 56 - 50 makes a window of 8 by 6
        // pixels, the size of the masks below.
        ASSERT_TRUE(window.CreateTopLevel(host.Ui(), {100, 50, 108, 56}));
        window.Show(true);
        // Showing the window can erase it too; settling here keeps that out of the count a test
        // takes later.
        host.Settle();
        testing::internal::CaptureStderr();
    }
    // Ends the capture begun in SetUp and drops the text; gtest allows just one stderr capture at
    // a time.
    void TearDown() override { testing::internal::GetCapturedStderr(); }

    // Applies the mask and tells whether the whole window was painted again afterwards.
    bool ApplyAndRepaint(const skin::BitmapSlot& mask) {
        int before = window.erased;
        skin::ApplyWindowShape(host, &window, mask);
        host.Settle();
        return window.erased > before;
    }

    // Asserts that exactly one error box with the text was shown, owned by the window.
    void ExpectOneErrorBox(const std::string& text) {
        // A failed ASSERT leaves this helper before the first element of an empty list is read,
        // but the calling test goes on.
        ASSERT_EQ(host.Questions().size(), 1u);
        const host::Question& box = host.Questions()[0];
        EXPECT_EQ(box.kind, host::Question::Kind::MessageBox);
        EXPECT_EQ(box.caption, "Error");
        EXPECT_EQ(box.text, text);
        EXPECT_EQ(box.icon, host::MessageBoxIcon::Warning);
        EXPECT_EQ(box.buttons, host::MessageBoxButtons::Ok);
        EXPECT_EQ(box.owner, window.Handle());
    }

    // Declared before the window so that it is destroyed after it.
    host::HeadlessHost host;
    CountingWindow window;
};

TEST_F(WindowShapeTest, TheMaskBecomesTheWindowsShape) {
    gfx::Bitmap mask = testimages::Solid(8, 6, gfx::Rgb(0, 0, 0));
    mask.SetPixel(0, 0, 0xffffffff);
    mask.SetPixel(7, 5, 0xffffffff);
    skin::BitmapSlot slot;
    slot.Put(std::move(mask));
    EXPECT_TRUE(ApplyAndRepaint(slot));
    const gfx::Region* shape = host.Shape(window);
    ASSERT_NE(shape, nullptr);
    // Right and bottom edges are exclusive, so {7, 5, 8, 6} is the single pixel (7, 5). White mask
    // pixels are cut out and black ones stay.
    gfx::Region expected({0, 0, 8, 6});
    expected.Subtract(gfx::Region({0, 0, 1, 1}));
    expected.Subtract(gfx::Region({7, 5, 8, 6}));
    EXPECT_TRUE(*shape == expected);
    EXPECT_TRUE(host.Questions().empty());
}

TEST_F(WindowShapeTest, AnAllWhiteMaskLeavesNothingOfTheWindow) {
    skin::BitmapSlot slot;
    slot.Put(testimages::Solid(8, 6, gfx::Rgb(255, 255, 255)));
    skin::ApplyWindowShape(host, &window, slot);
    ASSERT_NE(host.Shape(window), nullptr);
    // A shape without pixels differs from no shape at all, which is the nullptr that the failure
    // tests expect.
    EXPECT_TRUE(host.Shape(window)->IsEmpty());
    EXPECT_TRUE(host.Questions().empty());
}

TEST_F(WindowShapeTest, AnEmptyMaskSlotIsReportedAndTheWindowRepainted) {
    EXPECT_TRUE(ApplyAndRepaint(skin::BitmapSlot()));
    ExpectOneErrorBox("Error getting the windows region");
    EXPECT_EQ(host.Shape(window), nullptr);
}

TEST_F(WindowShapeTest, ARefusedShapeIsReportedAndTheWindowRepainted) {
    // The mask below is usable, so the error must come from setting the region and not from
    // building it.
    host.RefuseShapes = true;
    skin::BitmapSlot slot;
    slot.Put(testimages::Solid(8, 6, gfx::Rgb(0, 0, 0)));
    EXPECT_TRUE(ApplyAndRepaint(slot));
    ExpectOneErrorBox("Error setting the windows region");
    EXPECT_EQ(host.Shape(window), nullptr);
}

TEST_F(WindowShapeTest, NoWindowIsLeftAlone) {
    // The slot is empty too, which would bring up an error box for a real window; no box means the
    // null window is handled first.
    skin::ApplyWindowShape(host, nullptr, skin::BitmapSlot());
    EXPECT_TRUE(host.Questions().empty());
}

TEST_F(WindowShapeTest, ErrorBoxWithoutOwner) {
    skin::ShowErrorBox(host, nullptr, "File: /x/Over.JPG not found!");
    ASSERT_EQ(host.Questions().size(), 1u);
    EXPECT_EQ(host.Questions()[0].owner, 0u);
    EXPECT_EQ(host.Questions()[0].caption, "Error");
    EXPECT_EQ(host.Questions()[0].text, "File: /x/Over.JPG not found!");
}

}  // namespace
