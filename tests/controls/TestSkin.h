// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "controls/SkinnedWindow.h"
#include "platform/gfx/Bitmap.h"
#include "platform/host/headless/HeadlessHost.h"
#include "support/TempDir.h"

// A skin drawn for the tests: five whole-window images of kWidth x kHeight whose every
// pixel differs from the same pixel of the others (each a base colour with stripes at
// its own spacing), a mask with its top-left corner cut away, and slider thumbs.
class TestSkin {
public:
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 200;
    static constexpr int kThumbWidth = 9;
    static constexpr int kThumbHeight = 16;

    TestSkin();

    // Writes skin.ini with the [SCREEN] section and the given control sections, and
    // returns its path.
    std::string WriteIni(const std::string& controls) const;
    std::string File(const std::string& name) const { return folder_.File(name); }
    std::string FolderWithSlash() const { return folder_.Path() + "/"; }

    gfx::Bitmap main;
    gfx::Bitmap over;
    gfx::Bitmap down;
    gfx::Bitmap disabled;
    gfx::Bitmap thumb;
    gfx::Bitmap thumbPressed;

private:
    TempDir folder_;
};

// The events a skinned dialog turns into named calls, one line each.
class RecordingDialog : public controls::SkinnedWindow {
public:
    void OnSkinMouseMove(std::string name, int x, int y) override;
    void OnButtonClicked(const std::string& name) override;
    void OnTextClicked(const std::string& name) override;
    void OnSliderChanged(const std::string& name, int code, int position) override;
    void OnCommand(int command) override;
    void OnScrollerChanged(const std::string& name, int code, int position) override;
    void OnListItemChanged(const std::string& name, const widgets::ListItemChange& change) override;

    std::vector<std::string> log;
    // IsChecked of each clicked button, read inside the click handler.
    std::vector<bool> checkedAtClick;
};

// A dialog on the headless host with the test skin loaded from the given sections.
class SkinnedDialogTest : public ::testing::Test {
protected:
    void Load(const std::string& controls);
    // True when every pixel of the rectangle in the back buffer is the same as in the
    // image (whole-window coordinates).
    bool Shows(const gfx::Bitmap& image, const gfx::Rect& rect);
    // Pixels of the rectangle in the back buffer that differ from the image.
    int Differs(const gfx::Bitmap& image, const gfx::Rect& rect);
    gfx::Bitmap& Buffer() { return *dialog.BackBuffer(); }

    host::HeadlessHost host;
    TestSkin skin;
    RecordingDialog dialog;
};
