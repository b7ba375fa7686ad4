// SPDX-License-Identifier: MIT
#include <filesystem>

#include "DownloadWindowFixture.h"
#include "peers/NginxServer.h"
#include "peers/SuiteServer.h"
#include "platform/core/UiThread.h"

namespace {

using Names = std::vector<std::string>;

constexpr int kListItems = 25;
// A file large enough that its threaded run is still going when the test presses a key.
constexpr const char* kBigFile = "big.bin";
constexpr int kBigSize = 4 << 20;

// The full skin's tab stops: its buttons, the destination field and the list, in the
// order the skin lists them.
const Names kFullSkinStops = {
    "BUTTON_EXIT",      "BUTTON_MINIMIZE", "BUTTON_ABOUT",   "BUTTON_BROWSE",
    "BUTTON_DOWNLOAD",  "BUTTON_EXIT2",    "BUTTON_RESTART", "BUTTON_OVERWRITE",
    "BUTTON_ALLOWOPEN", "EDIT_DESTFOLDER", "LIST_URL",
};

// The download window used from the keyboard alone: Tab and Shift+Tab over the controls,
// Enter, Escape, Space and the list's keys. Items are served by one nginx for the suite.
class KeyboardTest : public SuiteServer<NginxServer, DownloadWindowFixture> {
protected:
    static void SetUpTestSuite() {
        SuiteServer::SetUpTestSuite();
        for (int i = 0; i < kListItems; ++i) {
            server->Serve(FileName(i), std::string(100 + i, 'k'));
        }
        server->Serve(kBigFile, std::string(kBigSize, 'b'));
    }

    static std::string FileName(int i) { return "file" + std::to_string(i) + ".bin"; }

    // A package of the first count served files, each with a comment naming its row.
    TestPackage Items(int count, const std::string& skin = "full") const {
        TestPackage package = Package(skin);
        package.Header.ListMode = skin == "classic" ? 2 : 0;
        for (int i = 0; i < count; ++i) {
            AddItem(package, server->Url(FileName(i)), 100 + i).Comment =
                "Comment " + std::to_string(i);
        }
        return package;
    }

    // The skin name of the focused control, or "none".
    std::string FocusName() {
        auto* named = dynamic_cast<controls::SkinControlName*>(host.Ui().GetFocus());
        return named != nullptr ? named->Name() : "none";
    }

    // Presses Tab (with the modifiers) count times; the focused control after each press.
    Names Tabs(int count, unsigned modifiers = 0) {
        Names names;
        for (int i = 0; i < count; ++i) {
            host.PressKey(core::VK_TAB, modifiers);
            names.push_back(FocusName());
        }
        return names;
    }

    void TabTo(const std::string& name) {
        for (size_t i = 0; i <= kFullSkinStops.size() && FocusName() != name; ++i) {
            host.PressKey(core::VK_TAB);
        }
        ASSERT_EQ(FocusName(), name);
    }

    controls::SkinListView& List() const {
        std::string ignored;
        return *window->FindListView("LIST_URL", ignored);
    }

    controls::SkinEdit& Destination() const {
        std::string ignored;
        return *window->FindEditText("EDIT_DESTFOLDER", ignored);
    }

    // Takes the quit request a close left, so that the next window starts afresh.
    void TakeQuit() { host.Ui().Run(); }
};

TEST_F(KeyboardTest, TabReachesEveryControlInSkinOrderAndShiftTabGoesBack) {
    Open(Items(2));
    EXPECT_EQ(FocusName(), "LIST_URL") << "the list has the focus once the sizes are known";
    host.Ui().SetFocus(nullptr);
    Names forward = kFullSkinStops;
    forward.push_back(kFullSkinStops.front());
    EXPECT_EQ(Tabs(static_cast<int>(forward.size())), forward);
    Names backward(kFullSkinStops.rbegin(), kFullSkinStops.rend());
    EXPECT_EQ(Tabs(static_cast<int>(backward.size()), core::MK_SHIFT), backward);
}

// While a run goes, Download, Browse, the field and the run's options are disabled; a
// skin's hidden control is no stop either.
TEST_F(KeyboardTest, TabSkipsDisabledAndHiddenControls) {
    Open(Items(2));
    window->EnableRunControls(false);
    Button("BUTTON_ABOUT").Show(false);
    host.Ui().SetFocus(nullptr);
    EXPECT_EQ(Tabs(6), (Names{"BUTTON_EXIT", "BUTTON_MINIMIZE", "BUTTON_EXIT2", "BUTTON_ALLOWOPEN",
                              "LIST_URL", "BUTTON_EXIT"}));
}

// Enter presses Download, the default button, whichever control has the focus: keys the
// focused control does not use go on to the window.
TEST_F(KeyboardTest, EnterStartsTheDownloadWhereverTheFocusIs) {
    const std::pair<const char*, std::function<void()>> focuses[] = {
        {"list", [] {}},
        {"destination field", [this] { Destination().SetFocus(); }},
        {"Exit button", [this] { TabTo("BUTTON_EXIT"); }},
        {"nothing", [this] { host.Ui().SetFocus(nullptr); }},
    };
    for (const auto& [name, focus] : focuses) {
        Open(Items(1));
        focus();
        host.PressKey(core::VK_RETURN);
        WaitForItems();
        EXPECT_EQ(BoxTexts().back(), "Download completed!") << name;
        EXPECT_TRUE(std::filesystem::exists(Dest(FileName(0)))) << name;
        EXPECT_FALSE(host.Ui().QuitPosted()) << name;
        std::filesystem::remove(Dest(FileName(0)));
    }
}

// While Download cannot be pressed (during the start-up's passes and during a run) Enter
// does nothing: it used to stop every transfer and close the window without a question.
TEST_F(KeyboardTest, EnterDoesNothingDuringTheStartUpOrARun) {
    TestPackage package = Items(1);
    AddItem(package, server->Url(kBigFile), kBigSize, true);
    int pressed = 0;
    Open(package, [&](int) {
        // Straight to the window: pressing it through the host would pump messages too.
        host.Ui().KeyDown(core::VK_RETURN, 0);
        ++pressed;
    });
    ASSERT_GT(pressed, 0);
    EXPECT_FALSE(host.Ui().QuitPosted()) << "Enter during the start-up";
    EXPECT_TRUE(BoxTexts().empty()) << "no run started during the start-up";

    window->Job()->Download();
    ASSERT_TRUE(window->Package()->AnyBusy());
    window->SetFocus();
    host.Ui().KeyDown(core::VK_RETURN, 0);
    EXPECT_FALSE(window->Job()->Stopped()) << "Enter during a run";
    WaitForItems();
    EXPECT_FALSE(host.Ui().QuitPosted());
    EXPECT_TRUE(window->Package()->Items[1]->Completed());
    EXPECT_EQ(BoxTexts().back(), "Download completed!");
}

TEST_F(KeyboardTest, EscapeAsksToCloseWhereverTheFocusIs) {
    const std::pair<const char*, std::function<void()>> focuses[] = {
        {"list", [] {}},
        {"destination field", [this] { Destination().SetFocus(); }},
        {"Download button", [this] { TabTo("BUTTON_DOWNLOAD"); }},
    };
    for (const auto& [name, focus] : focuses) {
        Open(Items(1));
        focus();
        host.PressKey(core::VK_ESCAPE);
        EXPECT_TRUE(host.Ui().QuitPosted()) << name;
        EXPECT_FALSE(std::filesystem::exists(Dest(FileName(0)))) << name;
        TakeQuit();
    }
}

TEST_F(KeyboardTest, SpaceTogglesTheFocusedCheckButtonAndPressesTheFocusedButton) {
    Open(Items(1));
    TabTo("BUTTON_OVERWRITE");
    host.PressKey(core::VK_SPACE);
    EXPECT_TRUE(window->OverwriteChosen());
    host.PressKey(core::VK_SPACE);
    EXPECT_FALSE(window->OverwriteChosen());

    TabTo("BUTTON_ABOUT");
    host.PressKey(core::VK_SPACE);
    ASSERT_FALSE(host.Questions().empty());
    EXPECT_EQ(host.Questions().back().caption, "About Verlo");
}

// Each key moves the selection from where the previous one left it and scrolls it into
// view; the comment line shows the selected row's comment.
TEST_F(KeyboardTest, ListKeysMoveTheSelectionAndTheCommentFollows) {
    Open(Items(kListItems));
    ASSERT_EQ(FocusName(), "LIST_URL");
    const int page = List().GetCountPerPage() - 1;
    ASSERT_GT(page, 1);
    ASSERT_LT(page, kListItems / 2);
    const struct {
        int key;
        int row;
    } steps[] = {
        {core::VK_DOWN, 1},
        {core::VK_DOWN, 2},
        {core::VK_NEXT, 2 + page},
        {core::VK_END, kListItems - 1},
        {core::VK_UP, kListItems - 2},
        {core::VK_PRIOR, kListItems - 2 - page},
        {core::VK_HOME, 0},
        {core::VK_UP, 0},
    };
    for (const auto& step : steps) {
        host.PressKey(step.key);
        const std::string at =
            "key " + std::to_string(step.key) + " to row " + std::to_string(step.row);
        EXPECT_EQ(List().GetNextSelected(), step.row) << at;
        EXPECT_EQ(LabelText("TEXT_URLCOMMENT"), "Comment " + std::to_string(step.row)) << at;
        const int top = List().GetTopIndex();
        EXPECT_LE(top, step.row) << at;
        EXPECT_LT(step.row, top + List().GetCountPerPage()) << at;
    }
}

// The pixels of a control's rectangle in the window's back buffer, row by row.
std::vector<uint32_t> PixelsOf(core::Window& window, const gfx::Rect& rect) {
    std::vector<uint32_t> pixels;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            pixels.push_back(window.BackBuffer()->Pixel(x, y));
        }
    }
    return pixels;
}

uint32_t Inverted(uint32_t pixel) {
    return 0xFF000000u | (~pixel & 0x00FFFFFFu);
}

// Download focused by Tab shows its hover face with a dotted line two pixels inside its
// edge, the line's dots inverting the face; a mouse press hides it again, and the button
// looks as it did before it had the focus. The pictures with the focus shown are kept in
// the build folder (focus-full.png, focus-classic.png).
TEST_F(KeyboardTest, TheFocusedButtonShowsItsHoverFaceAndAFocusLineOnlyAfterTab) {
    for (const std::string skin : {"full", "classic"}) {
        Open(Items(1, skin));
        const gfx::Rect rect = Button("BUTTON_DOWNLOAD").WindowRect();
        const gfx::Point centre{rect.left + rect.Width() / 2, rect.top + rect.Height() / 2};
        const gfx::Point beside{rect.left - 4, rect.top - 4};
        host.MoveMouse(*window, centre);
        const std::vector<uint32_t> hover = PixelsOf(*window, rect);
        host.MoveMouse(*window, beside);
        const std::vector<uint32_t> normal = PixelsOf(*window, rect);
        ASSERT_NE(hover, normal) << skin;

        TabTo("BUTTON_DOWNLOAD");
        const std::vector<uint32_t> focused = PixelsOf(*window, rect);
        const int width = rect.Width();
        const int height = rect.Height();
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const size_t at = static_cast<size_t>(y * width + x);
                const bool onLine = (x == 2 || x == width - 3)
                                        ? (y >= 2 && y <= height - 3)
                                        : (y == 2 || y == height - 3) && x >= 2 && x <= width - 3;
                if (!onLine) {
                    ASSERT_EQ(focused[at], hover[at]) << skin << " at " << x << "," << y;
                }
            }
        }
        EXPECT_EQ(focused[2 * width + 2], Inverted(hover[2 * width + 2])) << skin;
        EXPECT_EQ(focused[2 * width + 3], hover[2 * width + 3]) << skin << ": a gap between dots";
        EXPECT_TRUE(window->BackBuffer()->SavePng(VERLO_BUILD_DIR "/focus-" + skin + ".png"));

        host.Click(*window, beside);
        EXPECT_EQ(FocusName(), "BUTTON_DOWNLOAD") << skin;
        EXPECT_EQ(PixelsOf(*window, rect), normal) << skin;
    }
}

// The field shows its focus as a dotted line along its edge, the list around its focused
// row; both only once Tab has moved the focus, never after a click.
TEST_F(KeyboardTest, TheFieldAndTheListShowTheirFocusOnlyAfterTab) {
    Open(Items(3));
    const gfx::Rect field = Destination().WindowRect();
    const gfx::Rect list = List().WindowRect();
    const gfx::Rect row = List().GetSubItemRect(0, 0).Offset(list.left, list.top);
    const struct {
        const char* name;
        gfx::Rect rect;
        gfx::Point dot;  // a dot of the focus line
    } controls[] = {
        {"EDIT_DESTFOLDER", field, field.TopLeft()},
        {"LIST_URL", list, {list.left, row.top}},
    };
    for (const auto& control : controls) {
        host.Click(*window, {control.rect.left + 4, control.rect.top + 4});
        ASSERT_EQ(FocusName(), control.name);
        const uint32_t clicked = window->BackBuffer()->Pixel(control.dot.x, control.dot.y);
        host.Ui().SetFocus(nullptr);
        const uint32_t unfocused = window->BackBuffer()->Pixel(control.dot.x, control.dot.y);
        EXPECT_EQ(clicked, unfocused) << control.name;
        TabTo(control.name);
        EXPECT_EQ(window->BackBuffer()->Pixel(control.dot.x, control.dot.y), Inverted(unfocused))
            << control.name;
    }
}

}  // namespace
