// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>

#include "package/Package.h"
#include "platform/sys/MemorySource.h"
#include "support/DownloadItemTestAccess.h"
#include "support/TestPackages.h"

namespace {

// Adds up the records before the four flag bytes: the magic (a 4-byte count and 7 characters), the
// version, then title, revision and password each behind a 4-byte length, the destination kind,
// and the folder with its length. With a 7-byte title, a 1-byte revision and the other two empty,
// the flags start at 43.
std::size_t FlagsOffset(const package::Package& header) {
    return 11 + 4 + 4 + header.Title.size() + 4 + header.Revision.size() + 4 +
           header.PackagePassword.size() + 4 + 4 + header.DestinationFolder.size();
}

// A case changes the package or its bytes in build and inspects the parsed result in check.
struct HeaderCase {
    const char* name;
    std::function<void(TestPackage&, std::string& bytes)> build;
    std::function<void(const package::Package&)> check;
};

void PrintTo(const HeaderCase& value, std::ostream* out) {
    *out << value.name;
}

class HeaderFieldTest : public testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderFieldTest, ReadsAsWritten) {
    TestPackage package;
    // Serialised before build runs. A case may patch these bytes in place; one that changes the
    // package must serialise again, or its change never reaches the reader.
    std::string bytes = package.Bytes();
    GetParam().build(package, bytes);
    package::Package read;
    std::string error;
    // Starts at 1 so that the 0 expected below must have been stored by the call.
    std::uint64_t left = 1;
    ASSERT_TRUE(ReadWholePackage(bytes, read, error, &left)) << error;
    EXPECT_EQ(left, 0u);
    GetParam().check(read);
}

HeaderCase FlagCase(const char* name, int flagNumber, unsigned char value) {
    return {name,
            [=](TestPackage& p, std::string& bytes) {
                // Patched in the bytes because the header's flags are bool and could not carry a
                // value such as 2 or 255.
                bytes[FlagsOffset(p.Header) + flagNumber] = static_cast<char>(value);
            },
            [=](const package::Package& p) {
                // Listed in their order on disk, so the position in this array equals the byte's
                // distance from FlagsOffset.
                const bool flags[] = {p.ExitWhenDone, p.AutoStart, p.OverwriteWithoutAsking,
                                      p.OpenWithoutAsking};
                for (int i = 0; i < 4; ++i) {
                    // Any nonzero byte reads as true, and the other three flags must stay false,
                    // which catches a reader that is off by one byte.
                    EXPECT_EQ(flags[i], i == flagNumber && value != 0) << "flag " << i;
                }
            }};
}

// The pointer to member lets one helper write and check whichever 32-bit field the case names.
HeaderCase NumberCase(const char* name, std::uint32_t package::Package::*field,
                      std::uint32_t value) {
    return {name,
            [=](TestPackage& p, std::string& bytes) {
                p.Header.*field = value;
                bytes = p.Bytes();
            },
            [=](const package::Package& p) { EXPECT_EQ(p.*field, value); }};
}

// written and expected can differ because a text ends at its first zero byte: the five bytes
// "ab\0cd" read as "ab". The reader still has to consume all five, or the fields after it shift.
HeaderCase TextCase(const char* name, std::string package::Package::*field, std::string written,
                    std::string expected) {
    return {name,
            [=](TestPackage& p, std::string& bytes) {
                p.Header.*field = written;
                bytes = p.Bytes();
            },
            [=](const package::Package& p) {
                EXPECT_EQ(p.*field, expected);
                EXPECT_EQ(p.SkinIniName, "skin.ini");  // later fields still line up
            }};
}

// Numbers come back unchanged even at 3 or 0xffffffff, so reading does not limit them to a range.
INSTANTIATE_TEST_SUITE_P(
    Package, HeaderFieldTest,
    testing::Values(
        FlagCase("ExitWhenDone0", 0, 0), FlagCase("ExitWhenDone1", 0, 1),
        FlagCase("AutoStart2", 1, 2), FlagCase("Overwrite255", 2, 255),
        FlagCase("OpenWithoutAsking1", 3, 1),
        NumberCase("DestinationKind0", &package::Package::DestinationKind, 0),
        NumberCase("DestinationKind1", &package::Package::DestinationKind, 1),
        NumberCase("DestinationKind2", &package::Package::DestinationKind, 2),
        NumberCase("DestinationKind3", &package::Package::DestinationKind, 3),
        NumberCase("ListMode0", &package::Package::ListMode, 0),
        NumberCase("ListMode1", &package::Package::ListMode, 1),
        NumberCase("ListMode2", &package::Package::ListMode, 2),
        NumberCase("ListMode3", &package::Package::ListMode, 3),
        NumberCase("ListModeMax", &package::Package::ListMode, 0xffffffffu),
        TextCase("TitleWithZeroByte", &package::Package::Title, std::string("ab\0cd", 5), "ab"),
        TextCase("EmptyTitle", &package::Package::Title, "", ""),
        TextCase("RevisionWithZeroByte", &package::Package::Revision, std::string("\0x", 2), ""),
        TextCase("PasswordKeptExactly", &package::Package::PackagePassword, " Secret ", " Secret "),
        TextCase("DestinationFolder", &package::Package::DestinationFolder, "/srv/files",
                 "/srv/files"),
        HeaderCase{"NoItems", [](TestPackage& p, std::string& bytes) { bytes = p.Bytes(); },
                   [](const package::Package& p) {
                       EXPECT_TRUE(p.Items.empty());
                       EXPECT_EQ(p.PackedFileCount, 1);
                   }},
        HeaderCase{"NoPackedFiles",
                   [](TestPackage& p, std::string& bytes) {
                       // The count and the list are cleared together; a count of 1 with no file
                       // behind it would describe a truncated package.
                       p.Header.PackedFileCount = 0;
                       p.Files.clear();
                       bytes = p.Bytes();
                   },
                   [](const package::Package& p) { EXPECT_EQ(p.PackedFileCount, 0); }}),
    [](const testing::TestParamInfo<HeaderCase>& info) { return info.param.name; });

TEST(PackageRead, ItemFieldsKeepTheirOrderOnDisk) {
    TestPackage package;
    // The first item gets a distinct value in nearly every field, so two swapped fields show up in
    // the checks.
    transfer::DownloadItem& item = package.AddItem("ftp://host/dir/file.bin");
    item.Id = -4;
    item.Index = 7;
    // As a signed 32-bit number this would be -16; it has to arrive as 4294967280.
    item.Size = 0xfffffff0u;
    item.ShowFileNameOnly = true;
    item.SpareNumber = 9;
    item.Folder = "/ignored";
    item.Protocol = 5;
    item.User = "anna";
    item.Password = "pw";
    item.TransferType = "A";
    item.Threaded = false;
    item.AfterDownload = 2;
    item.Comment = "note";
    package.AddItem("http://h/b.zip");

    package::Package read;
    std::string error;
    ASSERT_TRUE(ReadWholePackage(package.Bytes(), read, error)) << error;
    ASSERT_EQ(read.Items.size(), 2u);
    const transfer::DownloadItem& got = *read.Items[0];
    EXPECT_EQ(got.Id, -4);
    EXPECT_EQ(got.Index, 7);
    EXPECT_EQ(got.Url, "ftp://host/dir/file.bin");
    EXPECT_EQ(got.Size, 0xfffffff0LL);  // sizes of 2 GiB and more stay positive
    EXPECT_TRUE(got.ShowFileNameOnly);
    EXPECT_EQ(got.SpareNumber, 9);
    EXPECT_EQ(got.Folder, "/ignored");
    EXPECT_EQ(got.Protocol, 5);
    EXPECT_EQ(got.User, "anna");
    EXPECT_EQ(got.Password, "pw");
    EXPECT_EQ(got.TransferType, "A");
    EXPECT_FALSE(got.Threaded);
    EXPECT_EQ(got.AfterDownload, 2);
    EXPECT_EQ(got.Comment, "note");
    EXPECT_EQ(got.FileName(), "file.bin");
    // The second item parses correctly only if the first record was consumed to its exact end.
    EXPECT_EQ(read.Items[1]->Url, "http://h/b.zip");
    EXPECT_TRUE(read.Items[1]->Threaded);
}

// The bytes come from a function, so each package is built when its test runs and not while the
// table is registered.
struct RejectCase {
    const char* name;
    std::function<std::string()> bytes;
    const char* message;
};

void PrintTo(const RejectCase& value, std::ostream* out) {
    *out << value.name;
}

class PackageRejectTest : public testing::TestWithParam<RejectCase> {};

TEST_P(PackageRejectTest, FailsWithTheReadersMessage) {
    package::Package read;
    std::string error;
    std::string bytes = GetParam().bytes();
    sys::MemorySource source(bytes);
    EXPECT_FALSE(read.Read(source, error));
    EXPECT_EQ(error, GetParam().message);
}

std::string WithVersion(std::uint32_t version) {
    TestPackage package;
    package.Header.Version = version;
    return package.Bytes();
}

// Builds a package with one real item and then overwrites only the stored count, so the header
// promises more items than follow.
std::string WithItemCount(std::uint32_t count) {
    TestPackage package;
    package.AddItem("http://h/a");
    std::string bytes = package.Bytes();
    // Past the flags come the list mode, the skin name behind its 4-byte length, and the packed
    // file count; the item count follows.
    std::size_t at =
        FlagsOffset(package.Header) + 4 + 4 + 4 + package.Header.SkinIniName.size() + 4;
    for (int i = 0; i < 4; ++i) {
        // Lowest byte first: 0xffff is stored as ff ff 00 00. The shift binds tighter than the
        // mask.
        bytes[at + i] = static_cast<char>(count >> (8 * i) & 0xff);
    }
    return bytes;
}

const char kNotVerlo[] = "Error: this file does not appear to be a Verlo file.";
const char kVersion[] = "Error: this version of the INI file is not supported.";

// The versions tried lie on either side of the accepted 3. The item counts range from one too many
// to the largest signed 32-bit value.
INSTANTIATE_TEST_SUITE_P(
    Package, PackageRejectTest,
    testing::Values(RejectCase{"Empty", [] { return std::string(); }, kNotVerlo},
                    RejectCase{"WrongMagic",
                               [] {
                                   std::string bytes = TestPackage().Bytes();
                                   // Index 4 is the first character of the magic, just after its
                                   // 4-byte length.
                                   bytes[4] = 'q';
                                   return bytes;
                               },
                               kNotVerlo},
                    RejectCase{"MagicCountBeyondEnd",
                               [] { return std::string("\xff\xff\xff\xffQomba@y"); }, kNotVerlo},
                    RejectCase{"Version2", [] { return WithVersion(2); }, kVersion},
                    RejectCase{"Version4", [] { return WithVersion(4); }, kVersion},
                    RejectCase{"TitleCountBeyondEnd",
                               [] {
                                   // Fifteen bytes keep the magic and the version. The title
                                   // length that follows is 0x40000000, or 1 GiB, with five bytes
                                   // behind it.
                                   std::string bytes = TestPackage().Bytes().substr(0, 15);
                                   return bytes + std::string("\x00\x00\x00\x40", 4) + "short";
                               },
                               "Error: the Verlo file ends inside its header."},
                    RejectCase{"HugeItemCount", [] { return WithItemCount(0x7fffffff); },
                               "Error while reading from Verlo file."},
                    RejectCase{"ItemCountOneTooMany", [] { return WithItemCount(2); },
                               "Error while reading from Verlo file."}),
    [](const testing::TestParamInfo<RejectCase>& info) { return info.param.name; });

TEST(PackageRead, HugeItemCountAllocatesNoItems) {
    package::Package read;
    std::string error;
    std::string bytes = WithItemCount(0xffff);
    sys::MemorySource source(bytes);
    EXPECT_FALSE(read.Read(source, error));
    // The package really contains one item, yet a count that cannot fit leaves the list empty.
    EXPECT_TRUE(read.Items.empty());
}

TEST(PackageRead, PackedLengthBeyondEndFailsWithoutReading) {
    TestPackage package;
    package.Files[0].Data = "12345";
    std::string bytes = package.Bytes();
    // The file declares five bytes and is the last record, so dropping one leaves four and the
    // length check fails.
    bytes.resize(bytes.size() - 1);
    package::Package read;
    std::string error;
    EXPECT_FALSE(ReadWholePackage(bytes, read, error));
    EXPECT_EQ(error, "Error: invalid file size for packaged file.");
}

TEST(PackageModel, LookupsStopAtTheFirstMatch) {
    TestPackage package;
    package.AddItem("http://h/a").Id = 3;
    package.AddItem("http://h/b").Id = 3;
    package::Package& p = package.Header;
    EXPECT_TRUE(p.SetSizeById(3, 99));
    EXPECT_EQ(p.Items[0]->Size, 99);
    // Both items have Id 3; the second keeps its size because the lookup ends at the first.
    EXPECT_EQ(p.Items[1]->Size, 0);
    EXPECT_FALSE(p.SetSizeById(4, 1));
    // Indexes start at 0, so with two items 1 is the last and 2 finds nothing.
    EXPECT_EQ(p.FindByIndex(1), p.Items[1].get());
    EXPECT_EQ(p.FindByIndex(2), nullptr);
    EXPECT_FALSE(p.AllCompleted());
    EXPECT_FALSE(p.AnyBusy());
    transfer::DownloadItemTestAccess::SetCompleted(*p.Items[0], true);
    transfer::DownloadItemTestAccess::SetCompleted(*p.Items[1], true);
    // Completed and busy are independent: this item is both, and one busy item is enough for
    // AnyBusy.
    transfer::DownloadItemTestAccess::SetBusy(*p.Items[1], true);
    EXPECT_TRUE(p.AllCompleted());
    EXPECT_TRUE(p.AnyBusy());
    // With no items there is nothing unfinished, so the answer is true.
    EXPECT_TRUE(package::Package().AllCompleted());
}

}  // namespace
