// SPDX-License-Identifier: MIT
#include "SkinPainter.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Draws the pictures of a skin with cairo from the rectangles in its SkinDesign: the whole window
// in one of four faces, the mask of its shape, and the thumbs of sliders and scroll bars.
// PaintWindow stacks the layers from the backdrop up to the buttons; only edit fields, progress
// bars and buttons look different from face to face. PaintThumb calls PaintWindow again, shifted,
// to get the background under a thumb. The drawing helpers share the caller's cairo context and
// leave its colour and line settings changed, so set what you need before drawing.
constexpr double kPi = std::numbers::pi;

// A colour with channels from 0 to 1, as cairo takes them; the alpha is separate and not
// multiplied into the others.
struct Paint {
    double r;
    double g;
    double b;
    double a;
};

// Splits 0xRRGGBB into channels: 0x3b82f6 gives 59, 130 and 246, so about 0.231, 0.510 and 0.965.
constexpr Paint Hex(unsigned value, double alpha = 1.0) {
    return Paint{((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0,
                 (value & 0xFF) / 255.0, alpha};
}

// The look shared by both skins: dark slate with a blue accent.
namespace theme {
constexpr Paint kBackTop = Hex(0x252d3b);
constexpr Paint kBackBottom = Hex(0x1a1f29);
// Fills both the title bar and the footer, so a change here recolours the two together.
constexpr Paint kBand = Hex(0x141922);
constexpr Paint kBorder = Hex(0x3c475a);
constexpr Paint kSeparator = Hex(0x2c3546);
constexpr Paint kLight = Hex(0xe7ecf3);
constexpr Paint kMuted = Hex(0x8d99ab);
constexpr Paint kFaint = Hex(0x5b6576);
constexpr Paint kAccent = Hex(0x3b82f6);
constexpr Paint kAccentLight = Hex(0x60a5fa);
constexpr Paint kAccentDark = Hex(0x1d4ed8);
// Inside of everything that looks recessed: edit fields, the empty progress bar, slider grooves
// and unchecked boxes.
constexpr Paint kField = Hex(0x10151c);
constexpr Paint kFieldBorder = Hex(0x3b475a);
// Replaces kField in the Disabled face, for edit fields and check boxes alike.
constexpr Paint kFieldOff = Hex(0x1d222b);
constexpr Paint kFieldOffBorder = Hex(0x2a313c);
// Dark, so that the list's cyan text and the orange red of its selected row (drawn in
// the inverse colour, nothing behind it) both stand out on it.
constexpr Paint kListTop = Hex(0x141b25);
constexpr Paint kListBottom = Hex(0x10161f);
constexpr Paint kChannel = Hex(0x2d3e52);
constexpr Paint kClose = Hex(0xe5484d);
constexpr Paint kCloseDown = Hex(0xb43a3f);
constexpr const char* kFace = "DejaVu Sans";
}  // namespace theme

void SetPaint(cairo_t* cr, const Paint& p) {
    cairo_set_source_rgba(cr, p.r, p.g, p.b, p.a);
}

// Only builds the path; the caller then fills, strokes or clips with it. The four arcs run
// clockwise from the top right corner, and cairo joins each to the next with a straight line.
void RoundedPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Keeps opposite corners from overlapping: a 20 x 8 shape with radius 6 gets min(6, 10, 4) =
    // 4, which makes its ends half circles. Radius 0 gives a plain rectangle.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path cairo would draw a line from the current point to the first arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void FillRounded(cairo_t* cr, double x, double y, double w, double h, double r, const Paint& p) {
    RoundedPath(cr, x, y, w, h, r);
    SetPaint(cr, p);
    cairo_fill(cr);
}

// A one-pixel outline that lies inside the rectangle.
void StrokeRounded(cairo_t* cr, double x, double y, double w, double h, double r, const Paint& p) {
    // A line one pixel wide reaches half a pixel to each side, so its path must run through pixel
    // centres to stay sharp. For x = 10 and w = 20 it runs from 10.5 to 29.5 and covers pixels 10
    // to 29.
    RoundedPath(cr, x + 0.5, y + 0.5, w - 1, h - 1, r);
    SetPaint(cr, p);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void FillVertical(cairo_t* cr, double x, double y, double w, double h, double r, const Paint& top,
                  const Paint& bottom) {
    // The gradient is placed in the same coordinates as the shape, so it has to span y to y + h to
    // show both colours in full.
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(gradient, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(gradient, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    RoundedPath(cr, x, y, w, h, r);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this gives up only ours.
    cairo_pattern_destroy(gradient);
}

// Turns a theme colour into the 8-bit colour that SkinFont holds, so that DrawLabel can serve both
// the design's fonts and the painter's own. Alpha is dropped, as labels are drawn opaque.
SkinFont UiFont(int pixels, bool bold, const Paint& colour) {
    SkinFont font;
    font.face = theme::kFace;
    font.bold = bold;
    font.pixels = pixels;
    // Rounding undoes the division in Hex; plain truncation could turn 58.999 into 58 where 59 was
    // meant.
    font.colour = SkinColour{static_cast<std::uint8_t>(std::lround(colour.r * 255)),
                             static_cast<std::uint8_t>(std::lround(colour.g * 255)),
                             static_cast<std::uint8_t>(std::lround(colour.b * 255))};
    return font;
}

// One line of text in the font's colour, centred vertically in the rectangle.
void DrawLabel(cairo_t* cr, const std::string& text, const SkinFont& font, SkinAlign align,
               double x, double y, double w, double h) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    cairo_font_options_t* options = cairo_font_options_create();
    // Grey smoothing keeps coloured fringes out of the text, which subpixel smoothing would fix
    // into the saved pictures for one kind of screen.
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
    cairo_font_options_destroy(options);
    // The layout was created before the font options changed, so it must be told to drop what it
    // worked out from the old ones.
    pango_layout_context_changed(layout);

    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, font.face.c_str());
    pango_font_description_set_weight(description,
                                      font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(description,
                                     font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    // An absolute size counts in pixels, not points, so the text doesn't grow with the screen's
    // resolution. Pango's unit is 1/1024 pixel: 12 pixels are passed as 12288.
    pango_font_description_set_absolute_size(description, font.pixels * PANGO_SCALE);
    pango_layout_set_font_description(layout, description);
    // The layout has made its own copy, so ours can go.
    pango_font_description_free(description);
    pango_layout_set_text(layout, text.c_str(), -1);

    int textW = 0;
    int textH = 0;
    // Measured only to place the text. Nothing wraps or shortens it, so a label wider than its
    // rectangle runs over the edge: on the right when left-aligned, on both sides when centred.
    pango_layout_get_pixel_size(layout, &textW, &textH);
    double left = x;
    if (align == 'C') {
        left = x + (w - textW) / 2;
    } else if (align == 'R') {
        left = x + w - textW;
    }
    cairo_set_source_rgb(cr, font.colour.r / 255.0, font.colour.g / 255.0, font.colour.b / 255.0);
    // Whole pixels keep the glyphs sharp. Text 33 wide centred in 80 from x = 100 would start at
    // 123.5 and is moved to 124.
    cairo_move_to(cr, std::round(left), std::round(y + (h - textH) / 2));
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
}

// A blue disc of radius 10 with a white arrow pointing down to a line. All offsets are fixed
// pixels from the centre, so the mark doesn't scale with the title bar.
void ApplicationMark(cairo_t* cr, double cx, double cy) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, cy - 10, 0, cy + 10);
    cairo_pattern_add_color_stop_rgb(gradient, 0, theme::kAccentLight.r, theme::kAccentLight.g,
                                     theme::kAccentLight.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, theme::kAccentDark.r, theme::kAccentDark.g,
                                     theme::kAccentDark.b);
    cairo_arc(cr, cx, cy, 10, 0, 2 * kPi);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);

    SetPaint(cr, Hex(0xffffff));
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The shaft, the arrow head and the line beneath are three sub-paths drawn by a single stroke,
    // so they share the width and the round ends set above.
    cairo_move_to(cr, cx, cy - 5.5);
    cairo_line_to(cr, cx, cy + 2.5);
    cairo_move_to(cr, cx - 4, cy - 1);
    cairo_line_to(cr, cx, cy + 3);
    cairo_line_to(cr, cx + 4, cy - 1);
    cairo_move_to(cr, cx - 5, cy + 6);
    cairo_line_to(cr, cx + 5, cy + 6);
    cairo_stroke(cr);
}

// A small circled "i" at the start of the comment strip.
void InfoMark(cairo_t* cr, double cx, double cy) {
    cairo_arc(cr, cx, cy, 6.5, 0, 2 * kPi);
    SetPaint(cr, theme::kAccentLight);
    cairo_fill(cr);
    SetPaint(cr, Hex(0x10203a));
    // The dot of the letter; the rectangle after it is the stem, from 1 above the centre to 4
    // below.
    cairo_arc(cr, cx, cy - 3, 1.1, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_rectangle(cr, cx - 0.9, cy - 1, 1.8, 5);
    cairo_fill(cr);
}

// The colours of a captioned button in one state.
struct ButtonColours {
    Paint top;
    Paint bottom;
    Paint border;
    Paint text;
    double shift;  // the caption moves down while pressed
};

// For a primary button the first switch returns for each of the four faces. For a quiet one,
// Disabled leaves the second switch and takes the colours at the end, so every path returns a
// value. Only the Down face shifts the caption.
ButtonColours CaptionColours(bool primary, SkinFace face) {
    if (primary) {
        switch (face) {
            case SkinFace::Main:
                return {Hex(0x4c8ff7), Hex(0x2f6fe0), Hex(0x2a62c8), Hex(0xffffff), 0};
            case SkinFace::Over:
                return {Hex(0x72aaff), Hex(0x4a8ff8), Hex(0x8fbcff), Hex(0xffffff), 0};
            case SkinFace::Down:
                return {Hex(0x1d48a6), Hex(0x2355bb), Hex(0x173e94), Hex(0xd6e4ff), 1};
            case SkinFace::Disabled:
                return {Hex(0x2b323e), Hex(0x272d38), Hex(0x333b48), Hex(0x66707f), 0};
        }
    }
    switch (face) {
        case SkinFace::Main:
            return {Hex(0x323c4c), Hex(0x2a3342), Hex(0x434f63), theme::kLight, 0};
        case SkinFace::Over:
            return {Hex(0x3d4a5e), Hex(0x344052), theme::kAccentLight, Hex(0xffffff), 0};
        case SkinFace::Down:
            return {Hex(0x1a3052), Hex(0x1f3a63), theme::kAccent, Hex(0xbfdbfe), 1};
        case SkinFace::Disabled:
            break;
    }
    return {Hex(0x242a33), Hex(0x21262f), Hex(0x2c333e), theme::kFaint, 0};
}

// The button's body is one pixel shorter than its rectangle, which leaves the bottom row for the
// shadow. Down and Disabled draw no shadow and so look flat.
void CaptionButton(cairo_t* cr, const SkinButton& b, SkinFace face) {
    const ButtonColours c = CaptionColours(b.look == ButtonLook::Primary, face);
    const SkinRect& r = b.rect;
    if (face == SkinFace::Main || face == SkinFace::Over) {
        FillRounded(cr, r.x, r.y + 1, r.w, r.h, 5, Hex(0x000000, 0.35));  // soft drop shadow
    }
    FillVertical(cr, r.x, r.y, r.w, r.h - 1, 5, c.top, c.bottom);
    StrokeRounded(cr, r.x, r.y, r.w, r.h - 1, 5, c.border);
    if (face == SkinFace::Down) {  // pressed in: a shade along the top inner edge
        // Black at 35 percent fades to nothing over the top 6 pixels; below that the last,
        // transparent stop carries on, so the rest of the button keeps its colours.
        cairo_pattern_t* shade = cairo_pattern_create_linear(0, r.y, 0, r.y + 6);
        cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0.35);
        cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0);
        // One pixel in from the body on each side, so the outline isn't darkened. The body is r.h
        // - 1 high, hence r.h - 3 here.
        RoundedPath(cr, r.x + 1, r.y + 1, r.w - 2, r.h - 3, 4);
        cairo_set_source(cr, shade);
        cairo_fill(cr);
        cairo_pattern_destroy(shade);
    } else if (face != SkinFace::Disabled) {  // a light line along the top inner edge
        // Starts and ends 5 pixels in, where the rounded corners stop, and runs through the centre
        // of the second pixel row, just under the outline.
        cairo_move_to(cr, r.x + 5, r.y + 1.5);
        cairo_line_to(cr, r.x + r.w - 5, r.y + 1.5);
        SetPaint(cr, Hex(0xffffff, 0.12));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    SkinFont font = UiFont(12, b.look == ButtonLook::Primary, c.text);
    DrawLabel(cr, b.caption, font, 'C', r.x, r.y + c.shift, r.w, r.h - 1);
}

// Draws only the symbol, centred on cx, cy; the caller has already painted any highlight behind
// it.
void TitleIcon(cairo_t* cr, ButtonLook look, double cx, double cy, const Paint& colour) {
    SetPaint(cr, colour);
    cairo_set_line_width(cr, 1.7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (look) {
        case ButtonLook::Close:
            cairo_move_to(cr, cx - 4.5, cy - 4.5);
            cairo_line_to(cr, cx + 4.5, cy + 4.5);
            cairo_move_to(cr, cx + 4.5, cy - 4.5);
            cairo_line_to(cr, cx - 4.5, cy + 4.5);
            cairo_stroke(cr);
            break;
        case ButtonLook::Minimize:
            cairo_move_to(cr, cx - 5, cy + 0.5);
            cairo_line_to(cr, cx + 5, cy + 0.5);
            cairo_stroke(cr);
            break;
        // In practice the About look, the only other one that PaintButton sends to TitleButton. A
        // new title-bar look would also get the circled question mark until it has a case of its
        // own.
        default: {
            cairo_arc(cr, cx, cy, 7, 0, 2 * kPi);
            cairo_set_line_width(cr, 1.4);
            cairo_stroke(cr);
            SkinFont font = UiFont(11, true, colour);
            // The 14 x 14 box has the ring's diameter and centre, so centring the text in it puts
            // the question mark in the middle of the ring.
            DrawLabel(cr, "?", font, 'C', cx - 7, cy - 7, 14, 14);
            break;
        }
    }
}

// At rest and when disabled only the symbol is drawn and the title bar shows through. The close
// button lights up red, the others grey when hovered and nearly black when pressed.
void TitleButton(cairo_t* cr, const SkinButton& b, SkinFace face) {
    const SkinRect& r = b.rect;
    const bool close = b.look == ButtonLook::Close;
    Paint icon = Hex(0xa3aebe);
    double shift = 0;
    switch (face) {
        case SkinFace::Main:
            break;
        case SkinFace::Over:
            FillRounded(cr, r.x, r.y, r.w, r.h, 6, close ? theme::kClose : Hex(0x323d4f));
            icon = Hex(0xffffff);
            break;
        case SkinFace::Down:
            FillRounded(cr, r.x, r.y, r.w, r.h, 6, close ? theme::kCloseDown : Hex(0x0d1117));
            icon = close ? Hex(0xffd9da) : theme::kAccentLight;
            shift = 1;
            break;
        case SkinFace::Disabled:
            icon = Hex(0x485163);
            break;
    }
    // Dividing by 2.0 keeps the half pixel: a button 25 wide has its centre at 12.5.
    TitleIcon(cr, b.look, r.x + r.w / 2.0, r.y + r.h / 2.0 + shift, icon);
}

void ToggleButton(cairo_t* cr, const SkinButton& b, SkinFace face) {
    const SkinRect& r = b.rect;
    const double box = 14;
    const double bx = r.x + 3;
    // Centres the 14-pixel box: 3 pixels from the top in a button 20 high, 4 in one 22 high.
    const double by = r.y + (r.h - box) / 2;
    Paint text = Hex(0xcfd6e0);
    switch (face) {
        case SkinFace::Main:
            FillRounded(cr, bx, by, box, box, 3, theme::kField);
            StrokeRounded(cr, bx, by, box, box, 3, Hex(0x667389));
            break;
        case SkinFace::Over:
            // A faint white tint over the whole button, not just the box, shows that the caption
            // can be clicked too. It goes first so that the box lies on top.
            FillRounded(cr, r.x, r.y, r.w, r.h, 5, Hex(0xffffff, 0.07));
            FillRounded(cr, bx, by, box, box, 3, theme::kField);
            StrokeRounded(cr, bx, by, box, box, 3, theme::kAccentLight);
            text = Hex(0xffffff);
            break;
        case SkinFace::Down:  // checked
            FillRounded(cr, bx, by, box, box, 3, theme::kAccent);
            StrokeRounded(cr, bx, by, box, box, 3, theme::kAccentLight);
            // The tick is drawn after the box and its outline, with offsets chosen for a box of
            // 14; they don't follow the box's size.
            SetPaint(cr, Hex(0xffffff));
            cairo_set_line_width(cr, 2);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_move_to(cr, bx + 3.5, by + 7.5);
            cairo_line_to(cr, bx + 6, by + 10);
            cairo_line_to(cr, bx + 10.5, by + 4.5);
            cairo_stroke(cr);
            text = Hex(0xffffff);
            break;
        case SkinFace::Disabled:
            FillRounded(cr, bx, by, box, box, 3, theme::kFieldOff);
            StrokeRounded(cr, bx, by, box, box, 3, Hex(0x363e4b));
            text = theme::kFaint;
            break;
    }
    // The caption starts 3 + 14 + 7 = 24 pixels into the button, and the width loses the same 24,
    // so the text area ends exactly at the button's right edge.
    DrawLabel(cr, b.caption, UiFont(12, false, text), 'L', bx + box + 7, r.y, r.w - box - 10, r.h);
}

}  // namespace

// Paints the complete picture for one face, later layers over earlier ones. The labels in
// design_.texts aren't drawn, since their text is put over the picture at run time.
void SkinPainter::PaintWindow(cairo_t* cr, SkinFace face) const {
    // PaintBackdrop sets a clip that has to hold for all the layers, so it is saved here and
    // lifted by the restore after the buttons.
    cairo_save(cr);
    PaintBackdrop(cr);
    for (const SkinPanel& panel : design_.panels) {
        PaintPanel(cr, panel);
    }
    for (const SkinCaption& caption : design_.captions) {
        DrawLabel(cr, caption.text, caption.font, caption.align, caption.rect.x, caption.rect.y,
                  caption.rect.w, caption.rect.h);
    }
    // Lists go before the scroll bars: a list's panel also covers the area of its bar and would
    // hide a track painted earlier.
    for (const SkinList& list : design_.lists) {
        PaintList(cr, list);
    }
    for (const SkinEdit& edit : design_.edits) {
        PaintEdit(cr, edit, face);
    }
    for (const SkinProgress& bar : design_.progressBars) {
        PaintProgress(cr, bar, face);
    }
    for (const SkinTrack& slider : design_.sliders) {
        PaintSliderTrack(cr, slider);
    }
    for (const SkinTrack& scroller : design_.scrollers) {
        PaintScrollerTrack(cr, scroller);
    }
    for (const SkinButton& button : design_.buttons) {
        PaintButton(cr, button, face);
    }
    cairo_restore(cr);
    // The outline goes last so that nothing covers it.
    StrokeRounded(cr, 0, 0, design_.width, design_.height, design_.cornerRadius, theme::kBorder);
}

// Opens the painter's text drawing to other code, so labels drawn there get the same smoothing,
// centring and rounding as the captions in the window.
void SkinPainter::PaintLabel(cairo_t* cr, const std::string& text, const SkinFont& font,
                             SkinAlign align, const SkinRect& rect) {
    DrawLabel(cr, text, font, align, rect.x, rect.y, rect.w, rect.h);
}

// Black where the window is, white outside. It uses the same size and corner radius as the
// backdrop's clip and the outline, and the three must stay equal for the border to follow the
// window's edge.
void SkinPainter::PaintMask(cairo_t* cr) const {
    cairo_save(cr);
    // Without smoothing, each pixel comes out either pure black or pure white, with no greys along
    // the corners.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    RoundedPath(cr, 0, 0, design_.width, design_.height, design_.cornerRadius);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Expects a surface of the thumb's size with its origin at 0, 0. It first paints the piece of
// window behind the thumb, then the thumb over it, so the corners show the track and need no
// transparency.
void SkinPainter::PaintThumb(cairo_t* cr, const SkinTrack& track, bool isScroller,
                             bool pressed) const {
    // The track is the same all along its length, so a piece from its middle gives the
    // background the thumb moves over.
    const double alongX = track.horizontal ? (track.rect.w - track.thumbW) / 2 : 0;
    // A whole number, because both sides are integers: for the full skin's bar (160 - 36) / 2 =
    // 62. A fraction would blur the shifted background.
    const double alongY = track.horizontal ? 0 : (track.rect.h - track.thumbH) / 2;
    cairo_save(cr);
    // Moves the chosen piece of the window to the origin: with the bar at 608, 108 the window's
    // point 608, 170 lands on 0, 0. The surface's own edges cut off the rest.
    cairo_translate(cr, -track.rect.x - alongX, -track.rect.y - alongY);
    PaintWindow(cr, SkinFace::Main);
    cairo_restore(cr);

    const double w = track.thumbW;
    const double h = track.thumbH;
    if (isScroller) {
        const bool vertical = !track.horizontal;
        const double inset = 2;
        // The inset applies only across the track. A vertical thumb of 12 x 36 is drawn 8 wide and
        // the full 36 high, so some track stays visible on both sides.
        const double x = vertical ? inset : 0;
        const double y = vertical ? 0 : inset;
        const double tw = vertical ? w - 2 * inset : w;
        const double th = vertical ? h : h - 2 * inset;
        // Half the shorter side as radius makes the ends half circles: 4 for a thumb drawn 8 wide.
        FillVertical(cr, x, y, tw, th, std::min(tw, th) / 2,
                     pressed ? theme::kAccentLight : Hex(0xb4c2d4),
                     pressed ? theme::kAccent : Hex(0x95a5ba));
        return;
    }
    // The 1.5 leaves room for the outline, which reaches 1 pixel past the circle, and for the
    // shadow, which lies 1 pixel lower. In a 20 x 20 thumb the radius is 8.5 and both end at 9.5,
    // inside the 10 available.
    const double radius = std::min(w, h) / 2 - 1.5;
    const double cx = w / 2;
    const double cy = h / 2;
    cairo_arc(cr, cx, cy + 1, radius, 0, 2 * kPi);
    SetPaint(cr, Hex(0x000000, 0.35));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
    SetPaint(cr, pressed ? theme::kAccent : Hex(0xf1f4f8));
    // Keeps the circle's path so that the stroke below can outline the same shape.
    cairo_fill_preserve(cr);
    SetPaint(cr, pressed ? theme::kAccentLight : theme::kAccent);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, 2.5, 0, 2 * kPi);
    SetPaint(cr, pressed ? Hex(0xffffff) : theme::kAccent);
    cairo_fill(cr);
}

void SkinPainter::PaintBackdrop(cairo_t* cr) const {
    // Covers the corners outside the rounded shape too, so the picture has no unpainted pixels
    // there; their colour is that of the gradient's lower end.
    SetPaint(cr, theme::kBackBottom);
    cairo_paint(cr);
    RoundedPath(cr, 0, 0, design_.width, design_.height, design_.cornerRadius);
    // The clip stays in force after this method returns, so call it only between a save and a
    // restore, as PaintWindow does. It also rounds the corners of the gradient and of the panels
    // painted later, which are plain rectangles.
    cairo_clip(cr);
    FillVertical(cr, 0, 0, design_.width, design_.height, 0, theme::kBackTop, theme::kBackBottom);
}

void SkinPainter::PaintPanel(cairo_t* cr, const SkinPanel& panel) const {
    const SkinRect& r = panel.rect;
    switch (panel.look) {
        case PanelLook::TitleBar:
            SetPaint(cr, theme::kBand);
            cairo_rectangle(cr, r.x, r.y, r.w, r.h);
            cairo_fill(cr);
            SetPaint(cr, theme::kSeparator);
            // The separator is the bar's last row, towards the window's content; the footer has
            // its own on the first row for the same reason.
            cairo_rectangle(cr, r.x, r.y + r.h - 1, r.w, 1);
            cairo_fill(cr);
            // The mark is centred 22 pixels in and so ends at 32; a title has to start to the
            // right of that.
            ApplicationMark(cr, r.x + 22, r.y + r.h / 2.0);
            break;
        case PanelLook::Footer:
            SetPaint(cr, theme::kBand);
            cairo_rectangle(cr, r.x, r.y, r.w, r.h);
            cairo_fill(cr);
            SetPaint(cr, theme::kSeparator);
            cairo_rectangle(cr, r.x, r.y, r.w, 1);
            cairo_fill(cr);
            break;
        case PanelLook::InfoStrip:
            // Both paints are partly transparent, so the strip tints the backdrop and keeps its
            // gradient.
            FillRounded(cr, r.x, r.y, r.w, r.h, 6, Hex(0x3b82f6, 0.10));
            StrokeRounded(cr, r.x, r.y, r.w, r.h, 6, Hex(0x60a5fa, 0.28));
            InfoMark(cr, r.x + 13, r.y + r.h / 2.0);
            break;
    }
}

void SkinPainter::PaintList(cairo_t* cr, const SkinList& list) const {
    // One panel behind the list and its scroll bar, reaching a few pixels round both.
    SkinRect area = list.rect;
    for (const SkinTrack& s : design_.scrollers) {
        // Without a scroll bar of that name the panel simply encloses the list alone.
        if (s.name == list.scroller) {
            // The far edges are worked out first, while area still has its old position and size.
            // A list at 20, 108 of 584 x 160 and a bar at 608 of width 12 give right = 620, so the
            // area becomes 600 wide.
            const int right = std::max(area.x + area.w, s.rect.x + s.rect.w);
            const int bottom = std::max(area.y + area.h, s.rect.y + s.rect.h);
            area.x = std::min(area.x, s.rect.x);
            area.y = std::min(area.y, s.rect.y);
            area.w = right - area.x;
            area.h = bottom - area.y;
        }
    }
    const int pad = 4;
    // With the padding, that area is drawn from 16, 104 at 608 x 168.
    FillVertical(cr, area.x - pad, area.y - pad, area.w + 2 * pad, area.h + 2 * pad, 7,
                 theme::kListTop, theme::kListBottom);
    StrokeRounded(cr, area.x - pad, area.y - pad, area.w + 2 * pad, area.h + 2 * pad, 7,
                  Hex(0x7891ad));

    // The column headings, placed as the list places each column's text: from 2 pixels
    // right of the column's left edge to its right edge.
    const SkinFont font = UiFont(11, true, theme::kMuted);
    int left = list.rect.x;
    for (const SkinColumn& column : list.columns) {
        // The headings lie above the panel: for a list at y = 108 they take 84 to 100, 4 pixels
        // clear of the panel's top at 104. A skin must keep that space free.
        DrawLabel(cr, column.heading, font, column.align, left + 2, area.y - pad - 20,
                  column.width - 2, 16);
        // Moves on by the full column width, not the narrowed one used for the text, so the
        // headings stay in step with the columns.
        left += column.width;
    }
}

// Draws the empty field only, never its text. Main, Over and Down look the same.
void SkinPainter::PaintEdit(cairo_t* cr, const SkinEdit& edit, SkinFace face) const {
    const SkinRect& r = edit.rect;
    const bool off = face == SkinFace::Disabled;
    FillRounded(cr, r.x, r.y, r.w, r.h, 4, off ? theme::kFieldOff : theme::kField);
    StrokeRounded(cr, r.x, r.y, r.w, r.h, 4, off ? theme::kFieldOffBorder : theme::kFieldBorder);
}

// The Down face holds the bar completely filled and the others hold it empty, so the two states
// can be taken from two pictures with the same rectangle.
void SkinPainter::PaintProgress(cairo_t* cr, const SkinProgress& bar, SkinFace face) const {
    const SkinRect& r = bar.rect;
    const double radius = r.h / 2.0;
    if (face != SkinFace::Down) {
        FillRounded(cr, r.x, r.y, r.w, r.h, radius, theme::kField);
        StrokeRounded(cr, r.x, r.y, r.w, r.h, radius, theme::kFieldBorder);
        return;
    }
    // Runs across the bar's full length, so the colour at a given place doesn't depend on how much
    // of the bar is shown.
    cairo_pattern_t* fill = cairo_pattern_create_linear(r.x, 0, r.x + r.w, 0);
    cairo_pattern_add_color_stop_rgb(fill, 0, theme::kAccentDark.r, theme::kAccentDark.g,
                                     theme::kAccentDark.b);
    cairo_pattern_add_color_stop_rgb(fill, 1, 0.25, 0.80, 0.95);
    RoundedPath(cr, r.x, r.y, r.w, r.h, radius);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    // A pale gloss on the upper half. A bar 15 high gets it from 1.5 down to 7.5, and RoundedPath
    // cuts its radius from 3.75 to 3.
    FillRounded(cr, r.x + 2, r.y + 1.5, r.w - 4, r.h / 2.0 - 1.5, radius / 2, Hex(0xffffff, 0.22));
    StrokeRounded(cr, r.x, r.y, r.w, r.h, radius, Hex(0x93c5fd, 0.6));
}

// A groove 4 pixels thick, centred across the track and one pixel short of each end; in a track 20
// high it takes rows 8 to 11.
void SkinPainter::PaintSliderTrack(cairo_t* cr, const SkinTrack& track) const {
    const SkinRect& r = track.rect;
    if (track.horizontal) {
        const double y = r.y + r.h / 2.0 - 2;
        FillRounded(cr, r.x + 1, y, r.w - 2, 4, 2, theme::kField);
        FillRounded(cr, r.x + 1, y, r.w - 2, 1, 0, Hex(0x000000, 0.4));
    } else {
        const double x = r.x + r.w / 2.0 - 2;
        FillRounded(cr, x, r.y + 1, 4, r.h - 2, 2, theme::kField);
    }
}

// Square ends and an unbroken centre line make every piece of the track look alike, which
// PaintThumb relies on when it takes its background from the middle.
void SkinPainter::PaintScrollerTrack(cairo_t* cr, const SkinTrack& track) const {
    const SkinRect& r = track.rect;
    FillRounded(cr, r.x, r.y, r.w, r.h, 0, theme::kChannel);
    if (track.horizontal) {
        FillRounded(cr, r.x, r.y + r.h / 2.0 - 1, r.w, 2, 0, Hex(0x000000, 0.25));
    } else {
        // Two pixels wide and centred: in a bar 12 wide it covers the pixels 5 and 6 from its left
        // edge.
        FillRounded(cr, r.x + r.w / 2.0 - 1, r.y, 2, r.h, 0, Hex(0x000000, 0.25));
    }
}

// Chooses the drawing by look. There is no default case, so a compiler that checks enum switches
// can point here when a look is added; without a case of its own such a button would not be drawn.
void SkinPainter::PaintButton(cairo_t* cr, const SkinButton& button, SkinFace face) const {
    switch (button.look) {
        case ButtonLook::Close:
        case ButtonLook::Minimize:
        case ButtonLook::About:
            TitleButton(cr, button, face);
            break;
        case ButtonLook::Primary:
        case ButtonLook::Secondary:
            CaptionButton(cr, button, face);
            break;
        case ButtonLook::Toggle:
            ToggleButton(cr, button, face);
            break;
    }
}
