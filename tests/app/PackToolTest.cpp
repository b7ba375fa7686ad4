#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <vector>

#include "pack/JobFile.h"
#include "support/JobFixture.h"
#include "support/Process.h"
#include "support/TempDir.h"
#include "support/TestImages.h"

namespace {

struct JobErrorCase {
    const char* name;
    std::string packageLines;
    std::string itemLines;
    std::string message;  // after "PATH:"
};

void PrintTo(const JobErrorCase& value, std::ostream* out) {
    *out << value.name;
}

class JobFileErrorTest : public testing::TestWithParam<JobErrorCase> {};

TEST_P(JobFileErrorTest, NamesTheFileAndLine) {
    JobFixture job;
    job.WriteJob(GetParam().packageLines, GetParam().itemLines);
    JobFile file;
    std::string error;
    EXPECT_FALSE(file.Load(job.JobPath(), error));
    EXPECT_EQ(error, job.JobPath() + ":" + GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Pack, JobFileErrorTest,
    testing::Values(
        JobErrorCase{"UnknownKey", "Colour=red\n", "", "8: unknown key colour"},
        JobErrorCase{"BadNumber", "ListMode=two\n", "", "8: bad value for listmode: two"},
        JobErrorCase{"FlagOutOfRange", "AutoStart=256\n", "", "8: bad value for autostart: 256"},
        JobErrorCase{"MissingFile", "Files=readme.txt, nothere.bin\n", "",
                     "8: no such file: nothere.bin"},
        JobErrorCase{"UnknownSection", "[Extra]\n", "", "8: unknown section [Extra]"},
        JobErrorCase{"BadItemSize", "", "Size=-1\n", "13: bad value for size: -1"},
        JobErrorCase{"NoEquals", "Title\n", "", "8: expected KEY=VALUE"}),
    [](const testing::TestParamInfo<JobErrorCase>& info) { return info.param.name; });

TEST(JobFile, ItemDefaultsAndProtocolNames) {
    JobFixture job;
    JobFile file;
    std::string error;
    ASSERT_TRUE(file.Load(job.JobPath(), error)) << error;
    ASSERT_EQ(file.Package.Items.size(), 2u);
    const transfer::DownloadItem& first = *file.Package.Items[0];
    const transfer::DownloadItem& second = *file.Package.Items[1];
    EXPECT_EQ(first.Index, 0);
    EXPECT_EQ(second.Index, 1);
    EXPECT_EQ(first.Protocol, 0);
    EXPECT_EQ(second.Protocol, 1);
    EXPECT_EQ(first.TransferType, "I");
    EXPECT_TRUE(first.Threaded);
    EXPECT_FALSE(second.Threaded);
    EXPECT_EQ(file.SkinPath, job.dir.File("skin/skin.ini"));
}

TEST(JobFile, ItemSectionsMustFollowEachOther) {
    JobFixture job;
    TempDir::WriteFile(job.JobPath(), "[Package]\nSkin=skin/skin.ini\n[Item2]\nUrl=http://h/a\n");
    JobFile file;
    std::string error;
    EXPECT_FALSE(file.Load(job.JobPath(), error));
    EXPECT_EQ(error, job.JobPath() + ": [Item1] is missing");
}

std::string Dump(const std::string& path) {
    ProcessResult dump = RunProcess({VERLO_PACK, "dump", path});
    EXPECT_EQ(dump.status, 0) << dump.err;
    return dump.out;
}

TEST(PackTool, BuildThenDumpShowsTheJob) {
    JobFixture job;
    job.WriteJob("AutoStart=2\nListMode=2\n", "Comment=first\\file\n");
    ProcessResult built =
        RunProcess({VERLO_PACK, "build", job.JobPath(), "-o", job.dir.File("setup")});
    ASSERT_EQ(built.status, 0) << built.err;
    std::string dump = Dump(job.dir.File("setup"));
    for (const char* line : {"Magic: Qomba@y\n",         "Version: 3\n",
                             "Title: Verlo test\n",      "Revision: 3\n",
                             "PackagePassword: \n",      "DestinationKind: 2\n",
                             "AutoStart: 1\n",           "ListMode: 2\n",
                             "SkinIniName: skin.ini\n",  "PackedFileCount: 7\n",
                             "ItemCount: 2\n",           "Item1.Url: http://127.0.0.1/a.bin\n",
                             "Item1.Size: 1000\n",       "Item1.Comment: first\\\\file\n",
                             "Item2.Protocol: 1\n",      "Item2.User: anna\n",
                             "Item2.Password: (set)\n",  "Item2.Threaded: 0\n",
                             "File1.Name: skin.ini\n",   "File2.Name: main.jpg\n",
                             "File3.Name: mask.bmp\n",   "File4.Name: over.jpg\n",
                             "File5.Name: down.jpg\n",   "File6.Name: disabled.jpg\n",
                             "File7.Name: readme.txt\n", "File7.Length: 7\n"}) {
        EXPECT_NE(dump.find(line), std::string::npos) << line << "in\n" << dump;
    }
    EXPECT_EQ(dump.find("secret"), std::string::npos) << "passwords are not shown";
}

// The job file example of README.md, taken from it as it stands (the indented block after
// "### The job file"), so that the two cannot drift apart. Its inline comments are no
// part of the values: they used to be (the example's empty password made a
// password-protected stub, and its numbers failed).
std::string ReadmeJobExample() {
    std::istringstream readme(TempDir::ReadFile(VERLO_SKINS_DIR "/../README.md"));
    std::string line;
    while (std::getline(readme, line) && line != "### The job file") {
    }
    while (std::getline(readme, line) && line.rfind("    ", 0) != 0) {
    }
    std::string example;
    do {
        example += line.substr(std::min<std::size_t>(line.size(), 4)) + "\n";
    } while (std::getline(readme, line) && (line.empty() || line.rfind("    ", 0) == 0));
    return example;
}

TEST(PackTool, TheReadmesJobExampleBuildsAndItsCommentsAreNoValues) {
    const std::string example = ReadmeJobExample();
    ASSERT_NE(example.find("[Item1]"), std::string::npos) << example;
    TempDir job;
    TempDir::WriteFile(job.File("job.ini"), example);
    TempDir::WriteFile(job.File("licence.txt"), "licence");
    TempDir::WriteFile(job.File("notes.txt"), "notes");
    std::filesystem::create_directory_symlink(VERLO_SKINS_DIR, job.File("skins"));
    ProcessResult built = RunProcess(
        {VERLO_PACK, "build", job.File("job.ini"), "-o", job.File("setup"), "--stub", VERLO_STUB});
    ASSERT_EQ(built.status, 0) << built.err;
    std::string dump = Dump(job.File("setup"));
    for (const char* line :
         {"Title: Example downloads\n", "Revision: 2\n", "PackagePassword: \n",
          "DestinationKind: 1\n", "DestinationFolder: \n", "ListMode: 0\n",
          "Item1.Url: http://example.org/files/tool.tar.gz\n", "Item1.Folder: \n",
          "Item1.Protocol: 0\n", "Item1.TransferType: I\n", "Item1.AfterDownload: 0\n",
          "Item1.Comment: Shown while the row is selected\n"}) {
        EXPECT_NE(dump.find(line), std::string::npos) << line << "in\n" << dump;
    }
    EXPECT_EQ(dump.find(';'), std::string::npos) << dump;
}

TEST(JobFile, AnInlineCommentNeedsWhiteSpaceBeforeIt) {
    JobFixture job;
    job.WriteJob("Title=Tools;and more  # the caption\n", "Comment=see #3\t; a comment\n");
    JobFile file;
    std::string error;
    ASSERT_TRUE(file.Load(job.JobPath(), error)) << error;
    EXPECT_EQ(file.Package.Title, "Tools;and more");
    EXPECT_EQ(file.Package.Items.at(0)->Comment, "see");
}

// A packed file may hold the stub's slot tag (a file of the stub itself, say): dump finds
// the slot in the stub part alone. It used to want the tag once in the whole file.
TEST(PackTool, DumpTakesAStubWhosePackedFilesHoldTheSlotTag) {
    JobFixture job;
    TempDir::WriteFile(job.dir.File("readme.txt"),
                       std::string("QxOffsetSlot") + std::string(4, '\x7f') + "QxOffsetSlot");
    ProcessResult built =
        RunProcess({VERLO_PACK, "build", job.JobPath(), "-o", job.dir.File("setup")});
    ASSERT_EQ(built.status, 0) << built.err;
    std::string dump = Dump(job.dir.File("setup"));
    EXPECT_NE(dump.find("File7.Name: readme.txt\n"), std::string::npos) << dump;
}

// A skin that lacks a control the download window binds for the job is refused: the
// stub would show "... was not found in the skin file!" at every start (the classic skin
// has no file list) or have a dead control (a misspelt name). Without the list
// (ListMode=2) its two controls are not needed.
TEST(PackTool, ASkinWithoutAControlTheWindowNeedsIsRefused) {
    const std::string classic = VERLO_SKINS_DIR "/classic/skin.ini";
    const std::string listAdvice =
        ", which the download window needs for the file list; set ListMode=2 to build "
        "without it\n";
    struct Case {
        const char* name;
        std::function<void(std::string& ini)> change;
        std::string packageLines;
        std::string message;  // after the skin's path; empty: built
    } cases[] = {
        {"ClassicWithList", nullptr, "Skin=" + classic + "\n",
         ": the skin has no LIST_URL" + listAdvice},
        {"ClassicWithoutList", nullptr, "Skin=" + classic + "\nListMode=2\n", ""},
        {"NoList", [](std::string& ini) { ini.erase(ini.find("[LISTVIEWS]")); }, "",
         ": the skin has no LIST_URL" + listAdvice},
        {"NoListNeeded", [](std::string& ini) { ini.erase(ini.find("[LISTVIEWS]")); },
         "ListMode=2\n", ""},
        {"MisspeltDownload",
         [](std::string& ini) { ini.replace(ini.find("BUTTON_DOWNLOAD"), 15, "BUTTON_DOWNLAOD"); },
         "", ": the skin has no BUTTON_DOWNLOAD, which the download window needs\n"},
        {"StatusAsAButton",
         [](std::string& ini) {
             ini.replace(ini.find("5=TEXT_STATUS"), 13, "5=TEXT_STATUX");
             ini.insert(ini.find("[TEXT]"), "6=TEXT_STATUS,0,0,1,1,FALSE,\n");
         },
         "", ": the skin has no TEXT_STATUS, which the download window needs\n"},
    };
    for (const Case& c : cases) {
        JobFixture job;
        const std::string skin = c.change ? job.dir.File("skin/skin.ini") : classic;
        if (c.change) {
            std::string ini = TempDir::ReadFile(skin);
            c.change(ini);
            TempDir::WriteFile(skin, ini);
        }
        job.WriteJob(c.packageLines);
        ProcessResult built =
            RunProcess({VERLO_PACK, "build", job.JobPath(), "-o", job.dir.File("setup")});
        if (c.message.empty()) {
            EXPECT_EQ(built.status, 0) << c.name << built.err;
        } else {
            EXPECT_EQ(built.status, 1) << c.name;
            EXPECT_EQ(built.err, "verlo-pack: " + skin + c.message) << c.name;
        }
    }
}

TEST(PackTool, DumpOfABrokenPackagePrintsTheReadersMessage) {
    TempDir dir;
    TempDir::WriteFile(dir.File("bad"), "not a package at all");
    ProcessResult dump = RunProcess({VERLO_PACK, "dump", dir.File("bad")});
    EXPECT_EQ(dump.status, 1);
    EXPECT_EQ(dump.err, "Error: this file does not appear to be a Verlo file.\n");
}

// Packages written by a second writer, made separately from the format description
// alone, must read the same: its own account of every field equals our dump.
class IndependentWriterTest : public testing::TestWithParam<const char*> {};

TEST_P(IndependentWriterTest, ReadsIdentically) {
    TempDir dir;
    TempDir::WriteFile(dir.File("in.json"), GetParam());
    ProcessResult written = RunProcess(
        {"/usr/bin/python3", VERLO_PACKAGE_WRITER, dir.File("in.json"), dir.File("pkg")});
    ASSERT_EQ(written.status, 0) << written.err;
    ProcessResult expected =
        RunProcess({"/usr/bin/python3", VERLO_PACKAGE_WRITER, "--expected", dir.File("in.json")});
    ASSERT_EQ(expected.status, 0) << expected.err;
    // Our dump shows passwords only as set or not set.
    std::string masked = std::regex_replace(expected.out, std::regex("(Password: ).+"), "$1(set)");
    EXPECT_EQ(Dump(dir.File("pkg")), masked);
}

INSTANTIATE_TEST_SUITE_P(Pack, IndependentWriterTest,
                         testing::Values(
                             R"({"Title": "T", "SkinIniName": "s.ini",
            "packed_files": [{"name": "s.ini", "data_base64": "W1NDUkVFTl0="}]})",
                             R"({"Title": "a\u0000b", "Revision": " r1 ", "PackagePassword": "pw",
            "DestinationKind": 7, "DestinationFolder": "C:\\x", "ExitWhenDone": 2,
            "AutoStart": 255, "OverwriteWithoutAsking": 1, "ListMode": 3,
            "SkinIniName": "other.ini",
            "items": [{"Id": -1, "Index": 4, "Url": "http://h/a.bin", "Size": 4294967295,
                       "ShowFileNameOnly": 3, "SpareNumber": 9, "Folder": "f", "Protocol": 2,
                       "User": "u", "Password": "p", "TransferType": "A", "Threaded": 0,
                       "AfterDownload": 2, "Comment": "c\u00e9"},
                      {"Url": "ftp://h/b"}],
            "packed_files": [{"name": "s.ini", "data_base64": ""},
                             {"name": "i.jpg", "data_base64": "AAEC"}]})",
                             R"({"items": [], "PackedFileCount": 0, "packed_files": []})"));

}  // namespace

namespace {

struct BrokenSkinCase {
    const char* name;
    const char* skin;
    const char* message;  // after the skin file's path and ": "
};

void PrintTo(const BrokenSkinCase& value, std::ostream* out) {
    *out << value.name;
}

class BrokenSkinTest : public testing::TestWithParam<BrokenSkinCase> {};

TEST_P(BrokenSkinTest, IsRefusedWithTheStubsMessage) {
    JobFixture job;
    TempDir::WriteFile(job.dir.File("skin/skin.ini"), GetParam().skin);
    ProcessResult built =
        RunProcess({VERLO_PACK, "build", job.JobPath(), "-o", job.dir.File("setup")});
    EXPECT_EQ(built.status, 1);
    EXPECT_EQ(built.err,
              "verlo-pack: " + job.dir.File("skin/skin.ini") + ": " + GetParam().message + "\n");
    EXPECT_FALSE(std::filesystem::exists(job.dir.File("setup")));
}

const char kScreen[] = "[SCREEN]\nMain=main.jpg\nMask=mask.bmp\nOver=over.jpg\nDown=down.jpg\n";

INSTANTIATE_TEST_SUITE_P(
    Pack, BrokenSkinTest,
    testing::Values(
        BrokenSkinCase{"MissingScreenKey", kScreen,
                       "Disabled item not specified in skin file section Screen"},
        BrokenSkinCase{"MissingEntry",
                       "[SCREEN]\nMain=main.jpg\nMask=mask.bmp\nOver=over.jpg\nDown=down.jpg\n"
                       "Disabled=disabled.jpg\n[TEXT]\n1=TEXT_A,1,1,1,1\n3=TEXT_B,1,1,1,1\n",
                       "2 item not specified in skin file section TEXT"},
        BrokenSkinCase{"ImageInASubfolder",
                       "[SCREEN]\nMain=main.jpg\nMask=mask.bmp\nOver=over.jpg\nDown=down.jpg\n"
                       "Disabled=../disabled.jpg\n",
                       "the image ../disabled.jpg must lie beside the skin file"}),
    [](const testing::TestParamInfo<BrokenSkinCase>& info) { return info.param.name; });

struct BrokenImageCase {
    const char* name;
    const char* sections;  // added to a good [SCREEN]
    const char* image;
    std::optional<std::string> bytes;  // none: the file is missing
    const char* message;               // after "File: " and the image's path
};

void PrintTo(const BrokenImageCase& value, std::ostream* out) {
    *out << value.name;
}

class BrokenImageTest : public testing::TestWithParam<BrokenImageCase> {};

TEST_P(BrokenImageTest, IsRefusedWithTheStubsMessage) {
    const BrokenImageCase& c = GetParam();
    JobFixture job;
    TempDir::WriteFile(job.dir.File("skin/skin.ini"),
                       std::string(kScreen) + "Disabled=disabled.jpg\n" + c.sections);
    std::string image = job.dir.File(std::string("skin/") + c.image);
    if (c.bytes) {
        TempDir::WriteFile(image, *c.bytes);
    } else {
        std::filesystem::remove(image);
    }
    ProcessResult built =
        RunProcess({VERLO_PACK, "build", job.JobPath(), "-o", job.dir.File("setup")});
    EXPECT_EQ(built.status, 1);
    EXPECT_EQ(built.err, "verlo-pack: " + job.dir.File("skin/skin.ini") + ": File: " + image +
                             c.message + "\n");
    EXPECT_FALSE(std::filesystem::exists(job.dir.File("setup")));
}

const char kNotAPicture[] = " is not a readable picture (not a BMP, JPEG, GIF or PNG picture)!";

INSTANTIATE_TEST_SUITE_P(
    Pack, BrokenImageTest,
    testing::Values(BrokenImageCase{"MissingImage", "", "over.jpg", std::nullopt, " not found!"},
                    BrokenImageCase{"TextAsMask", "", "mask.bmp", "image mask.bmp", kNotAPicture},
                    BrokenImageCase{"EmptyMain", "", "main.jpg", "", kNotAPicture},
                    BrokenImageCase{"MissingThumb",
                                    "[SCROLLERS]\n1=SCROLL_A,1,1,9,9,t.bmp,t.bmp,V,0,\n", "t.bmp",
                                    std::nullopt, " not found!"},
                    BrokenImageCase{"BrokenThumb",
                                    "[SLIDERS]\n1=SLIDER_A,1,1,9,9,t.bmp,t.bmp,H,5,\n", "t.bmp",
                                    "thumb", kNotAPicture}),
    [](const testing::TestParamInfo<BrokenImageCase>& info) { return info.param.name; });

TEST(PackTool, SliderThumbsArePackedOnce) {
    JobFixture job;
    TempDir::WriteFile(
        job.dir.File("skin/skin.ini"),
        std::string(kScreen) +
            "Disabled=disabled.jpg\n[SLIDERS]\n1=SLIDER_A,1,1,9,9,t.bmp,tp.bmp,H,5,\n"
            "[SCROLLERS]\n1=SCROLL_A,1,1,9,9,t.bmp,sp.bmp,V,0,\n" +
            JobFixture::kWindowControls);
    std::vector<std::string> lengths;
    int side = 3;
    for (const char* thumb : {"t.bmp", "tp.bmp", "sp.bmp"}) {
        std::string bytes =
            testimages::Encode(testimages::Solid(side, side, gfx::Rgb(0, 0, 0)), "bmp");
        TempDir::WriteFile(job.dir.File(std::string("skin/") + thumb), bytes);
        lengths.push_back(std::to_string(bytes.size()));
        ++side;
    }
    ProcessResult built =
        RunProcess({VERLO_PACK, "build", job.JobPath(), "-o", job.dir.File("setup")});
    ASSERT_EQ(built.status, 0) << built.err;
    std::string dump = Dump(job.dir.File("setup"));
    EXPECT_NE(dump.find("File7.Name: t.bmp\nFile7.Length: " + lengths[0] +
                        "\nFile8.Name: tp.bmp\nFile8.Length: " + lengths[1] +
                        "\nFile9.Name: sp.bmp\nFile9.Length: " + lengths[2] + "\n"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("PackedFileCount: 10\n"), std::string::npos);
}

// verlo-pack needs no desktop: neither it nor any library it loads is a window, desktop or
// drawing library. GdkPixbuf, which decodes the skin's pictures, and GLib may be there.
TEST(PackTool, LoadsNoWindowOrDrawingLibrary) {
    ProcessResult ldd = RunProcess({"/usr/bin/ldd", VERLO_PACK});
    ASSERT_EQ(ldd.status, 0) << ldd.err;
    ASSERT_NE(ldd.out.find("libc.so"), std::string::npos) << ldd.out;
    for (const char* library : {"libgtk", "libgdk-3", "libcairo", "libpango"}) {
        EXPECT_EQ(ldd.out.find(library), std::string::npos) << library << " in\n" << ldd.out;
    }
}

}  // namespace
