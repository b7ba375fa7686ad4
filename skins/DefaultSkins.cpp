// SPDX-License-Identifier: MIT
#include "DefaultSkins.h"

namespace {

// Lays out the two skins as plain data: every rectangle is in window pixels from the top left
// corner. Each skin function sets the window's size, panels and captions, fills a SharedPlaces
// with its own rectangles and hands both to AddShared, which creates the buttons, texts, edit
// field and progress bar with the same names and wording for both. AddShared assigns those lists
// instead of appending, so a skin's own additions to them must come after the call.
constexpr const char* kFace = "DejaVu Sans";
constexpr SkinColour kWhite{255, 255, 255};
constexpr SkinColour kLight{230, 236, 243};
constexpr SkinColour kMuted{160, 172, 189};
constexpr SkinColour kAccentText{147, 197, 253};
// The list's text; its inverse, the selected row's, is a bright orange red.
constexpr SkinColour kListText{0, 200, 255};

SkinFont Font(int pixels, SkinColour colour, bool bold = false, bool italic = false) {
    return SkinFont{kFace, bold, italic, pixels, colour};
}

// Captions become part of the pictures, so their wording and colour can't change without drawing
// the skin again.
SkinCaption Caption(const std::string& text, SkinRect rect) {
    return SkinCaption{text, rect, Font(12, SkinColour{141, 153, 171}), 'L'};
}

// The buttons and labels both skins share; only their places differ.
struct SharedPlaces {
    // A rectangle that a skin forgets to set stays 0, 0, 0, 0, and its control ends up with no
    // area and no error.
    SkinRect about, minimize, exit, browse, download, exit2;
    SkinRect restart, overwrite, allowOpen;
    SkinRect title, comment, bytes, rate, status, total;
    SkinRect folder, progress;
    // Height of the title text in pixels. Unlike the rectangles it has no default, so a skin must
    // set it before AddShared reads it.
    int titleFont;
};

// The aggregates below are filled by position, so reordering the fields of SkinButton, SkinText,
// SkinEdit or SkinProgress means reordering every entry here.
void AddShared(SkinDesign& d, const SharedPlaces& p) {
    d.buttons = {
        {"BUTTON_EXIT", p.exit, ButtonLook::Close, "", "Exit"},
        {"BUTTON_MINIMIZE", p.minimize, ButtonLook::Minimize, "", "Minimize"},
        {"BUTTON_ABOUT", p.about, ButtonLook::About, "", "About Verlo"},
        {"BUTTON_BROWSE", p.browse, ButtonLook::Secondary, "Browse\u2026",
         "Choose the destination folder"},
        {"BUTTON_DOWNLOAD", p.download, ButtonLook::Primary, "Download", "Start the download"},
        {"BUTTON_EXIT2", p.exit2, ButtonLook::Secondary, "Exit", "Stop and close the window"},
        {"BUTTON_RESTART", p.restart, ButtonLook::Toggle, "Restart",
         "Download every file again from the start"},
        {"BUTTON_OVERWRITE", p.overwrite, ButtonLook::Toggle, "Overwrite",
         "Replace finished files without asking"},
        {"BUTTON_ALLOWOPEN", p.allowOpen, ButtonLook::Toggle, "Open files",
         "Open downloaded files without asking"},
    };
    // After the alignment comes the scroll flag, set only for the comment, whose sentence may be
    // longer than its strip. The labels with empty text start blank.
    d.texts = {
        {"TEXT_TITLE", p.title, Font(p.titleFont, kWhite, true), 'L', false, "Verlo Downloader"},
        {"TEXT_COMMENT", p.comment, Font(12, kAccentText), 'L', true,
         "Welcome! Choose where to save the files and press Download to fetch them all."},
        {"TEXT_BYTESDOWNLOADED", p.bytes, Font(11, kMuted), 'L', false, ""},
        {"TEXT_DOWNLOADRATE", p.rate, Font(11, kMuted), 'R', false, ""},
        {"TEXT_STATUS", p.status, Font(12, kLight), 'C', false, ""},
        {"TEXT_TOTDOWNLOAD", p.total, Font(11, kMuted), 'L', false, ""},
    };
    d.edits = {{"EDIT_DESTFOLDER", p.folder, Font(12, kLight), 'L'}};
    d.progressBars = {{"PROGRESS_BAR", p.progress, "Download progress"}};
}

}  // namespace

// The right-hand controls share one edge at x = 610: Browse is 523 + 87, Download 520 + 90, the
// lower Exit 530 + 80 and the progress bar 44 + 566.
SkinDesign ClassicSkin() {
    SkinDesign d;
    d.folder = "classic";
    d.width = 620;
    d.height = 245;
    d.cornerRadius = 14;
    // The title bar and the footer reach the window's edges, so they depend on its size: the
    // footer's 191 + 54 gives the height of 245.
    d.panels = {
        {{0, 0, 620, 36}, PanelLook::TitleBar},
        {{38, 45, 574, 24}, PanelLook::InfoStrip},
        {{0, 191, 620, 54}, PanelLook::Footer},
    };
    d.captions = {
        Caption("Save to", {44, 85, 96, 20}),
        Caption("Options", {44, 163, 100, 20}),
    };
    SharedPlaces p;
    p.about = {528, 5, 25, 25};
    p.minimize = {558, 5, 25, 25};
    p.exit = {588, 5, 25, 25};
    p.browse = {523, 83, 87, 24};
    p.download = {520, 159, 90, 28};
    p.exit2 = {530, 213, 80, 25};
    p.restart = {156, 163, 110, 20};
    p.overwrite = {272, 163, 110, 20};
    p.allowOpen = {388, 163, 110, 20};
    p.title = {40, 9, 440, 18};
    // Starts to the right of the strip's info mark, whose centre is at 38 + 13 = 51 and whose
    // radius is 6.5, so it ends at 57.5.
    p.comment = {64, 49, 542, 16};
    p.bytes = {44, 110, 330, 15};
    p.rate = {380, 110, 230, 15};
    p.status = {42, 196, 565, 15};
    p.total = {50, 218, 200, 15};
    p.folder = {145, 85, 370, 20};
    p.progress = {44, 128, 566, 15};
    p.titleFont = 13;
    AddShared(d, p);
    return d;
}

// Here the shared right edge is x = 620: Browse is 520 + 100, the lower Exit 532 + 88, the rate
// 400 + 220, and the scroll bar 608 + 12.
SkinDesign FullSkin() {
    SkinDesign d;
    d.folder = "full";
    d.width = 640;
    d.height = 480;
    d.cornerRadius = 16;
    d.panels = {
        {{0, 0, 640, 40}, PanelLook::TitleBar},
        {{16, 50, 608, 26}, PanelLook::InfoStrip},
        {{0, 404, 640, 76}, PanelLook::Footer},
    };
    d.captions = {Caption("Save to", {20, 306, 64, 24})};
    SharedPlaces p;
    p.about = {540, 7, 26, 26};
    p.minimize = {570, 7, 26, 26};
    p.exit = {600, 7, 26, 26};
    p.browse = {520, 305, 100, 26};
    p.download = {420, 438, 104, 30};
    p.exit2 = {532, 438, 88, 30};
    p.restart = {20, 442, 100, 22};
    p.overwrite = {124, 442, 112, 22};
    p.allowOpen = {240, 442, 112, 22};
    p.title = {42, 11, 420, 18};
    p.comment = {42, 55, 574, 16};
    p.bytes = {20, 342, 380, 16};
    p.rate = {400, 342, 220, 16};
    p.status = {20, 412, 600, 16};
    p.total = {20, 380, 300, 16};
    p.folder = {88, 306, 424, 24};
    p.progress = {20, 362, 600, 14};
    p.titleFont = 14;
    AddShared(d, p);

    // Must follow AddShared, which replaces the whole list of texts and would drop this entry.
    d.texts.push_back(
        {"TEXT_URLCOMMENT", {20, 278, 600, 16}, Font(11, kMuted, false, true), 'L', false, ""});
    // Stands 4 pixels right of the list, whose right edge is 20 + 584 = 604, and has the list's
    // top and height. The 12 and 36 are the thumb's width and height; the width equals the
    // track's, so the thumb moves only up and down.
    d.scrollers = {{"SCROLL_URL",
                    {608, 108, 12, 160},
                    false,
                    0,
                    12,
                    36,
                    "scroll_thumb.bmp",
                    "scroll_thumb_down.bmp"}};
    // The column widths add up to the list's width: 282 + 96 + 104 + 102 = 584. The last field
    // must repeat the scroll bar's name exactly, as the painter finds the bar by it.
    d.lists = {
        {"LIST_URL",
         {20, 108, 584, 160},
         Font(12, kListText),
         {{"File", 282, 'L'}, {"Size", 96, 'R'}, {"Downloaded", 104, 'R'}, {"Status", 102, 'C'}},
         "SCROLL_URL"}};
    return d;
}
