// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The description of one skin: the window's size and shape, every control with its
// rectangle and settings, and the decoration printed on the window. The painter draws the
// images from it and the same description writes the skin's INI file, so the pictures and
// the rectangles the program cuts from them always agree.

struct SkinRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

struct SkinColour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
};

// A font as the skin file gives it: face, weight, slant and character height in pixels.
struct SkinFont {
    std::string face;
    bool bold = false;
    bool italic = false;
    int pixels = 12;
    SkinColour colour;
};

// 'L', 'C' or 'R'.
using SkinAlign = char;

enum class ButtonLook {
    Close,      // title-bar cross
    Minimize,   // title-bar bar
    About,      // title-bar question mark
    Primary,    // filled accent button with a caption
    Secondary,  // quiet button with a caption
    Toggle,     // check box with a caption; its pressed face is the checked look
};

struct SkinButton {
    std::string name;
    SkinRect rect;
    ButtonLook look = ButtonLook::Secondary;
    std::string caption;  // printed into the images
    std::string tooltip;
};

// A label the program draws at run time over the window picture.
struct SkinText {
    std::string name;
    SkinRect rect;
    SkinFont font;
    SkinAlign align = 'L';
    bool scroll = false;
    std::string text;
};

struct SkinEdit {
    std::string name;
    SkinRect rect;
    SkinFont font;
    SkinAlign align = 'L';
};

struct SkinProgress {
    std::string name;
    SkinRect rect;
    std::string tooltip;
};

// A slider or a scroll bar: a track in the window picture and two thumb pictures of their own.
struct SkinTrack {
    std::string name;
    SkinRect rect;
    bool horizontal = true;
    int position = 0;
    int thumbW = 0;
    int thumbH = 0;
    std::string thumbFile;
    std::string pressedThumbFile;
};

struct SkinColumn {
    std::string heading;  // also printed above the list, since the list shows no header
    int width = 0;
    SkinAlign align = 'L';
};

struct SkinList {
    std::string name;
    SkinRect rect;
    SkinFont font;
    std::vector<SkinColumn> columns;
    std::string scroller;
};

// A fixed caption printed into every image.
struct SkinCaption {
    std::string text;
    SkinRect rect;
    SkinFont font;
    SkinAlign align = 'L';
};

enum class PanelLook {
    TitleBar,   // darker band across the top, with the application mark at its left
    Footer,     // darker band across the bottom
    InfoStrip,  // soft box with an info mark, behind a scrolling comment
};

struct SkinPanel {
    SkinRect rect;
    PanelLook look = PanelLook::Footer;
};

struct SkinDesign {
    std::string folder;  // sub-folder of the output folder, such as "classic"
    int width = 0;
    int height = 0;
    int cornerRadius = 0;

    std::vector<SkinPanel> panels;  // drawn first, in order
    std::vector<SkinCaption> captions;
    std::vector<SkinButton> buttons;
    std::vector<SkinText> texts;
    std::vector<SkinEdit> edits;
    std::vector<SkinProgress> progressBars;
    std::vector<SkinTrack> sliders;
    std::vector<SkinTrack> scrollers;
    std::vector<SkinList> lists;

    // The skin file that names the images the writer produces and every control above.
    std::string IniText() const;
};

// File names of the whole-window images, shared by the INI text and the writer.
namespace skinfiles {
inline constexpr const char* kIni = "skin.ini";
inline constexpr const char* kMain = "main.jpg";
inline constexpr const char* kMask = "mask.bmp";
inline constexpr const char* kOver = "over.jpg";
inline constexpr const char* kDown = "down.jpg";
inline constexpr const char* kDisabled = "disabled.jpg";
}  // namespace skinfiles
