// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>

#include "skins/BmpWriter.h"
#include "support/TempDir.h"

namespace {

// Checks the exact bytes BmpWriter encodes for small pictures, and what saving does when it fails
// or succeeds. At puts header fields together from little-endian bytes, highest byte first, so the
// bytes 36 00 give 0x36 = 54 whatever the byte order of the machine.
std::uint32_t At(const std::string& bytes, std::size_t offset, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        // The cast keeps a byte such as 0xFF from being sign-extended, which would set all the
        // higher bits of the value.
        value = value << 8 | static_cast<std::uint8_t>(bytes[offset + i]);
    }
    return value;
}

TEST(BmpWriter, HeadersDescribeAnUncompressed24BitPicture) {
    const std::string bytes = BmpWriter(3, 2).Encode();
    const std::uint32_t rowBytes = 12;  // 9 bytes of pixels padded to a multiple of 4
    ASSERT_EQ(bytes.size(), 54 + 2 * rowBytes);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(At(bytes, 2, 4), bytes.size());
    EXPECT_EQ(At(bytes, 10, 4), 54u);  // pixels follow both headers
    EXPECT_EQ(At(bytes, 14, 4), 40u);  // information header size
    EXPECT_EQ(At(bytes, 18, 4), 3u);
    EXPECT_EQ(At(bytes, 22, 4), 2u);  // positive height: bottom row first
    EXPECT_EQ(At(bytes, 26, 2), 1u);
    EXPECT_EQ(At(bytes, 28, 2), 24u);
    EXPECT_EQ(At(bytes, 30, 4), 0u);
    EXPECT_EQ(At(bytes, 34, 4), 2 * rowBytes);
}

TEST(BmpWriter, StoresRowsBottomUpAsBlueGreenRedWithPadding) {
    BmpWriter bmp(3, 2);
    bmp.SetPixel(0, 0, 0x11, 0x22, 0x33);  // top left
    bmp.SetPixel(2, 1, 0x44, 0x55, 0x66);  // bottom right
    bmp.SetPixel(3, 0, 0xFF, 0xFF, 0xFF);  // outside: ignored
    bmp.SetPixel(-1, 1, 0xFF, 0xFF, 0xFF);
    const std::string bytes = bmp.Encode();
    // Rows take 12 bytes, so the bottom one fills offsets 54 to 65 and the top one starts at 66.
    const std::string bottom = bytes.substr(54, 12);
    const std::string top = bytes.substr(66, 12);
    // The explicit length is needed because the text would otherwise end at its first zero byte.
    // Two black pixels come first, then the one set at x = 2, then three bytes of padding.
    EXPECT_EQ(bottom, std::string("\0\0\0\0\0\0\x66\x55\x44\0\0\0", 12));
    EXPECT_EQ(top, std::string("\x33\x22\x11\0\0\0\0\0\0\0\0\0", 12));
}

TEST(BmpWriter, RowsOfWholeWordsNeedNoPadding) {
    // 4 pixels of 3 bytes make 12, already a multiple of 4.
    EXPECT_EQ(BmpWriter(4, 3).Encode().size(), 54u + 3 * 12);
}

TEST(BmpWriter, SaveReportsTheFileItCannotWrite) {
    TempDir dir;
    std::string error;
    // The parent folder does not exist, so the file cannot be opened.
    const std::string path = dir.File("missing/mask.bmp");
    EXPECT_FALSE(BmpWriter(1, 1).Save(path, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;

    ASSERT_TRUE(BmpWriter(2, 2).Save(dir.File("ok.bmp"), error)) << error;
    EXPECT_EQ(TempDir::ReadFile(dir.File("ok.bmp")), BmpWriter(2, 2).Encode());
}

}  // namespace
