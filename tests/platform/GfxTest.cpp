// SPDX-License-Identifier: MIT
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageDecoder.h"
#include "platform/gfx/Region.h"
#include "platform/gfx/TextLayout.h"

namespace {

using gfx::Bitmap;
using gfx::Rect;

constexpr uint32_t kOpaqueRed = 0xffff0000;

// A 3 x 2 picture: red, green, blue on top; white, black, grey below; encoded by GdkPixbuf.
std::vector<uint8_t> Encode(const char* format) {
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 3, 2);
    const guint8 colours[2][3][3] = {{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}},
                                     {{255, 255, 255}, {0, 0, 0}, {128, 128, 128}}};
    for (int y = 0; y < 2; ++y) {
        guchar* row = gdk_pixbuf_get_pixels(pixbuf) + y * gdk_pixbuf_get_rowstride(pixbuf);
        for (int x = 0; x < 3; ++x) {
            std::copy(colours[y][x], colours[y][x] + 3, row + x * 3);
        }
    }
    gchar* buffer = nullptr;
    gsize size = 0;
    EXPECT_TRUE(gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, format, nullptr, nullptr));
    std::vector<uint8_t> bytes(buffer, buffer + size);
    g_free(buffer);
    g_object_unref(pixbuf);
    return bytes;
}

// A 1 x 1 GIF whose only pixel is colour 0 of a red-and-blue palette.
std::vector<uint8_t> RedGif() {
    const char bytes[] =
        "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\xff"
        ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;";
    return std::vector<uint8_t>(bytes, bytes + sizeof bytes - 1);
}

bool Near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift = 0; shift < 32; shift += 8) {
        int ca = (a >> shift) & 0xff;
        int cb = (b >> shift) & 0xff;
        if (std::abs(ca - cb) > tolerance) {
            return false;
        }
    }
    return true;
}

TEST(ImageDecoderTest, DecodesEachFormatAtFullSize) {
    struct Case {
        const char* format;
        int tolerance;  // JPEG is lossy and shares colour between neighbours
    } cases[] = {{"png", 0}, {"bmp", 0}, {"jpeg", 255}};
    for (const Case& t : cases) {
        std::vector<uint8_t> bytes = Encode(t.format);
        Bitmap image;
        std::string error;
        ASSERT_TRUE(gfx::ImageDecoder::Decode(bytes.data(), bytes.size(), image, error))
            << t.format << ": " << error;
        ASSERT_EQ(image.Width(), 3);
        ASSERT_EQ(image.Height(), 2);
        EXPECT_TRUE(Near(image.Pixel(0, 0), kOpaqueRed, t.tolerance)) << t.format;
        EXPECT_TRUE(Near(image.Pixel(1, 1), 0xff000000, t.tolerance)) << t.format;
        EXPECT_TRUE(Near(image.Pixel(0, 1), 0xffffffff, t.tolerance)) << t.format;
        EXPECT_LT(image.Pixel(1, 1) & 0xff, image.Pixel(0, 1) & 0xff) << t.format;
        EXPECT_EQ(image.Pixel(2, 1) >> 24, 0xffu) << t.format << " is opaque";
    }
    std::vector<uint8_t> gif = RedGif();
    Bitmap image;
    std::string error;
    ASSERT_TRUE(gfx::ImageDecoder::Decode(gif.data(), gif.size(), image, error)) << error;
    EXPECT_EQ(image.Pixel(0, 0), kOpaqueRed);
}

// A picture with an alpha channel comes out premultiplied, as Cairo keeps it; one without
// comes out opaque (the test above).
TEST(ImageDecoderTest, PictureWithAlphaIsPremultiplied) {
    const struct {
        guint8 rgba[4];
        uint32_t decoded;
    } cases[] = {{{255, 0, 0, 128}, 0x80800000u},
                 {{0, 0, 255, 0}, 0x00000000u},
                 {{0, 255, 0, 255}, 0xff00ff00u},
                 {{200, 100, 50, 51}, 0x3328140au}};
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, std::size(cases), 1);
    for (std::size_t x = 0; x < std::size(cases); ++x) {
        std::copy(cases[x].rgba, cases[x].rgba + 4, gdk_pixbuf_get_pixels(pixbuf) + x * 4);
    }
    gchar* buffer = nullptr;
    gsize size = 0;
    ASSERT_TRUE(gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, "png", nullptr, nullptr));
    g_object_unref(pixbuf);
    std::vector<uint8_t> bytes(buffer, buffer + size);
    g_free(buffer);
    Bitmap image;
    std::string error;
    ASSERT_TRUE(gfx::ImageDecoder::Decode(bytes.data(), bytes.size(), image, error)) << error;
    for (std::size_t x = 0; x < std::size(cases); ++x) {
        EXPECT_EQ(image.Pixel(static_cast<int>(x), 0), cases[x].decoded) << "pixel " << x;
    }
}

TEST(ImageDecoderTest, BrokenInputIsAnErrorAndLeavesTheBitmapAlone) {
    std::vector<std::vector<uint8_t>> broken = {
        {},
        {'B'},
        {'I', 'I', '*', 0, 8, 0, 0, 0},  // TIFF: not one of ours
        {'<', 's', 'v', 'g', '>'},
        std::vector<uint8_t>(100, 0xff),
    };
    for (const char* format : {"png", "bmp", "jpeg"}) {
        std::vector<uint8_t> bytes = Encode(format);
        for (size_t cut : {size_t{2}, size_t{10}, bytes.size() / 2}) {
            broken.emplace_back(bytes.begin(), bytes.begin() + cut);
        }
        std::vector<uint8_t> garbage = bytes;
        std::fill(garbage.begin() + 8, garbage.end(), 0x5a);
        broken.push_back(garbage);
    }
    std::vector<uint8_t> gif = RedGif();
    broken.emplace_back(gif.begin(), gif.begin() + 12);
    // Headers that claim 60000 x 60000 pixels: refused before the pixels are allocated.
    std::vector<uint8_t> hugeBmp = Encode("bmp");
    for (int offset : {18, 22}) {
        hugeBmp[offset] = 0x60;
        hugeBmp[offset + 1] = 0xea;
    }
    broken.push_back(hugeBmp);
    std::vector<uint8_t> hugeGif = gif;
    for (int offset : {6, 8}) {
        hugeGif[offset] = 0x60;
        hugeGif[offset + 1] = 0xea;
    }
    broken.push_back(hugeGif);
    for (size_t i = 0; i < broken.size(); ++i) {
        Bitmap image(1, 1);
        std::string error;
        EXPECT_FALSE(gfx::ImageDecoder::Decode(broken[i].data(), broken[i].size(), image, error))
            << "case " << i;
        EXPECT_FALSE(error.empty()) << "case " << i;
        EXPECT_EQ(image.Width(), 1) << "case " << i;
    }
}

TEST(RegionTest, SetOperations) {
    gfx::Region region(Rect{0, 0, 10, 1});
    region.Add(Rect{12, 0, 20, 1});
    EXPECT_EQ(region.Rects(), (std::vector<Rect>{{0, 0, 10, 1}, {12, 0, 20, 1}}));
    EXPECT_TRUE(region.Contains({9, 0}));
    EXPECT_FALSE(region.Contains({10, 0}));
    EXPECT_EQ(region.Extents(), (Rect{0, 0, 20, 1}));

    gfx::Region whole(Rect{0, 0, 20, 1});
    gfx::Region gap = whole;
    gap.Subtract(region);
    EXPECT_EQ(gap.Rects(), (std::vector<Rect>{{10, 0, 12, 1}}));
    gap.Add(region);
    EXPECT_EQ(gap, whole);
    gap.Translate(5, 5);
    EXPECT_EQ(gap.Extents(), (Rect{5, 5, 25, 6}));
    gap.Intersect(Rect{0, 0, 6, 6});
    EXPECT_EQ(gap.Rects(), (std::vector<Rect>{{5, 5, 6, 6}}));
    gap.Intersect(Rect{});
    EXPECT_TRUE(gap.IsEmpty());
    EXPECT_TRUE(gfx::Region(Rect{3, 3, 3, 9}).IsEmpty()) << "a rectangle 0 wide adds nothing";
}

TEST(BitmapTest, CutCopiesAndPadsOutsideWithTransparency) {
    Bitmap source(4, 4);
    gfx::Canvas(source).Fill({0, 0, 4, 4}, gfx::Rgb(255, 0, 0));
    Bitmap piece = source.Cut({2, 2, 6, 5});
    EXPECT_EQ(piece.Width(), 4);
    EXPECT_EQ(piece.Height(), 3);
    EXPECT_EQ(piece.Pixel(1, 1), kOpaqueRed);
    EXPECT_EQ(piece.Pixel(2, 1), 0u);
    EXPECT_TRUE(source.Cut({1, 1, 1, 3}).IsEmpty());
    Bitmap copy = source;
    copy.SetPixel(0, 0, 0xff00ff00);
    EXPECT_EQ(source.Pixel(0, 0), kOpaqueRed) << "copies are deep";
}

// A picture with an alpha channel is blended over what is under it: a PNG thumb's
// transparent corners show the track, not black (it used to be copied alpha and all).
TEST(CanvasTest, DrawnBitmapsAreBlendedByTheirAlpha) {
    const struct {
        uint32_t source;  // premultiplied, as Cairo keeps it
        uint32_t shown;
    } cases[] = {{0x00000000u, 0xff0000ffu}, {0x80800000u, 0xff80007fu}, {0xffff0000u, kOpaqueRed}};
    for (const auto& c : cases) {
        Bitmap picture(2, 2);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 2; ++x) {
                picture.SetPixel(x, y, c.source);
            }
        }
        Bitmap target(4, 4);
        gfx::Canvas canvas(target);
        canvas.Fill({0, 0, 4, 4}, gfx::Rgb(0, 0, 255));
        canvas.DrawBitmap(picture, {1, 1});
        EXPECT_EQ(target.Pixel(1, 1), c.shown) << std::hex << c.source;
        EXPECT_EQ(target.Pixel(0, 0), 0xff0000ffu) << "outside the picture";
    }
}

// The focus line inverts every other pixel of the rectangle's edge, from its top-left
// corner on, and leaves the inside and the outside alone.
TEST(CanvasTest, FocusRectInvertsEveryOtherEdgePixel) {
    Bitmap target(8, 7);
    gfx::Canvas canvas(target);
    canvas.Fill({0, 0, 8, 7}, gfx::Rgb(0x20, 0x40, 0x60));
    canvas.DrawFocusRect({1, 1, 7, 6});
    const uint32_t plain = 0xff204060u;
    const uint32_t inverted = 0xffdfbf9fu;
    const char* expected[] = {
        "........", ".x.x.x..", "......x.", ".x......", "......x.", ".x.x.x..", "........",
    };
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(target.Pixel(x, y), expected[y][x] == 'x' ? inverted : plain)
                << x << "," << y;
        }
    }
}

// A skin may give any 32-bit height: sizes are kept to a range Pango draws, never an
// overflow (the lowest height could not be negated, and any large one overflowed Pango's
// units).
TEST(FontTest, ExtremeHeightsAreClampedToASaneSize) {
    const int limit = gfx::Font::kMaxPixels;
    const struct {
        int height;
        int pixels;
    } cases[] = {{INT32_MIN, limit}, {-100000, limit},  {-limit, limit}, {-12, 12}, {0, 11}, {1, 1},
                 {100000, limit},    {INT32_MAX, limit}};
    for (const auto& c : cases) {
        gfx::Font font("DejaVu Sans", c.height, false, false);
        EXPECT_EQ(font.PixelSize(), c.pixels) << c.height;
        EXPECT_GT(font.LineHeight(), 0) << c.height;
        EXPECT_LT(font.LineHeight(), 2 * limit) << c.height;
    }
}

// Ink of text drawn in black on white: the bounding box of the dark pixels.
class TextTest : public ::testing::Test {
protected:
    Rect Ink(const std::string& text, const Rect& rect, const gfx::TextFormat& format) {
        bitmap = Bitmap(200, 100);
        gfx::Canvas canvas(bitmap);
        canvas.Fill(bitmap.Bounds(), gfx::Rgb(255, 255, 255));
        canvas.DrawText(text, rect, font, gfx::Rgb(0, 0, 0), format);
        Rect ink{1000, 1000, -1, -1};
        for (int y = 0; y < bitmap.Height(); ++y) {
            for (int x = 0; x < bitmap.Width(); ++x) {
                if ((bitmap.Pixel(x, y) & 0xff) < 128) {
                    ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                           std::max(ink.bottom, y + 1)};
                }
            }
        }
        return ink;
    }

    gfx::Font font{"Liberation Sans", -14, false, false};
    Bitmap bitmap;
};

TEST_F(TextTest, AlignmentPlacesTheLineInTheRectangle) {
    const Rect rect{20, 10, 180, 60};
    Rect left = Ink("Hello", rect, {gfx::TextAlign::Left, true});
    Rect centre = Ink("Hello", rect, {gfx::TextAlign::Center, true});
    Rect right = Ink("Hello", rect, {gfx::TextAlign::Right, true});
    EXPECT_LE(left.left - rect.left, 3);
    EXPECT_LE(rect.right - right.right, 3);
    EXPECT_LE(std::abs((centre.left + centre.right) / 2 - (rect.left + rect.right) / 2), 2);
    EXPECT_EQ(left.Width(), right.Width());
    EXPECT_LE(std::abs((left.top + left.bottom) / 2 - (rect.top + rect.bottom) / 2), 3)
        << "vertically centred";
    Rect top = Ink("Hello", rect, {gfx::TextAlign::Left, false});
    EXPECT_LE(top.top - rect.top, 5);
}

TEST_F(TextTest, WordWrapBreaksAtWordsAndEverythingIsClipped) {
    const std::string text = "one two three four five six seven";
    const std::string word = "onetwothreefourfivesixseven";
    const Rect narrow{10, 10, 90, 95};
    Rect wrapped = Ink(text, narrow, {gfx::TextAlign::Left, false, true});
    EXPECT_LE(wrapped.right, narrow.right);
    EXPECT_GT(wrapped.Height(), 2 * font.LineHeight()) << "several lines";

    Rect oneLine = Ink(word, narrow, {gfx::TextAlign::Left, false, false});
    EXPECT_EQ(oneLine.right, narrow.right) << "an unwrapped line is cut at the edge";
    EXPECT_LT(oneLine.Height(), font.LineHeight());

    const Rect low{10, 10, 90, 10 + font.LineHeight()};
    Rect firstLineOnly = Ink(text, low, {gfx::TextAlign::Left, false, true});
    EXPECT_GE(firstLineOnly.top, low.top);
    EXPECT_LE(firstLineOnly.bottom, low.bottom);

    Rect flat = Ink("a\nb", Rect{10, 10, 190, 90}, {gfx::TextAlign::Left, false, false, true});
    EXPECT_LT(flat.Height(), font.LineHeight()) << "single line shows breaks as spaces";
}

TEST_F(TextTest, InvalidUtf8IsShownAsReplacementCharacters) {
    EXPECT_EQ(gfx::TextLayout::ValidUtf8("a\xff"
                                         "b\xc3"),
              "a\xef\xbf\xbd"
              "b\xef\xbf\xbd");
    const Rect rect{10, 10, 190, 90};
    Ink("a\xff"
        "b",
        rect, {});
    Bitmap invalid = bitmap;
    Ink("a\xef\xbf\xbd"
        "b",
        rect, {});
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            ASSERT_EQ(invalid.Pixel(x, y), bitmap.Pixel(x, y)) << x << "," << y;
        }
    }
    EXPECT_GT(font.TextWidth("WWW"), font.TextWidth("iii"));
    EXPECT_EQ(gfx::Font("Arial", -12, true, true).PixelSize(), 12);
    EXPECT_GT(gfx::Font("Ari\xff", 0, false, false).TextWidth("W"), 0) << "any face name works";
}

}  // namespace
