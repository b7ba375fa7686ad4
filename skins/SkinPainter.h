// SPDX-License-Identifier: MIT
#pragma once

#include <cairo.h>

#include "SkinDesign.h"

// Which of the whole-window images is drawn. Each shows the same window with every button
// in one state; the pressed image also holds the full progress bars and the checked toggles,
// the disabled image the greyed edit fields.
enum class SkinFace { Main, Over, Down, Disabled };

// Draws a design with Cairo and Pango: the whole-window images, the mask and the thumbs.
class SkinPainter {
public:
    explicit SkinPainter(const SkinDesign& design) : design_(design) {}

    // The whole window, design.width x design.height, onto `cr` at its origin.
    void PaintWindow(cairo_t* cr, SkinFace face) const;

    // Black window shape on white: white pixels lie outside the window.
    void PaintMask(cairo_t* cr) const;

    // A thumb picture of thumbW x thumbH: the track under it, as the main image shows it,
    // with the thumb on top.
    void PaintThumb(cairo_t* cr, const SkinTrack& track, bool isScroller, bool pressed) const;

    // One line of text in the font's colour, aligned in the rectangle and centred on its
    // middle, as the captions in the images are printed.
    static void PaintLabel(cairo_t* cr, const std::string& text, const SkinFont& font,
                           SkinAlign align, const SkinRect& rect);

private:
    void PaintBackdrop(cairo_t* cr) const;
    void PaintPanel(cairo_t* cr, const SkinPanel& panel) const;
    void PaintList(cairo_t* cr, const SkinList& list) const;
    void PaintEdit(cairo_t* cr, const SkinEdit& edit, SkinFace face) const;
    void PaintProgress(cairo_t* cr, const SkinProgress& bar, SkinFace face) const;
    void PaintSliderTrack(cairo_t* cr, const SkinTrack& track) const;
    void PaintScrollerTrack(cairo_t* cr, const SkinTrack& track) const;
    void PaintButton(cairo_t* cr, const SkinButton& button, SkinFace face) const;

    const SkinDesign& design_;
};
