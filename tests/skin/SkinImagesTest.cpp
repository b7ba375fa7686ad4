// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/gfx/Canvas.h"
#include "skin/PictureFile.h"
#include "skin/PictureHeader.h"
#include "skin/SkinError.h"
#include "skin/SkinFile.h"
#include "skin/SkinImages.h"
#include "support/TempDir.h"
#include "support/TestImages.h"

namespace {

// A picture whose every pixel tells where it lies: 0xFF00XXYY.
gfx::Bitmap Numbered(int width, int height) {
    gfx::Bitmap picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // x goes into bits 8 to 15 and y into bits 0 to 7, so (3, 2) gives 0xff000302. Sides
            // must stay at 256 or less for the pixels to differ. The full alpha keeps even (0, 0)
            // apart from transparent black.
            picture.SetPixel(x, y, 0xff000000u | (x << 8) | y);
        }
    }
    return picture;
}

// The message of the skin::SkinError that `load` raises, or "" when it raises none.
template <typename Load>
std::string SkinErrorOf(Load load) {
    // Just skin::SkinError is caught. Another exception type escapes to googletest and fails the
    // test, so it cannot pass for a load without error.
    try {
        load();
    } catch (const skin::SkinError& error) {
        return error.Message();
    }
    return "";
}

// Each colour channel may be off by up to 8, but alpha must be exactly 0xff. The casts to int let
// a difference go below zero before abs: 36 against 40 is -4, which passes.
bool Near(uint32_t argb, gfx::Colour colour) {
    const int tolerance = 8;  // JPEG changes colours a little
    return std::abs(int((argb >> 16) & 0xff) - gfx::RedOf(colour)) <= tolerance &&
           std::abs(int((argb >> 8) & 0xff) - gfx::GreenOf(colour)) <= tolerance &&
           std::abs(int(argb & 0xff) - gfx::BlueOf(colour)) <= tolerance && (argb >> 24) == 0xff;
}

TEST(BitmapSlot, HoldsTheLastBitmapPutInAtAStableAddress) {
    skin::BitmapSlot slot;
    EXPECT_TRUE(slot.IsEmpty());
    EXPECT_EQ(slot.Get(), nullptr);
    slot.Put(gfx::Bitmap(2, 3));
    // The second Put replaces the first bitmap, so the width below is 4 and not 2.
    slot.Put(gfx::Bitmap(4, 5));
    const gfx::Bitmap* held = slot.Get();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->Width(), 4);
    // Moving the slot hands over the bitmap without relocating it, so a pointer taken earlier with
    // Get stays good. After Release `held` must not be used again.
    skin::BitmapSlot moved(std::move(slot));
    EXPECT_EQ(moved.Get(), held);
    moved.Release();
    EXPECT_TRUE(moved.IsEmpty());
}

// One encoded picture of a single colour, with the size and colour expected after decoding.
struct PictureCase {
    const char* name;
    std::string bytes;
    skin::ImageSize size;
    gfx::Colour colour;  // of every pixel
};

// googletest finds this by argument-dependent lookup, so it has to be in the same namespace as the
// struct. Without it, failure output would show the object's raw bytes instead of the row's name.
void PrintTo(const PictureCase& value, std::ostream* out) {
    *out << value.name;
}

class LoadImageFileTest : public testing::TestWithParam<PictureCase> {
protected:
    TempDir dir_;
};

TEST_P(LoadImageFileTest, FillsTheSlotAndTheSize) {
    const PictureCase& c = GetParam();
    // The file name has no extension, so the format can be recognised from the contents alone.
    TempDir::WriteFile(dir_.File("picture"), c.bytes);
    skin::BitmapSlot slot;
    skin::ImageSize size;
    skin::LoadImageFile(dir_.File("picture"), slot, size);
    EXPECT_EQ(size, c.size);
    ASSERT_NE(slot.Get(), nullptr);
    EXPECT_EQ(slot.Get()->Width(), c.size.Width);
    EXPECT_EQ(slot.Get()->Height(), c.size.Height);
    // The first and the last pixel are enough for a picture of one colour. For 7 x 3 these are (0,
    // 0) and (6, 2), so rows or columns lost at the end would show.
    for (gfx::Point p : {gfx::Point{0, 0}, gfx::Point{c.size.Width - 1, c.size.Height - 1}}) {
        EXPECT_TRUE(Near(slot.Get()->Pixel(p.x, p.y), c.colour))
            << std::hex << slot.Get()->Pixel(p.x, p.y);
    }
}

TEST_P(LoadImageFileTest, PassesTheBuildersCheck) {
    TempDir::WriteFile(dir_.File("picture"), GetParam().bytes);
    // The check makes no bitmap for the caller; an empty message means that it accepts the same
    // bytes as LoadImageFile.
    EXPECT_EQ(SkinErrorOf([&] { skin::CheckPictureFile(dir_.File("picture")); }), "");
}

// The header names the size before anything is decoded.
TEST_P(LoadImageFileTest, TheHeaderNamesTheSize) {
    const std::string& bytes = GetParam().bytes;
    // Read works on bytes in memory, so no file is written here. It returns an optional, which
    // must be tested before the sizes are taken from it.
    std::optional<skin::PictureHeader> header = skin::PictureHeader::Read(
        reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->Width, static_cast<std::uint32_t>(GetParam().size.Width));
    EXPECT_EQ(header->Height, static_cast<std::uint32_t>(GetParam().size.Height));
}

// A 1 x 1 GIF whose one pixel is red.
const char kRedGif[] =
    "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"
    ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;";

// The GIF is built with an explicit length because its bytes include zeros, at which a plain const
// char* conversion would stop; the -1 drops the literal's own terminator. The JPEG row is the one
// that needs the tolerance in Near.
INSTANTIATE_TEST_SUITE_P(
    Formats, LoadImageFileTest,
    testing::Values(
        PictureCase{"Bmp",
                    testimages::Encode(testimages::Solid(7, 3, gfx::Rgb(1, 2, 3)), "bmp"),
                    {7, 3},
                    gfx::Rgb(1, 2, 3)},
        PictureCase{"Jpeg",
                    testimages::Encode(testimages::Solid(16, 9, gfx::Rgb(40, 120, 200)), "jpeg"),
                    {16, 9},
                    gfx::Rgb(40, 120, 200)},
        PictureCase{"Png",
                    testimages::Encode(testimages::Solid(2, 5, gfx::Rgb(255, 255, 255)), "png"),
                    {2, 5},
                    gfx::Rgb(255, 255, 255)},
        PictureCase{"Gif", std::string(kRedGif, sizeof kRedGif - 1), {1, 1}, gfx::Rgb(255, 0, 0)}),
    [](const testing::TestParamInfo<PictureCase>& info) { return info.param.name; });

TEST(LoadImageFile, AMissingFileIsNamedAsTheSkinWritesIt) {
    TempDir dir;
    // A folder where a picture is expected must give the same "not found" message as a name that
    // does not exist.
    std::filesystem::create_directory(dir.File("sub"));
    // Folder works without skin.ini being there and ends in a slash, so a name can be appended
    // directly. "Over.JPG" must come back in the message with its case unchanged.
    std::string folder = skin::SkinFile(dir.File("skin.ini")).Folder();
    for (const std::string name : {"Over.JPG", "sub"}) {
        skin::BitmapSlot slot;
        skin::ImageSize size;
        EXPECT_EQ(SkinErrorOf([&] { skin::LoadImageFile(folder + name, slot, size); }),
                  "File: " + folder + name + " not found!");
        EXPECT_TRUE(slot.IsEmpty());
    }
}

// Bytes that must not load, and a part of the reason that the message has to contain.
struct BrokenCase {
    const char* name;
    std::string bytes;
    const char* reason;  // the decoder's words; empty: any
};

void PrintTo(const BrokenCase& value, std::ostream* out) {
    *out << value.name;
}

class UndecodableImageTest : public testing::TestWithParam<BrokenCase> {};

TEST_P(UndecodableImageTest, RaisesAMessageNamingTheFileAndLeavesTheSlot) {
    TempDir dir;
    std::string path = dir.File("main.jpg");
    TempDir::WriteFile(path, GetParam().bytes);
    skin::BitmapSlot slot;
    // The slot and the size start out filled, so that the test can show a failed load changes
    // neither of them: same bitmap address, same 3 x 4.
    slot.Put(gfx::Bitmap(3, 4));
    const gfx::Bitmap* before = slot.Get();
    skin::ImageSize size{3, 4};
    std::string message = SkinErrorOf([&] { skin::LoadImageFile(path, slot, size); });
    std::string start = "File: " + path + " is not a readable picture (";
    EXPECT_EQ(message.substr(0, start.size()), start) << message;
    EXPECT_EQ(message.substr(message.size() - 2), ")!");
    // find returns 0 for an empty string, so a row with an empty reason accepts whatever the
    // decoder says between the brackets.
    EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
    EXPECT_EQ(slot.Get(), before);
    EXPECT_EQ(size, (skin::ImageSize{3, 4}));
}

// verlo-pack checks the pictures without making bitmaps; it refuses them with the words of
// the stub's load.
TEST_P(UndecodableImageTest, TheBuildersCheckRaisesTheSameMessage) {
    TempDir dir;
    std::string path = dir.File("main.jpg");
    TempDir::WriteFile(path, GetParam().bytes);
    skin::BitmapSlot slot;
    skin::ImageSize size;
    std::string loaded = SkinErrorOf([&] { skin::LoadImageFile(path, slot, size); });
    // Without this check, two calls that both raised nothing would compare equal and pass.
    EXPECT_NE(loaded, "");
    EXPECT_EQ(SkinErrorOf([&] { skin::CheckPictureFile(path); }), loaded);
}

// Half of the file keeps the signature at its start, so the picture is still recognised as a JPEG
// and fails later, while it is decoded. The parameter is a copy, so the caller's bytes stay whole.
std::string Truncated(std::string bytes) {
    bytes.resize(bytes.size() / 2);
    return bytes;
}

// A BMP whose header claims 20000 x 1 pixels: within the skin's memory, but wider than
// the decoder takes. (Its 60000 x 60000 pixels, as this case had, are now refused by the
// header's size before the decoder sees them; see OversizedPictureTest.)
std::string Huge(std::string bmp) {
    // In a BMP the width starts at byte 18 and the height at byte 22, both four bytes with the
    // lowest first: 0x4e20 is 20000, then 1. The length 8 is passed because the text contains zero
    // bytes.
    const char sides[] = "\x20\x4e\x00\x00\x01\x00\x00\x00";
    bmp.replace(18, 8, sides, 8);
    return bmp;
}

// The first two rows carry no known signature and get fixed wording. HugeBmp needs about 80,000
// bytes at four bytes a pixel, far below the skin's memory limit, so the refusal it expects is the
// decoder's.
INSTANTIATE_TEST_SUITE_P(
    Cases, UndecodableImageTest,
    testing::Values(
        BrokenCase{"Empty", "", "not a BMP, JPEG, GIF or PNG picture"},
        BrokenCase{"Text", "image main.jpg", "not a BMP, JPEG, GIF or PNG picture"},
        BrokenCase{"TruncatedJpeg",
                   Truncated(testimages::Encode(testimages::Solid(40, 30, 0x123456), "jpeg")), ""},
        BrokenCase{"BmpHeaderOnly", "BM\x10\x00\x00\x00", ""},
        BrokenCase{"HugeBmp", Huge(testimages::Encode(testimages::Solid(4, 4, 0x123456), "bmp")),
                   "the picture is too large"}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

// Picture headers that name a size past the skin's memory budget, followed by no pixels:
// a 266-KB PNG of 16384 x 4096 used to take 549 MB and more than a minute of decoding
// before the budget refused it. The header's size is refused before the decoder runs.
struct OversizedCase {
    const char* name;
    std::string bytes;
    const char* size;  // as the message names it
};

void PrintTo(const OversizedCase& value, std::ostream* out) {
    *out << value.name;
}

// A list of unsigned char accepts values such as 0xff, which would be a narrowing error for char.
// Building from the two iterators keeps the zero bytes.
std::string Bytes(std::initializer_list<unsigned char> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

class OversizedPictureTest : public testing::TestWithParam<OversizedCase> {};

TEST_P(OversizedPictureTest, IsRefusedByItsHeaderBeforeDecoding) {
    TempDir dir;
    std::string path = dir.File("main.jpg");
    TempDir::WriteFile(path, GetParam().bytes);
    skin::BitmapSlot slot;
    // A size other than the header's shows that the refusal comes before `size` is written.
    skin::ImageSize size{3, 4};
    std::string expected = "File: " + path + " is a picture of " + GetParam().size +
                           " pixels, more than the 128 MiB of memory a skin may take! Make the "
                           "picture smaller.";
    EXPECT_EQ(SkinErrorOf([&] { skin::LoadImageFile(path, slot, size); }), expected);
    EXPECT_TRUE(slot.IsEmpty());
    EXPECT_EQ(size, (skin::ImageSize{3, 4}));
    // The builder's check has to give the same sentence, so both ways of looking at a picture
    // share one limit.
    EXPECT_EQ(SkinErrorOf([&] { skin::CheckPictureFile(path); }), expected);
}

// At four bytes a pixel, 4096 x 8192 takes 134,217,728 bytes, exactly 128 MiB; the row with 8193
// lines is 16,384 bytes over. The Bmp row stores its height as 0xfffff000, which is -4096: a
// negative height marks rows stored from the top down, and the message must show 4096. The Os2Bmp
// row has the 12-byte header, whose sides are 16 bits each.
INSTANTIATE_TEST_SUITE_P(
    Formats, OversizedPictureTest,
    testing::Values(
        OversizedCase{"Png", testimages::PngHeader(16384, 4096) + std::string(64, '\0'),
                      "16384 x 4096"},
        OversizedCase{"PngOneRowPastTheBudget", testimages::PngHeader(4096, 8193), "4096 x 8193"},
        // A JFIF segment, a fill byte and a restart marker before the progressive frame.
        OversizedCase{"Jpeg",
                      Bytes({0xff, 0xd8, 0xff, 0xe0, 0,    4,    'J',  'F',  0xff, 0xff, 0xd0, 0xff,
                             0xc2, 0,    11,   8,    0x40, 0x00, 0x40, 0x00, 1,    1,    0x11, 0}),
                      "16384 x 16384"},
        OversizedCase{
            "Bmp",
            "BM" + std::string(12, '\0') +
                Bytes({40, 0, 0, 0, 0x00, 0x40, 0, 0, 0x00, 0xf0, 0xff, 0xff, 1, 0, 32, 0}),
            "16384 x 4096"},
        OversizedCase{"Os2Bmp",
                      "BM" + std::string(12, '\0') +
                          Bytes({12, 0, 0, 0, 0x00, 0x40, 0x00, 0x40, 1, 0, 24, 0}),
                      "16384 x 16384"},
        OversizedCase{"Gif", "GIF87a" + Bytes({0xff, 0xff, 0xff, 0xff, 0, 0, 0}), "65535 x 65535"}),
    [](const testing::TestParamInfo<OversizedCase>& info) { return info.param.name; });

// At the budget exactly the header passes, and the decoder has its say.
TEST(OversizedPicture, AHeaderAtTheBudgetGoesToTheDecoder) {
    TempDir dir;
    std::string path = dir.File("main.png");
    // No pixels follow the header, so the decoder must fail. Its "not a readable picture" message,
    // instead of the one about memory, shows that the size was accepted.
    TempDir::WriteFile(path, testimages::PngHeader(4096, 8192));
    std::string message = SkinErrorOf([&] { skin::CheckPictureFile(path); });
    // rfind with position 0 can match just at the start, so this tests how the message begins; the
    // decoder's own words after the bracket are left open.
    EXPECT_EQ(message.rfind("File: " + path + " is not a readable picture (", 0), 0u) << message;
}

// Left and top belong to the rectangle, right and bottom do not: 2 to 7 is 5 pixels wide.
struct PieceCase {
    const char* name;
    int left, top, right, bottom;
    int width, height;  // of the piece
};

void PrintTo(const PieceCase& value, std::ostream* out) {
    *out << value.name;
}

class CutPieceTest : public testing::TestWithParam<PieceCase> {};

// The source is 10 x 6; a piece pixel shows the source pixel under it, or transparent
// black where the rectangle reaches outside the source.
TEST_P(CutPieceTest, CopiesThePixelsUnderTheRectangle) {
    const PieceCase& c = GetParam();
    skin::BitmapSlot source;
    source.Put(Numbered(10, 6));
    skin::BitmapSlot target;
    skin::CutPiece(target, source, c.left, c.top, c.right, c.bottom);
    // Even a rectangle without area must fill the slot, with a bitmap of 0 x 0; the loops below
    // then have nothing to compare.
    ASSERT_NE(target.Get(), nullptr);
    const gfx::Bitmap& piece = *target.Get();
    ASSERT_EQ(piece.Width(), c.width);
    ASSERT_EQ(piece.Height(), c.height);
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            // With left -3, x = 0 falls on source column -3 and must be transparent, while x = 3
            // falls on column 0 and must be copied.
            int64_t sx = int64_t{c.left} + x;
            int64_t sy = int64_t{c.top} + y;
            bool inside = sx >= 0 && sx < 10 && sy >= 0 && sy < 6;
            uint32_t expected = inside ? source.Get()->Pixel(int(sx), int(sy)) : 0u;
            ASSERT_EQ(piece.Pixel(x, y), expected) << x << "," << y;
        }
    }
}

// When either side is zero or negative, both sides of the piece become 0: NoWidth has a height of
// 4 and still gives 0 x 0. NoWidthButVeryHigh shows that this is decided before the size limit,
// since its height of 4,294,967,295 raises no error.
INSTANTIATE_TEST_SUITE_P(
    Cases, CutPieceTest,
    testing::Values(PieceCase{"Inside", 2, 1, 7, 4, 5, 3}, PieceCase{"Whole", 0, 0, 10, 6, 10, 6},
                    PieceCase{"OverTheRightAndBottom", 8, 4, 13, 9, 5, 5},
                    PieceCase{"OverTheLeftAndTop", -3, -2, 2, 1, 5, 3},
                    PieceCase{"AllAround", -1, -1, 11, 7, 12, 8},
                    PieceCase{"WhollyOutside", 20, 20, 24, 22, 4, 2},
                    PieceCase{"FarOutside", INT_MAX - 4, INT_MIN, INT_MAX, INT_MIN + 3, 4, 3},
                    PieceCase{"NoSize", 0, 0, 0, 0, 0, 0}, PieceCase{"NoWidth", 3, 1, 3, 5, 0, 0},
                    PieceCase{"NoHeight", 3, 1, 8, 1, 0, 0},
                    PieceCase{"Inverted", 8, 4, 2, 1, 0, 0},
                    PieceCase{"NoWidthButVeryHigh", 3, INT_MIN, 3, INT_MAX, 0, 0}),
    [](const testing::TestParamInfo<PieceCase>& info) { return info.param.name; });

// An empty source is not an error. CutPiece then neither fills an empty target nor replaces the
// bitmap a target already holds.
TEST(CutPiece, AnEmptySourceLeavesTheTargetAlone) {
    skin::BitmapSlot source;
    skin::BitmapSlot target;
    skin::CutPiece(target, source, 0, 0, 5, 5);
    EXPECT_TRUE(target.IsEmpty());
    target.Put(gfx::Bitmap(1, 1));
    const gfx::Bitmap* before = target.Get();
    skin::CutPiece(target, source, 0, 0, 5, 5);
    EXPECT_EQ(target.Get(), before);
}

TEST(CutPiece, ARectangleLargerThanAnyPictureIsRefused) {
    skin::BitmapSlot source;
    source.Put(Numbered(10, 6));
    skin::BitmapSlot target;
    // The message shows left, top, width and height. The width is INT_MAX - INT_MIN = 4294967295,
    // which does not fit in an int and so needs wider arithmetic.
    EXPECT_EQ(SkinErrorOf([&] { skin::CutPiece(target, source, INT_MIN, 0, INT_MAX, 10); }),
              "The control rectangle -2147483648,0,4294967295,10 is too large!");
    // Each side is below the 16384 accepted further down, so it is the area that is refused here,
    // not the length of a side.
    EXPECT_EQ(SkinErrorOf([&] { skin::CutPiece(target, source, 0, 0, 10000, 10000); }),
              "The control rectangle 0,0,10000,10000 is too large!");
    // This has to come before the last call, which succeeds and fills the target.
    EXPECT_TRUE(target.IsEmpty());
    EXPECT_EQ(SkinErrorOf([&] { skin::CutPiece(target, source, 0, 0, 16384, 1); }), "");
}

TEST(DrawBitmap, CopiesTheTopLeftPixelsTheBitmapHas) {
    gfx::Bitmap target = testimages::Solid(12, 8, gfx::Rgb(9, 9, 9));
    const uint32_t background = gfx::ToArgb(gfx::Rgb(9, 9, 9));
    gfx::Bitmap picture = Numbered(4, 3);
    {
        // The canvas draws into `target`; the inner block ends its life before the pixels are read
        // back.
        gfx::Canvas canvas(target);
        skin::DrawBitmap(canvas, &picture, 5, 2, 8, 4);    // 3 x 2 of the picture
        // The rectangle is 10 x 6 but the picture is 4 x 3. Nothing is stretched or repeated: just
        // columns 0 to 3 and rows 4 to 6 change.
        skin::DrawBitmap(canvas, &picture, 0, 4, 10, 10);  // more than the picture has
        // A null bitmap draws nothing, so callers can pass an empty slot's Get directly.
        skin::DrawBitmap(canvas, nullptr, 0, 0, 12, 8);
        skin::DrawBitmap(canvas, &picture, INT_MIN, INT_MIN, INT_MAX, INT_MAX);  // off the canvas
    }
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 12; ++x) {
            uint32_t expected = background;
            // The two drawn areas do not overlap, so the order of the drawing calls does not
            // matter. The other pixels must still be background, which also covers the null and
            // the off-canvas call.
            if (x >= 5 && x < 8 && y >= 2 && y < 4) {
                expected = picture.Pixel(x - 5, y - 2);
            } else if (x < 4 && y >= 4 && y < 7) {
                expected = picture.Pixel(x, y - 4);
            }
            ASSERT_EQ(target.Pixel(x, y), expected) << x << "," << y;
        }
    }
}

}  // namespace
