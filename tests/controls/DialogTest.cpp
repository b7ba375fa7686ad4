// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>

#include "TestSkin.h"

namespace {

// Loads small skin descriptions into a dialog and checks the controls, window size, shape and
// messages that come out. Each entry list is handed to Load, after which the tests look controls
// up by name, drive the dialog through the headless host, and read the results from its log, its
// control lists and the host's recorded questions. The tests of failing loads build a dialog and
// host of their own instead, because they count message boxes and look at the quit request or
// window shape.
const char* const kControls =
    "[BUTTONS]\n"
    "1=BUTTON_EXIT,10,10,40,20,FALSE,Exit\n"
    "[TEXT]\n"
    "1=TEXT_STATUS,10,40,200,16,DejaVu Sans,TRUE,FALSE,LEFT,-12,255,255,255,N,Ready\n"
    "[PROGRESS]\n"
    "1=PROGRESS_BAR,10,150,566,10,H,\n"
    "[SLIDERS]\n"
    "1=SLIDER_VOLUME,10,170,111,20,thumb.png,thumbdown.png,H,40,-\n";

using DialogTest = SkinnedDialogTest;

TEST_F(DialogTest, LoadTakesTheMaskSizeAndPaintsMainUnderTheControls) {
    Load(kControls);
    EXPECT_EQ(dialog.WindowRect(), (gfx::Rect{0, 0, TestSkin::kWidth, TestSkin::kHeight}));
    // No control starts above y = 10, so this strip shows the bare main image.
    EXPECT_TRUE(Shows(skin.main, {0, 0, TestSkin::kWidth, 10}));
    // The entry 10,10,40,20 is left, top, width and height, which gives the right edge 50 and the
    // bottom edge 30.
    EXPECT_TRUE(Shows(skin.main, {10, 10, 50, 30})) << "the button's normal face";
    EXPECT_EQ(dialog.Children().size(), 4u);
    ASSERT_NE(host.Shape(dialog), nullptr);
    EXPECT_FALSE(host.Shape(dialog)->Contains({1, 1})) << "the mask's white corner is cut away";
    EXPECT_TRUE(host.Shape(dialog)->Contains({5, 5}));
}

TEST_F(DialogTest, LookupsFindOnlyTheirOwnKindAndNameTheLastMissingControl) {
    Load(kControls);
    std::string error = "untouched";
    EXPECT_NE(dialog.FindButton("BUTTON_EXIT", error), nullptr);
    EXPECT_NE(dialog.FindText("TEXT_STATUS", error), nullptr);
    EXPECT_NE(dialog.FindProgress("PROGRESS_BAR", error), nullptr);
    EXPECT_NE(dialog.FindSlider("SLIDER_VOLUME", error), nullptr);
    // A lookup that succeeds leaves the error string alone, so callers can run several in a row
    // and check the string once at the end.
    EXPECT_EQ(error, "untouched");
    EXPECT_EQ(dialog.FindText("BUTTON_EXIT", error), nullptr);
    EXPECT_EQ(dialog.FindButton("button_exit", error), nullptr) << "names are case-sensitive";
    // Both failed lookups wrote to the same string, and the later one replaced the text about
    // BUTTON_EXIT.
    EXPECT_EQ(error, "button_exit was not found in the skin file!");
}

TEST_F(DialogTest, LoadingTwiceLeavesOneSetOfControls) {
    Load(kControls);
    // The second load has to replace the controls instead of adding to them. The count of children
    // also catches old control windows that stay attached after the lists were rebuilt.
    ASSERT_EQ(dialog.LoadSkin(), 0);
    ASSERT_TRUE(dialog.OnInitDialog());
    EXPECT_EQ(dialog.Buttons().size(), 1u);
    EXPECT_EQ(dialog.Texts().size(), 1u);
    EXPECT_EQ(dialog.ProgressBars().size(), 1u);
    EXPECT_EQ(dialog.Sliders().size(), 1u);
    EXPECT_EQ(dialog.Children().size(), 4u);
}

TEST_F(DialogTest, OperationsByNameReachTheirControlAndIgnoreUnknownNames) {
    Load(kControls);
    dialog.SetTextByName("TEXT_STATUS", "Downloading");
    // An unknown name is skipped silently, while the calls around it still reach their controls.
    dialog.SetTextByName("TEXT_NONE", "x");
    dialog.SetProgressByName("PROGRESS_BAR", 50);
    dialog.SetProgressByName("PROGRESS_NONE", 50);
    EXPECT_EQ(dialog.Texts()[0]->LabelText(), "Downloading");
    EXPECT_EQ(dialog.ProgressBars()[0]->Position(), 50u);
}

TEST_F(DialogTest, BackgroundMovementIsReportedWithAnEmptyName) {
    Load(kControls);
    // The point lies on bare background: the text ends at y = 56 and the progress bar starts at y
    // = 150.
    host.MoveMouse(dialog, {300, 100});
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"move::300,100"}));
}

TEST_F(DialogTest, RightClickOnTheBackgroundShowsTheContextMenu) {
    Load(kControls);
    host.Press(dialog, {300, 100}, core::MouseButton::Right);
    EXPECT_TRUE(host.Questions().empty()) << "no menu set: nothing";
    dialog.SetContextMenu({{"About", 32771}, {"", 0}, {"Exit", 32772}});
    // The answer must be queued before the click, since the menu asks for it during the press.
    // 32771 is the id of About, and it comes back as the command in the log.
    host.Script({32771, {}, {}});
    host.Press(dialog, {300, 100}, core::MouseButton::Right);
    // Exactly one question also proves that the first press, made before a menu was set, asked
    // nothing.
    ASSERT_EQ(host.Questions().size(), 1u);
    EXPECT_EQ(host.Questions()[0].kind, host::Question::Kind::Menu);
    EXPECT_EQ(host.Questions()[0].items, (std::vector<std::string>{"About", "", "Exit"}));
    EXPECT_EQ(dialog.log.back(), "command:32771");
}

// A failed load: its message in an error box, then a quit request with exit code -1.
TEST_F(DialogTest, FailedLoadsShowTheirMessageAndQuit) {
    const std::string kScreen =
        "[SCREEN]\nMain=main.png\nMask=mask.png\nOver=over.png\nDown=down.png\n"
        "Disabled=disabled.png\n";
    struct Case {
        std::string ini;
        std::string message;
    };
    // The cases cover a missing key, a missing picture of the dialog, a missing picture of a
    // control, and the memory cap. In the last one BUTTON_A fits by itself and the message names
    // BUTTON_B, so the total is carried from one control to the next.
    const Case cases[] = {
        {"[SCREEN]\nMain=main.png\nMask=mask.png\nDown=down.png\nDisabled=disabled.png\n",
         "Over item not specified in skin file section Screen"},
        {"[SCREEN]\nMain=main.png\nMask=mask.png\nOver=over.png\nDown=gone.png\n"
         "Disabled=disabled.png\n",
         "File: " + skin.FolderWithSlash() + "gone.png not found!"},
        {"[SCREEN]\nMain=main.png\nMask=mask.png\nOver=over.png\nDown=down.png\n"
         "Disabled=disabled.png\n[SLIDERS]\n1=SLIDER_X,0,0,50,10,none.png,none.png,H,0,-\n",
         "File: " + skin.FolderWithSlash() + "none.png not found!"},
        // The pictures and pieces of one skin are capped in total, not only piece by
        // piece: one huge button, or the control that takes the total past the cap.
        {kScreen + "[BUTTONS]\n1=BUTTON_HUGE,0,0,8192,2048,FALSE,\n",
         "The pictures of BUTTON_HUGE take the skin past 128 MiB of memory! Make the control "
         "or its pictures smaller."},
        {kScreen + "[BUTTONS]\n1=BUTTON_A,0,0,2048,2048,FALSE,\n2=BUTTON_B,0,0,2048,2048,"
                   "FALSE,\n",
         "The pictures of BUTTON_B take the skin past 128 MiB of memory! Make the control or "
         "its pictures smaller."},
    };
    for (const Case& c : cases) {
        // A fresh host and dialog for each case keep the question count and the quit state from
        // leaking into the next one.
        host::HeadlessHost caseHost;
        RecordingDialog failing;
        ASSERT_TRUE(failing.CreateTopLevel(caseHost.Ui(), {5, 6, 55, 56}));
        TempDir::WriteFile(skin.File("broken.ini"), c.ini);
        failing.SetSkinPath(skin.File("broken.ini"));
        // The result is true even though the load failed; the failure shows only in the error
        // text, the message box and the quit request.
        EXPECT_TRUE(failing.OnInitDialog());
        EXPECT_EQ(failing.ErrorText(), c.message);
        ASSERT_EQ(caseHost.Questions().size(), 1u);
        EXPECT_EQ(caseHost.Questions()[0].caption, "Error");
        EXPECT_EQ(caseHost.Questions()[0].text, c.message);
        EXPECT_EQ(caseHost.Questions()[0].icon, host::MessageBoxIcon::Warning);
        EXPECT_TRUE(caseHost.Ui().QuitPosted());
        EXPECT_EQ(caseHost.Ui().ExitCode(), -1);
    }
}

TEST_F(DialogTest, MissingDownImageLeavesTheWindowAtTheMaskSize) {
    host::HeadlessHost caseHost;
    RecordingDialog failing;
    ASSERT_TRUE(failing.CreateTopLevel(caseHost.Ui(), {5, 6, 55, 56}));
    TempDir::WriteFile(skin.File("broken.ini"),
                       "[SCREEN]\nMain=main.png\nMask=mask.png\nOver=over.png\nDown=gone.png\n"
                       "Disabled=disabled.png\n");
    failing.SetSkinPath(skin.File("broken.ini"));
    // LoadSkin is called directly here, so the test sees its own return value, -1 on failure
    // against 0 on success.
    EXPECT_EQ(failing.LoadSkin(), -1);
    // The window was created 50 x 50 at (5, 6). The mask's size is applied before the down image
    // is found to be missing, so the new size remains after the failure.
    EXPECT_EQ(failing.WindowRect(), gfx::Rect::FromSize(5, 6, TestSkin::kWidth, TestSkin::kHeight))
        << "the top-left corner stays";
    EXPECT_EQ(caseHost.Shape(failing), nullptr) << "the shape comes after the last picture";
}

// A missing skin file is treated differently from a broken one: there is no message and no quit
// request, and the window keeps its 50 x 50 size. Lookups then fail in the usual way because no
// control was made.
TEST_F(DialogTest, NoSkinFileLoadsNothingAndReportsNothing) {
    ASSERT_TRUE(dialog.CreateTopLevel(host.Ui(), {0, 0, 50, 50}));
    dialog.SetSkinPath(skin.File("absent.ini"));
    EXPECT_TRUE(dialog.OnInitDialog());
    EXPECT_TRUE(host.Questions().empty());
    EXPECT_FALSE(host.Ui().QuitPosted());
    EXPECT_EQ(dialog.WindowRect(), (gfx::Rect{0, 0, 50, 50}));
    std::string error;
    EXPECT_EQ(dialog.FindButton("BUTTON_EXIT", error), nullptr);
    EXPECT_EQ(error, "BUTTON_EXIT was not found in the skin file!");
}

}  // namespace

namespace {

// The list, its scroll bar and the edit field, made by the dialog from their entries.
const char* const kListControls =
    "[EDITTEXT]\n"
    "1=EDIT_DESTFOLDER,10,10,300,20,DejaVu Sans,FALSE,FALSE,LEFT,-12,255,255,255,/tmp,\n"
    "[LISTVIEWS]\n"
    "1=LIST_URL,10,40,300,60,DejaVu Sans,FALSE,FALSE,-12,255,255,255,2,File,200,L,Size,100,R,"
    "-,SCROLL_URL,-\n"
    "2=LIST_LONE,10,110,300,60,DejaVu Sans,FALSE,FALSE,-12,255,255,255,1,File,300,L,-,NONE,-\n"
    "[SCROLLERS]\n"
    "1=SCROLL_URL,320,40,9,60,thumb.png,thumbdown.png,V,0,-\n";

TEST_F(DialogTest, EditListAndScrollBarAreMadeAndBoundByName) {
    Load(kListControls);
    std::string error;
    controls::SkinEdit* edit = dialog.FindEditText("EDIT_DESTFOLDER", error);
    controls::SkinListView* list = dialog.FindListView("LIST_URL", error);
    controls::SkinScrollBar* scroller = dialog.FindScroller("SCROLL_URL", error);
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(scroller, nullptr);
    EXPECT_EQ(edit->Text(), "/tmp");
    // The binding goes both ways, although only the list's entry names the scroll bar. The
    // [SCROLLERS] section comes after the lists, so the name refers to an entry further down the
    // file.
    EXPECT_EQ(list->Scroller, scroller);
    EXPECT_EQ(scroller->BoundList, list);
    EXPECT_EQ(list->SelectedTextColour, 0u);
    EXPECT_EQ(dialog.FindListView("LIST_LONE", error)->Scroller, nullptr)
        << "a scroll bar name that matches none leaves the list without one";
    EXPECT_EQ(dialog.FindEditText("LIST_URL", error), nullptr);
    EXPECT_EQ(error, "LIST_URL was not found in the skin file!");

    dialog.SetListScrollRange("LIST_LONE", 0, 5);  // no scroll bar: nothing happens
    dialog.SetListScrollPos("LIST_LONE", 3);
    for (int row = 0; row < 20; ++row) {
        dialog.InsertListItem("LIST_URL", row, "file" + std::to_string(row));
        dialog.SetListItemText("LIST_URL", row, 1, std::to_string(row * 100));
    }
    EXPECT_EQ(list->GetItemText(7, 1), "700");
    // Twenty rows give the positions 0 to 19, so the 12 set next is inside the range.
    dialog.SetListScrollRange("LIST_URL", 0, 19);
    dialog.SetListScrollPos("LIST_URL", 12);
    EXPECT_EQ(scroller->GetScrollPos(), 12);
}

TEST_F(DialogTest, ScrollBarMovesItsListAndEventsArriveByName) {
    Load(kListControls);
    std::string error;
    controls::SkinListView* list = dialog.FindListView("LIST_URL", error);
    for (int row = 0; row < 20; ++row) {
        dialog.InsertListItem("LIST_URL", row, "file" + std::to_string(row));
    }
    // Whatever the insertions logged is dropped, so that log[0] below is the scroll bar's event.
    dialog.log.clear();
    // Calls the handler directly in place of a real drag. Index 0 is SCROLL_URL, the first entry
    // of its section, and the log shows that name in place of the index.
    dialog.OnSkinScrollerChange(0, 8, 15);
    EXPECT_LE(list->GetTopIndex(), 15);
    // Together with the check above, this says that top <= 15 < top + rows per page, without
    // fixing which row ends up first.
    EXPECT_GT(list->GetTopIndex() + list->GetCountPerPage(), 15) << "row 15 is in view";
    unsigned both = widgets::ListItemSelected | widgets::ListItemFocused;
    list->SetItemState(4, both, both);
    // Selecting and focusing a row may be reported in more than one event, so only the first and
    // the last log entries are pinned down.
    ASSERT_GE(dialog.log.size(), 2u);
    EXPECT_EQ(dialog.log[0], "scroller:SCROLL_URL:8:15");
    EXPECT_EQ(dialog.log.back(), "list:LIST_URL:4");
}

}  // namespace
