// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "TestSkin.h"

namespace {

double Luminance(uint32_t argb) {
    double sum = 0;
    const double weights[] = {0.0722, 0.7152, 0.2126};  // blue, green, red
    for (int channel = 0; channel < 3; ++channel) {
        double c = ((argb >> (8 * channel)) & 0xff) / 255.0;
        c = c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        sum += weights[channel] * c;
    }
    return sum;
}

// The contrast ratio of two colours as readability guidelines measure it (1 to 21).
double Contrast(uint32_t a, uint32_t b) {
    double la = Luminance(a);
    double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The default full skin with ten downloads in its list, the third selected, and a folder
// in its edit field. With VERLO_SAVE_RENDERING set, the picture is saved there as PNG.
TEST(FullSkinTest, ListScrollBarAndEditFieldOfTheFullSkin) {
    host::HeadlessHost host;
    RecordingDialog dialog;
    ASSERT_TRUE(dialog.CreateTopLevel(host.Ui(), {0, 0, 10, 10}));
    dialog.Show(true);
    host.Activate(&dialog);
    dialog.SetSkinPath(VERLO_SOURCE_DIR "/skins/full/skin.ini");
    dialog.OnInitDialog();
    ASSERT_EQ(dialog.ErrorText(), "");
    std::string error;
    controls::SkinListView* list = dialog.FindListView("LIST_URL", error);
    controls::SkinEdit* edit = dialog.FindEditText("EDIT_DESTFOLDER", error);
    ASSERT_NE(list, nullptr) << error;
    ASSERT_NE(edit, nullptr) << error;
    ASSERT_NE(list->Scroller, nullptr);

    // What the download window shows: byte counts with thousands separators and its own
    // statuses (the picture in docs/ showed sizes in MB, percentages and other words).
    for (int r = 0; r < 10; ++r) {
        const std::string size = std::to_string(12 + r * 3) + ",582,912";
        dialog.InsertListItem("LIST_URL", r, "verlo-package-part" + std::to_string(r + 1) + ".bin");
        dialog.SetListItemText("LIST_URL", r, 1, size);
        dialog.SetListItemText("LIST_URL", r, 2, r < 2 ? size : r == 2 ? "5,242,880" : "0");
        dialog.SetListItemText("LIST_URL", r, 3,
                               r < 2    ? "Completed"
                               : r == 2 ? "Partial"
                                        : "Not Started");
    }
    unsigned both = widgets::ListItemSelected | widgets::ListItemFocused;
    list->SetItemState(2, both, both);
    dialog.SetListScrollRange("LIST_URL", 0, 9);
    edit->SetText("/home/user/Downloads/Verlo");
    host.Settle();

    EXPECT_EQ(list->Scroller->GetScrollPos(), 2);
    EXPECT_EQ(list->GetTopIndex(), 0);
    EXPECT_GE(list->GetCountPerPage(), 9);

    // The rows' texts, the selected row's too, stand out from the list's panel: the
    // selected row, drawn only in the inverse colour, used to be black on a mid-tone.
    const gfx::Rect row = list->GetSubItemRect(0, 0);
    const uint32_t panel = dialog.MainImage().Get()->Pixel(
        list->WindowRect().left + 1, list->WindowRect().top + row.Height() * 8);
    for (gfx::Colour text : {list->TextColour, list->SelectedTextColour}) {
        EXPECT_GE(Contrast(gfx::ToArgb(text), panel), 4.5) << std::hex << text << " on " << panel;
    }
    if (const char* path = std::getenv("VERLO_SAVE_RENDERING")) {
        EXPECT_TRUE(dialog.BackBuffer()->SavePng(path));
    }
}

}  // namespace
