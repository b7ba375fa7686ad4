// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gfx/Canvas.h"
#include "skin/MaskRegion.h"
#include "skin/RegionBatcher.h"
#include "support/TestImages.h"

namespace {

constexpr gfx::Colour kWhite = gfx::Rgb(255, 255, 255);
constexpr gfx::Colour kTolerance = gfx::Rgb(16, 16, 16);

// A mask drawn from rows of characters: '.' is pure white, '#' black, 'n' (254, 255, 255).
gfx::Bitmap MaskFrom(const std::vector<std::string>& rows) {
    // The first row sets the width, so there must be at least one row and no later row may be
    // shorter, or the lookup below reads past its end.
    gfx::Bitmap mask(int(rows[0].size()), int(rows.size()));
    for (int y = 0; y < mask.Height(); ++y) {
        for (int x = 0; x < mask.Width(); ++x) {
            gfx::Colour colour = rows[y][x] == '.'   ? kWhite
                                 : rows[y][x] == 'n' ? gfx::Rgb(254, 255, 255)
                                                     : gfx::Rgb(0, 0, 0);
            mask.SetPixel(x, y, gfx::ToArgb(colour));
        }
    }
    return mask;
}

// Reference result: adds the rectangles one by one, so a region under test is compared with a
// plain union.
gfx::Region RegionOf(const std::vector<gfx::Rect>& rects) {
    gfx::Region region;
    for (const gfx::Rect& r : rects) {
        region.Add(r);
    }
    return region;
}

struct MaskCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<gfx::Rect> window;  // the pixels that belong to the window
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const MaskCase& value, std::ostream* out) {
    *out << value.name;
}

class RegionFromMaskTest : public testing::TestWithParam<MaskCase> {};

// White plus the tolerance is capped at 255 in each channel, so only exact white is cut and an 'n'
// pixel, with red 254, stays in the window.
TEST_P(RegionFromMaskTest, KeepsEveryPixelButPureWhite) {
    gfx::Bitmap mask = MaskFrom(GetParam().rows);
    std::optional<gfx::Region> region = skin::RegionFromMask(&mask, kWhite, kTolerance);
    ASSERT_TRUE(region.has_value());
    EXPECT_TRUE(*region == RegionOf(GetParam().window));
}

// Rectangles are left, top, right, bottom, with right and bottom exclusive: the two equal middle
// rows of RoundedCorners are {0, 1, 6, 3}. The names become part of the test names, so they must
// be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegionFromMaskTest,
    testing::Values(
        MaskCase{"AllWhite", {".....", ".....", "....."}, {}},
        MaskCase{"NoWhite", {"##n##", "#####", "n###n"}, {{0, 0, 5, 3}}},
        MaskCase{"NearWhiteBelongs", {"n.n", ".n."}, {{0, 0, 1, 1}, {2, 0, 3, 1}, {1, 1, 2, 2}}},
        MaskCase{"RoundedCorners",
                 {".####.", "######", "######", ".####."},
                 {{1, 0, 5, 1}, {0, 1, 6, 3}, {1, 3, 5, 4}}}),
    [](const testing::TestParamInfo<MaskCase>& info) { return info.param.name; });

// Ten black, two white and eight black pixels give the runs 0 to 10 and 12 to 20. This checks the
// rectangle list itself, including its order, not just the area covered.
TEST(RegionFromMask, TwoRunsInARowAreTwoRectangles) {
    gfx::Bitmap mask = MaskFrom({"##########..########"});
    std::optional<gfx::Region> region = skin::RegionFromMask(&mask, kWhite, kTolerance);
    ASSERT_TRUE(region.has_value());
    EXPECT_EQ(region->Rects(), (std::vector<gfx::Rect>{{0, 0, 10, 1}, {12, 0, 20, 1}}));
}

// A null mask and a bitmap without pixels both give no value, which differs from an all-white
// mask: that one gives a region, though an empty one.
TEST(RegionFromMask, NoMaskGivesNoRegion) {
    gfx::Bitmap empty;
    EXPECT_FALSE(skin::RegionFromMask(nullptr, kWhite, kTolerance).has_value());
    EXPECT_FALSE(skin::RegionFromMask(&empty, kWhite, kTolerance).has_value());
}

// A pixel is transparent when each channel lies in [colour, colour + tolerance], the top
// capped at 255.
TEST(RegionFromMask, ToleranceWidensTheTransparentRangePerChannel) {
    // With (10, 20, 30) and tolerance (5, 6, 7) the tops are 15, 26 and 37, both ends included.
    // One channel outside is enough to keep the pixel: red 16 is above its range, red 9 below it.
    // For 250 plus 16 the top is 255, not a wrapped 266 that would exclude 255.
    struct Case {
        gfx::Colour transparent, tolerance, pixel;
        bool cut;
    } cases[] = {
        {gfx::Rgb(10, 20, 30), gfx::Rgb(5, 6, 7), gfx::Rgb(10, 20, 30), true},
        {gfx::Rgb(10, 20, 30), gfx::Rgb(5, 6, 7), gfx::Rgb(15, 26, 37), true},
        {gfx::Rgb(10, 20, 30), gfx::Rgb(5, 6, 7), gfx::Rgb(16, 26, 37), false},
        {gfx::Rgb(10, 20, 30), gfx::Rgb(5, 6, 7), gfx::Rgb(15, 27, 37), false},
        {gfx::Rgb(10, 20, 30), gfx::Rgb(5, 6, 7), gfx::Rgb(15, 26, 38), false},
        {gfx::Rgb(10, 20, 30), gfx::Rgb(5, 6, 7), gfx::Rgb(9, 20, 30), false},
        {gfx::Rgb(250, 250, 250), gfx::Rgb(16, 16, 16), gfx::Rgb(255, 250, 253), true},
        {kWhite, kTolerance, gfx::Rgb(255, 255, 254), false},
    };
    for (const Case& c : cases) {
        // The mask is a single pixel, so the region is empty exactly when that pixel is cut.
        gfx::Bitmap mask = testimages::Solid(1, 1, c.pixel);
        std::optional<gfx::Region> region = skin::RegionFromMask(&mask, c.transparent, c.tolerance);
        ASSERT_TRUE(region.has_value());
        EXPECT_EQ(region->IsEmpty(), c.cut) << std::hex << c.pixel;
    }
}

// 150 one-pixel runs in each of 30 rows: 4,500 rectangles.
TEST(RegionFromMask, ManyRunsGiveTheSameRegionAsOneBatch) {
    std::vector<std::string> rows(30);
    std::vector<gfx::Rect> runs;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 300; ++x) {
            // A checkerboard: black pixels touch only at corners, so no two runs can merge into a
            // larger rectangle.
            bool black = x % 2 == y % 2;
            rows[y] += black ? '#' : '.';
            if (black) {
                runs.push_back({x, y, x + 1, y + 1});
            }
        }
    }
    ASSERT_EQ(runs.size(), 4500u);
    gfx::Bitmap mask = MaskFrom(rows);
    std::optional<gfx::Region> region = skin::RegionFromMask(&mask, kWhite, kTolerance);
    ASSERT_TRUE(region.has_value());
    EXPECT_TRUE(*region == RegionOf(runs));
}

// The expected number is count / 2000 + 1: a batch is united as soon as it holds 2000 rectangles,
// and Finish unites the rest even when it is empty. So 0 gives 1, 2000 gives 2, and 4500 gives two
// full batches plus the last 500.
TEST(RegionBatcher, UnitesOneBatchPerTwoThousandRectanglesAndTheRest) {
    for (auto [count, batches] : {std::pair{0, 1}, {1999, 1}, {2000, 2}, {4500, 3}}) {
        skin::RegionBatcher batcher;
        std::vector<gfx::Rect> rects;
        for (int i = 0; i < count; ++i) {
            // Lays out 300 one-pixel squares per row with a one-pixel gap between them, so none
            // overlap: i = 301 gives {2, 1, 3, 2}.
            rects.push_back({i % 300 * 2, i / 300, i % 300 * 2 + 1, i / 300 + 1});
            batcher.Add(rects.back());
        }
        gfx::Region region = batcher.Finish();
        // Read after Finish, since the last batch is counted there.
        EXPECT_EQ(batcher.Batches(), batches) << count;
        EXPECT_TRUE(region == RegionOf(rects)) << count;
    }
}

}  // namespace
