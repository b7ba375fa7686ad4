// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "package/Package.h"
#include "platform/sys/MemorySource.h"
#include "support/TestPackages.h"

namespace {

// The reference package: three items behind a minimal header, then the skin INI and the
// five window images of its skin. Every record has a known offset and length.
std::string ReferencePackage() {
    TestPackage package;
    package::Package& h = package.Header;
    // The trailing blank counts: the title takes seven bytes, and each string's length shifts the
    // offsets after it.
    h.Title = "Verloo ";
    h.Revision = "1";
    h.DestinationKind = 2;
    h.AutoStart = h.OverwriteWithoutAsking = h.OpenWithoutAsking = true;
    h.ListMode = 2;
    h.SkinIniName = "verlo_skin_01.ini";
    h.PackedFileCount = 6;
    const std::string url = "http://downloads.example.com/verlo/release/setup01";
    struct {
        int id;
        const char* extension;
        int spare;
        int afterDownload;
    } items[] = {{2, ".Ini", 2, 0}, {3, ".msi", 0, 0}, {1, ".Exe", 2, 2}};
    // The three extensions are four characters long, so the item records have equal size and start
    // 105 bytes apart: 80, 185 and 290.
    for (const auto& row : items) {
        transfer::DownloadItem& item = package.AddItem(url + row.extension);
        item.Id = row.id;
        item.ShowFileNameOnly = true;
        item.SpareNumber = row.spare;
        item.AfterDownload = row.afterDownload;
    }
    std::string ini = "[SCREEN]\r\n";
    // Pads the text to a fixed size; the layout depends on the length and not on the content.
    ini.resize(1274, ';');
    package.Files = {{h.SkinIniName, ini},
                     {"main.JPG", std::string(23377, 'm')},
                     {"Disable.JPG", std::string(21164, 'd')},
                     {"Down.JPG", std::string(23453, 'w')},
                     {"Over.JPG", std::string(24642, 'o')},
                     {"Mask.bmp", std::string(21062, 'b')}};
    return package.Bytes();
}

// Reads a little-endian number, starting from its highest byte. The cast to unsigned char stops
// bytes of 0x80 and above from being sign-extended into the result.
std::uint32_t U32At(const std::string& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
    }
    return value;
}

TEST(ReferenceLayout, RecordsStandAtTheirOffsets) {
    std::string bytes = ReferencePackage();
    // The last record confirms the total: 94397 + 4 + 8 + 4 + 21062 = 115475.
    ASSERT_EQ(bytes.size(), 115475u);
    EXPECT_EQ(U32At(bytes, 11), 3u);  // Version
    EXPECT_EQ(U32At(bytes, 35), 2u);  // DestinationKind
    // The length is given explicitly because the literal begins with a zero byte, which would
    // otherwise end it.
    EXPECT_EQ(bytes.substr(43, 4), std::string("\0\1\1\1", 4));
    EXPECT_EQ(U32At(bytes, 47), 2u);  // ListMode
    EXPECT_EQ(U32At(bytes, 72), 6u);  // PackedFileCount
    EXPECT_EQ(U32At(bytes, 76), 3u);  // ItemCount
    EXPECT_EQ(U32At(bytes, 80), 2u);  // first item's Id
    EXPECT_EQ(U32At(bytes, 185), 3u);
    EXPECT_EQ(U32At(bytes, 290), 1u);
    // A record is a 4-byte name length, the name, a 4-byte data length and the data, so the first
    // ends at 395 + 4 + 17 + 4 + 1274 = 1694, where the next begins.
    const struct {
        std::size_t offset;
        const char* name;
        std::uint32_t length;
    } files[] = {{395, "verlo_skin_01.ini", 1274}, {1694, "main.JPG", 23377},
                 {25087, "Disable.JPG", 21164},    {46270, "Down.JPG", 23453},
                 {69739, "Over.JPG", 24642},       {94397, "Mask.bmp", 21062}};
    for (const auto& file : files) {
        std::string name = file.name;
        EXPECT_EQ(U32At(bytes, file.offset), name.size()) << name;
        EXPECT_EQ(bytes.substr(file.offset + 4, name.size()), name);
        EXPECT_EQ(U32At(bytes, file.offset + 4 + name.size()), file.length) << name;
    }
}

TEST(ReferenceLayout, ParsesToItsLastByte) {
    package::Package package;
    std::string error;
    // Any value but 0 will do; the check below then proves that the reader set it.
    std::uint64_t left = 1;
    ASSERT_TRUE(ReadWholePackage(ReferencePackage(), package, error, &left)) << error;
    EXPECT_EQ(left, 0u);
}

TEST(ReferenceLayout, EveryCutFailsCleanly) {
    std::string bytes = ReferencePackage();
    // Tries each proper prefix, from no bytes to one byte short; the full length is left out
    // because it parses.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        package::Package package;
        // Fresh for each cut, so a message from an earlier failure cannot satisfy the check below.
        std::string error;
        ASSERT_FALSE(ReadWholePackage(std::string_view(bytes).substr(0, cut), package, error))
            << cut;
        ASSERT_FALSE(error.empty()) << cut;
    }
}

}  // namespace
