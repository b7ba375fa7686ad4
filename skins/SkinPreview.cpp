// SPDX-License-Identifier: MIT
#include "SkinPreview.h"

#include <cairo.h>

#include <map>
#include <vector>

#include "SkinPainter.h"

namespace {

// The table is built on the first call and shared by later ones. Its keys are the names of text
// and edit fields in a design.
const std::map<std::string, std::string>& SampleTexts() {
    static const std::map<std::string, std::string> samples = {
        {"TEXT_BYTESDOWNLOADED", "43,712,512 bytes downloaded"},
        {"TEXT_DOWNLOADRATE", "1,184 K bytes/sec"},
        {"TEXT_STATUS", "Downloading manual.pdf"},
        {"TEXT_TOTDOWNLOAD", "96,625,408 bytes to download"},
        {"TEXT_URLCOMMENT", "The user manual as a PDF file"},
        {"EDIT_DESTFOLDER", "/home/alex/Downloads"},
    };
    return samples;
}

// Cells stand in column order, so the index of a cell is also the index of the design's column
// that supplies its width and alignment.
const std::vector<std::vector<std::string>>& SampleRows() {
    static const std::vector<std::vector<std::string>> rows = {
        {"tool-2.4.tar.gz", "52,428,800", "52,428,800", "Completed"},
        {"manual.pdf", "4,194,304", "1,310,720", "Partial"},
        {"samples.zip", "40,002,304", "0", "Not Started"},
        {"licence.txt", "18,432", "0", "Not Started"},
    };
    return rows;
}

// A name without a sample gives back the fallback, so an unknown field is still drawn with
// whatever the caller passes.
std::string SampleFor(const std::string& name, const std::string& fallback) {
    auto it = SampleTexts().find(name);
    return it == SampleTexts().end() ? fallback : it->second;
}

// Copies the rectangle of a whole-window image to the same place of the preview.
void Piece(cairo_t* cr, cairo_surface_t* image, const SkinRect& r) {
    // Clips in Cairo only ever shrink. Without the save and restore, the next piece would be cut
    // to the overlap of both rectangles.
    cairo_save(cr);
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    cairo_clip(cr);
    // The image is placed at the origin of the preview, which has the same size, so the clipped
    // part lands exactly where it was drawn.
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

// The thumb moves over the track length minus its own length, so 0 and 100 percent both keep it
// inside. With a track 200 wide, a thumb 20 wide and 30 percent, x is 180 * 30 / 100 = 54.
void Thumb(cairo_t* cr, const SkinPainter& painter, const SkinTrack& track, bool isScroller,
           int percent) {
    const int x = track.horizontal ? (track.rect.w - track.thumbW) * percent / 100 : 0;
    const int y = track.horizontal ? 0 : (track.rect.h - track.thumbH) * percent / 100;
    cairo_save(cr);
    // PaintThumb draws at the origin, so the origin is moved to the thumb's corner first; the clip
    // below is in these moved coordinates.
    cairo_translate(cr, track.rect.x + x, track.rect.y + y);
    cairo_rectangle(cr, 0, 0, track.thumbW, track.thumbH);
    cairo_clip(cr);
    painter.PaintThumb(cr, track, isScroller, false);
    cairo_restore(cr);
}

void ListRows(cairo_t* cr, const SkinList& list) {
    // Six pixels are added to the font size for spacing: a 12 pixel font gives rows 18 pixels
    // high.
    const int rowHeight = list.font.pixels + 6;
    const int selected = 1;
    int top = list.rect.y;
    for (std::size_t row = 0; row < SampleRows().size(); ++row, top += rowHeight) {
        SkinFont font = list.font;
        if (static_cast<int>(row) == selected) {  // the selected row shows the inverse colour
            // Subtracting from 255 yields an int, which brace initialisation would refuse to
            // narrow without the casts. Black text (0, 0, 0) becomes white.
            font.colour = SkinColour{static_cast<std::uint8_t>(255 - font.colour.r),
                                     static_cast<std::uint8_t>(255 - font.colour.g),
                                     static_cast<std::uint8_t>(255 - font.colour.b)};
        }
        int left = list.rect.x;
        // Stops at the shorter of the two, so a design may have fewer or more columns than the
        // samples have cells.
        for (std::size_t c = 0; c < list.columns.size() && c < SampleRows()[row].size(); ++c) {
            const SkinColumn& column = list.columns[c];
            // The text starts 2 pixels inside the column and its width shrinks by the same 2, so
            // the right edge stays put: a column at 100 of width 80 gives 102 to 180.
            SkinPainter::PaintLabel(cr, SampleRows()[row][c], font, column.align,
                                    {left + 2, top, column.width - 2, rowHeight});
            left += column.width;
        }
    }
}

}  // namespace

bool SkinPreview::Write(const SkinDesign& design, const std::string& path, std::string& error) {
    const SkinPainter painter(design);
    // The caller owns the returned surface. Destroying the context drops only the context's own
    // reference to it.
    auto face = [&](SkinFace which) {
        cairo_surface_t* s =
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, design.width, design.height);
        cairo_t* cr = cairo_create(s);
        painter.PaintWindow(cr, which);
        cairo_destroy(cr);
        return s;
    };
    // The main image doubles as the canvas; the other two are only sources to copy pieces from.
    cairo_surface_t* preview = face(SkinFace::Main);
    cairo_surface_t* over = face(SkinFace::Over);
    cairo_surface_t* down = face(SkinFace::Down);
    cairo_t* cr = cairo_create(preview);

    for (const SkinButton& b : design.buttons) {
        if (b.name == "BUTTON_OVERWRITE") {
            Piece(cr, down, b.rect);
        } else if (b.name == "BUTTON_DOWNLOAD") {
            Piece(cr, over, b.rect);
        }
    }
    for (const SkinProgress& bar : design.progressBars) {
        // The pressed image holds the bar at full length, so copying its left 45 percent shows a
        // partial download: 90 pixels of a bar 200 wide.
        Piece(cr, down, {bar.rect.x, bar.rect.y, bar.rect.w * 45 / 100, bar.rect.h});
    }
    for (const SkinText& text : design.texts) {
        SkinPainter::PaintLabel(cr, SampleFor(text.name, text.text), text.font, text.align,
                                text.rect);
    }
    for (const SkinEdit& edit : design.edits) {
        // Leaves 5 pixels free at the left and right, so the text does not touch the frame of the
        // field.
        const SkinRect inside{edit.rect.x + 5, edit.rect.y, edit.rect.w - 10, edit.rect.h};
        SkinPainter::PaintLabel(cr, SampleFor(edit.name, ""), edit.font, edit.align, inside);
    }
    for (const SkinList& list : design.lists) {
        ListRows(cr, list);
    }
    for (const SkinTrack& slider : design.sliders) {
        // The position in the design is taken as a percentage of the travel.
        Thumb(cr, painter, slider, false, slider.position);
    }
    for (const SkinTrack& scroller : design.scrollers) {
        Thumb(cr, painter, scroller, true, 30);
    }
    cairo_destroy(cr);

    // A surface that could not be created carries an error status, which this call returns too, so
    // such a failure is also reported below.
    const cairo_status_t status = cairo_surface_write_to_png(preview, path.c_str());
    for (cairo_surface_t* s : {preview, over, down}) {
        cairo_surface_destroy(s);
    }
    if (status != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + path + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}
