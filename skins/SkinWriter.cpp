// SPDX-License-Identifier: MIT
#include "SkinWriter.h"

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>

#include "BmpWriter.h"
#include "SkinPainter.h"

namespace {

using PixelSink = std::function<void(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b)>;

// Hands every pixel of an opaque image surface to `sink`, top row first.
void ForEachPixel(cairo_surface_t* surface, const PixelSink& sink) {
    // Drawing may still be pending; Cairo requires a flush before the pixel memory is read
    // directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    for (int y = 0; y < height; ++y) {
        // Rows start `stride` bytes apart, which need not equal the width times the pixel size.
        // Each pixel is a 32-bit value in native byte order, so shifts give the channels on any
        // machine: 0x00336699 yields r 0x33, g 0x66, b 0x99.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t v = row[x];
            sink(x, y, (v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
        }
    }
}

// Cairo keeps 4 bytes per pixel, while a pixbuf without alpha packs 3, so the picture is copied
// channel by channel before it is encoded.
bool SaveJpeg(cairo_surface_t* surface, const std::string& path, std::string& error) {
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height);
    if (pixbuf == nullptr) {
        error = "out of memory for " + path;
        return false;
    }
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    // Pixbuf rows may be padded as well: 5 pixels fill 15 bytes, but the next row can start at 16.
    // Offsets must therefore use the row stride.
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    ForEachPixel(surface, [&](int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        guchar* at = pixels + y * stride + x * 3;
        at[0] = r;
        at[1] = g;
        at[2] = b;
    });
    // GLib expects the error pointer to be null before the call.
    GError* failure = nullptr;
    const bool saved =
        gdk_pixbuf_save(pixbuf, path.c_str(), "jpeg", &failure, "quality", "95", nullptr);
    g_object_unref(pixbuf);
    if (!saved) {
        error = "cannot write " + path + ": " + (failure ? failure->message : "unknown error");
        // Frees the error only after its message has been copied into `error`.
        g_clear_error(&failure);
    }
    return saved;
}

bool SaveBmp(cairo_surface_t* surface, const std::string& path, std::string& error) {
    BmpWriter bmp(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    ForEachPixel(surface, [&](int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        bmp.SetPixel(x, y, r, g, b);
    });
    return bmp.Save(path, error);
}

using Drawing = std::function<void(cairo_t*)>;
using Saver = bool (*)(cairo_surface_t*, const std::string&, std::string&);

// Draws a picture of the given size on an opaque surface and saves it.
bool Render(int width, int height, const Drawing& draw, Saver save, const std::string& path,
            std::string& error) {
    // On failure Cairo returns a surface in an error state rather than null, so the calls up to
    // the status check need no test of their own.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    draw(cr);
    cairo_destroy(cr);
    bool ok = false;
    // A surface in an error state has no pixel data to read, so the saver runs only when the
    // status is good.
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        ok = save(surface, path, error);
    } else {
        error = "cannot draw " + path;
    }
    cairo_surface_destroy(surface);
    return ok;
}

bool WriteText(const std::string& path, const std::string& text, std::string& error) {
    // Binary mode keeps the line ends exactly as they are in `text`.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Closing flushes the buffer, so a full disk may show up only here; the stream is tested
    // afterwards for that reason.
    file.close();
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

// Saves the normal thumb first, then the pressed one, and stops at the first failure.
bool WriteThumbs(const SkinPainter& painter, const SkinTrack& track, bool isScroller,
                 const std::string& dir, std::string& error) {
    for (bool pressed : {false, true}) {
        const std::string& name = pressed ? track.pressedThumbFile : track.thumbFile;
        // Capturing by reference works because Render calls the drawing before it returns.
        const Drawing draw = [&](cairo_t* cr) {
            painter.PaintThumb(cr, track, isScroller, pressed);
        };
        if (!Render(track.thumbW, track.thumbH, draw, SaveBmp, dir + "/" + name, error)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool SkinWriter::Write(const SkinDesign& design, const std::string& outDir, std::string& error) {
    const std::string dir = outDir + "/" + design.folder;
    std::error_code failure;
    // With an error code this reports failure instead of throwing, and a directory that already
    // exists is no error.
    std::filesystem::create_directories(dir, failure);
    if (failure) {
        error = "cannot create " + dir + ": " + failure.message();
        return false;
    }

    // The painter keeps a reference to the design, which must outlive it.
    const SkinPainter painter(design);
    const struct {
        SkinFace face;
        const char* file;
    } images[] = {{SkinFace::Main, skinfiles::kMain},
                  {SkinFace::Over, skinfiles::kOver},
                  {SkinFace::Down, skinfiles::kDown},
                  {SkinFace::Disabled, skinfiles::kDisabled}};
    // The first failure ends the run; pictures saved before it stay on disk.
    for (const auto& image : images) {
        const Drawing draw = [&](cairo_t* cr) { painter.PaintWindow(cr, image.face); };
        if (!Render(design.width, design.height, draw, SaveJpeg, dir + "/" + image.file, error)) {
            return false;
        }
    }
    const Drawing mask = [&](cairo_t* cr) { painter.PaintMask(cr); };
    // The mask goes out as BMP because lossy JPEG would leave greys along the edge between black
    // and white.
    if (!Render(design.width, design.height, mask, SaveBmp, dir + "/" + skinfiles::kMask, error)) {
        return false;
    }
    // The flag tells PaintThumb which kind of track to draw beneath the thumb: false for sliders,
    // true for scrollers.
    for (const SkinTrack& slider : design.sliders) {
        if (!WriteThumbs(painter, slider, false, dir, error)) {
            return false;
        }
    }
    for (const SkinTrack& scroller : design.scrollers) {
        if (!WriteThumbs(painter, scroller, true, dir, error)) {
            return false;
        }
    }
    // The skin file comes last, so it is written only after all the pictures have been saved.
    return WriteText(dir + "/" + skinfiles::kIni, design.IniText(), error);
}
