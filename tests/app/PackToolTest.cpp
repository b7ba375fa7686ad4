// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <vector>

#include "pack/JobFile.h"
#include "peers/FtpServer.h"
#include "peers/NginxServer.h"
#include "peers/ScriptedFtpServer.h"
#include "support/JobFixture.h"
#include "support/Process.h"
#include "support/TempDir.h"
#include "support/TestImages.h"
#include "support/TestPackages.h"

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
        JobErrorCase{"NoEquals", "Title\n", "", "8: expected KEY=VALUE"},
        JobErrorCase{"TwoItemsOneFile", "", "Url=http://mirror/b.bin\n",
                     " [Item1] and [Item2] both download to the file b.bin; give each item a URL "
                     "that ends in a file name of its own"},
        // The second item of one Id never got the server's size and was refused as
        // invalid at every run.
        JobErrorCase{"TwoItemsOneId", "", "Id=2\n",
                     " [Item1] and [Item2] both have Id=2; give each item an Id of its own"},
        JobErrorCase{"IdBelowOne", "", "Id=0\n",
                     " [Item1] has Id=0; an Id is 1 or more (leave Id= out to have one given)"},
        // The first item took the second's partial download for its own finished file.
        JobErrorCase{"AnotherItemsTemporaryFile", "", "Url=http://mirror/tmp_b.bin\n",
                     " [Item1] downloads to the file tmp_b.bin, which is the temporary file of "
                     "[Item2] (b.bin); give [Item1] a URL that ends in another file name"},
        // The stub refused it only at run time: "URL file name not specified!".
        JobErrorCase{"UrlWithoutAFileName", "", "Url=http://mirror/files/\n",
                     " [Item1] has a URL without a file name: http://mirror/files/; end it in the "
                     "name of the file to download"},
        JobErrorCase{"UnknownScheme", "", "Url=sftp://mirror/c.bin\n",
                     " [Item1] has a URL the stub cannot fetch: URL scheme not supported: sftp://"},
        JobErrorCase{"SchemeOfTheOtherProtocol", "", "Url=ftp://mirror/c.bin\n",
                     " [Item1] has a ftp:// URL but Protocol=HTTP; give it the protocol its URL "
                     "names"}),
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

// Items without Id= all had Id 0: the size column stayed empty and a finished file read
// "Completed, 0 bytes". They take the lowest Ids no item names, in list order.
TEST(JobFile, ItemsWithoutAnIdGetDistinctOnes) {
    JobFixture job;
    TempDir::WriteFile(job.JobPath(),
                       "[Package]\nSkin=skin/skin.ini\n[Item1]\nUrl=http://h/a\n"
                       "[Item2]\nId=1\nUrl=http://h/b\n[Item3]\nUrl=http://h/c\n"
                       "[Item4]\nId=4\nUrl=http://h/d\n[Item5]\nUrl=http://h/e\n");
    JobFile file;
    std::string error;
    ASSERT_TRUE(file.Load(job.JobPath(), error)) << error;
    std::vector<std::int32_t> ids;
    for (const auto& item : file.Package.Items) {
        ids.push_back(item->Id);
    }
    EXPECT_EQ(ids, (std::vector<std::int32_t>{2, 1, 3, 4, 5}));
}

// build and check refuse the job alike, naming both items, and write no stub.
TEST(PackTool, AFileNamedAsAnotherItemsTemporaryFileIsRefused) {
    JobFixture job;
    job.WriteJob("", "Url=http://127.0.0.1:1/tmp_b.bin\n");
    ProcessResult built =
        RunProcess({VERLO_PACK, "build", job.JobPath(), "-o", job.dir.File("setup")});
    EXPECT_EQ(built.status, 1);
    EXPECT_NE(built.err.find("[Item1] downloads to the file tmp_b.bin, which is the temporary "
                             "file of [Item2] (b.bin)"),
              std::string::npos)
        << built.err;
    EXPECT_FALSE(std::filesystem::exists(job.dir.File("setup")));
    ProcessResult checked = RunProcess({VERLO_PACK, "check", job.JobPath()});
    EXPECT_EQ(checked.status, 1);
    EXPECT_EQ(checked.err, built.err);
    EXPECT_EQ(checked.out, "");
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

// Like every error of verlo-pack, the reader's message carries the program's name (it
// used to stand there alone, unlike the other commands' errors).
TEST(PackTool, DumpOfABrokenPackagePrintsTheReadersMessage) {
    TempDir dir;
    TempDir::WriteFile(dir.File("bad"), "not a package at all");
    ProcessResult dump = RunProcess({VERLO_PACK, "dump", dir.File("bad")});
    EXPECT_EQ(dump.status, 1);
    EXPECT_EQ(dump.err, "verlo-pack: Error: this file does not appear to be a Verlo file.\n");
}

// dump shows what it can of a package the stub refuses, then fails with the stub's message.
struct RefusedPackageCase {
    const char* name;
    std::vector<std::string> packedNames;
    std::string message;
};

void PrintTo(const RefusedPackageCase& value, std::ostream* out) {
    *out << value.name;
}

class RefusedPackageTest : public testing::TestWithParam<RefusedPackageCase> {};

TEST_P(RefusedPackageTest, DumpExitsOneWithTheStubsMessage) {
    TempDir dir;
    TestPackage package;
    package.Files.clear();
    for (const std::string& name : GetParam().packedNames) {
        package.Files.push_back({name, "data"});
    }
    package.Header.PackedFileCount = static_cast<std::int32_t>(package.Files.size());
    TempDir::WriteFile(dir.File("package"), package.Bytes());
    std::string message = GetParam().message;
    if (message.empty()) {
        message = "Error opening " + dir.File("package") + " to extract package.";
    }

    ProcessResult dump = RunProcess({VERLO_PACK, "dump", dir.File("package")});

    EXPECT_EQ(dump.status, 1);
    EXPECT_EQ(dump.err, "verlo-pack: " + message + "\n");
    EXPECT_EQ(dump.out.rfind("Magic: ", 0), 0u) << "the header is still shown";
}

INSTANTIATE_TEST_SUITE_P(
    Pack, RefusedPackageTest,
    testing::Values(
        RefusedPackageCase{"NoPackedFile", {}, ""},
        RefusedPackageCase{"ParentFolder",
                           {"skin.ini", ".."},
                           "Error: the packed file name \"..\" is not a plain file name."},
        RefusedPackageCase{"Path",
                           {"../skin.ini"},
                           "Error: the packed file name \"../skin.ini\" is not a plain file name."},
        RefusedPackageCase{"SameNameTwice",
                           {"skin.ini", "a.bin", "a.bin"},
                           "Error: the packed file name \"a.bin\" appears twice; the package is "
                           "damaged, build it again."},
        RefusedPackageCase{"ControlCharacter",
                           {"skin\x01.ini"},
                           "Error: the packed file name \"skin?.ini\" is not a plain file name."}),
    [](const testing::TestParamInfo<RefusedPackageCase>& info) { return info.param.name; });

struct CommandLineCase {
    const char* name;
    // "JOB" stands for the fixture's job file, "OUT" within an argument for a new file
    std::vector<std::string> args;
    int status;
    std::string start;  // how standard output (status 0) or standard error begins
};

void PrintTo(const CommandLineCase& value, std::ostream* out) {
    *out << value.name;
}

class PackCommandLineTest : public testing::TestWithParam<CommandLineCase> {};

// Help and results go to standard output, errors to standard error with the program's
// name on their first line, and usage errors end with 2 whatever the command.
TEST_P(PackCommandLineTest, FollowsTheConventions) {
    const CommandLineCase& c = GetParam();
    JobFixture job;
    std::vector<std::string> argv = {VERLO_PACK};
    for (std::string arg : c.args) {
        if (std::size_t out = arg.find("OUT"); out != std::string::npos) {
            arg.replace(out, 3, job.dir.File("built"));
        }
        argv.push_back(arg == "JOB" ? job.JobPath() : arg);
    }
    ProcessResult run = RunProcess(argv);
    EXPECT_EQ(run.status, c.status) << run.out << run.err;
    const std::string& shown = c.status == 0 ? run.out : run.err;
    EXPECT_EQ(shown.rfind(c.start, 0), 0u) << shown;
    EXPECT_EQ(c.status == 0 ? run.err : run.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Pack, PackCommandLineTest,
    testing::Values(
        CommandLineCase{"Help", {"--help"}, 0, "usage: verlo-pack COMMAND [ARGUMENTS]\n"},
        CommandLineCase{"ShortHelp", {"-h"}, 0, "usage: verlo-pack COMMAND [ARGUMENTS]\n"},
        CommandLineCase{"HelpCommand", {"help"}, 0, "usage: verlo-pack COMMAND [ARGUMENTS]\n"},
        CommandLineCase{"HelpForACommand", {"help", "fetch"}, 0, "usage: verlo-pack fetch ["},
        CommandLineCase{"CommandHelp", {"build", "--help"}, 0, "usage: verlo-pack build JOB.ini"},
        CommandLineCase{"HelpAfterArguments", {"dump", "x", "-h"}, 0, "usage: verlo-pack dump"},
        CommandLineCase{"Version", {"--version"}, 0, "verlo-pack " VERLO_VERSION "\n"},
        CommandLineCase{"NoCommand", {}, 2, "verlo-pack: a command is needed\nusage:"},
        CommandLineCase{"UnknownCommand", {"bild"}, 2, "verlo-pack: unknown command bild\n"},
        CommandLineCase{
            "UnknownOption", {"--verbose"}, 2, "verlo-pack: unknown option --verbose\n"},
        CommandLineCase{
            "HelpForAnUnknownCommand", {"help", "bild"}, 2, "verlo-pack: unknown command bild\n"},
        CommandLineCase{"BuildWithoutOutput",
                        {"build", "JOB"},
                        2,
                        "verlo-pack: -o OUT is missing: where to write the stub\n"
                        "usage: verlo-pack build JOB.ini -o OUT [--stub PATH]\n"},
        CommandLineCase{
            "BuildWithoutJob", {"build", "-o", "out"}, 2, "verlo-pack: the job file is missing\n"},
        CommandLineCase{
            "OutputWithoutValue", {"build", "JOB", "-o"}, 2, "verlo-pack: -o needs a value\n"},
        CommandLineCase{"BuildWithTwoJobs",
                        {"build", "JOB", "JOB", "-o", "out"},
                        2,
                        "verlo-pack: unexpected argument "},
        CommandLineCase{"BuildOfAMissingJob",
                        {"build", "/nonexistent/job.ini", "-o", "out"},
                        1,
                        "verlo-pack: /nonexistent/job.ini: cannot open the job file\n"},
        CommandLineCase{"DumpWithoutFile", {"dump"}, 2, "verlo-pack: the file is missing\n"},
        CommandLineCase{"SizeWithoutUrl",
                        {"size", "--ftp"},
                        2,
                        "verlo-pack: the URL is missing\nusage: verlo-pack size "},
        CommandLineCase{"FetchWithoutFolder",
                        {"fetch", "http://127.0.0.1/a"},
                        2,
                        "verlo-pack: URL and DIR are needed\n"},
        CommandLineCase{"FetchWithABadSize",
                        {"fetch", "--size", "-1", "u", "d"},
                        2,
                        "verlo-pack: --size needs a byte count from 0 to 4294967295, not \"-1\""},
        CommandLineCase{"CheckHelp", {"check", "--help"}, 0, "usage: verlo-pack check JOB.ini\n"},
        CommandLineCase{"CheckWithoutJob",
                        {"check"},
                        2,
                        "verlo-pack: the job file is missing\nusage: verlo-pack check JOB.ini\n"},
        CommandLineCase{
            "CheckWithAnOption", {"check", "-o", "JOB"}, 2, "verlo-pack: unknown option -o\n"},
        CommandLineCase{
            "CheckOfTwoJobs", {"check", "JOB", "JOB"}, 2, "verlo-pack: unexpected argument "},
        CommandLineCase{"CheckOfAMissingJob",
                        {"check", "/nonexistent/job.ini"},
                        1,
                        "verlo-pack: /nonexistent/job.ini: cannot open the job file\n"},
        CommandLineCase{"SizeWithAFetchOption",
                        {"size", "--threaded", "u"},
                        2,
                        "verlo-pack: unknown option --threaded\n"},
        // The arguments the GNU way: values joined or apart, one-letter options joined,
        // unique beginnings of long names, and -- before operands that look like options.
        CommandLineCase{"JoinedShortValue", {"build", "JOB", "-oOUT"}, 0, ""},
        CommandLineCase{
            "JoinedLongValue", {"build", "--stub=" VERLO_STUB, "-o", "OUT", "JOB"}, 0, ""},
        CommandLineCase{
            "AbbreviatedLongName", {"build", "-o", "OUT", "--st", VERLO_STUB, "JOB"}, 0, ""},
        CommandLineCase{"OperandsAfterDashDash", {"build", "-o", "OUT", "--", "JOB"}, 0, ""},
        CommandLineCase{
            "JoinedShortOptions", {"build", "JOB", "-ho", "OUT"}, 0, "usage: verlo-pack build "},
        CommandLineCase{"JoinedLongValueOfFetch",
                        {"fetch", "--size=-1", "u", "d"},
                        2,
                        "verlo-pack: --size needs a byte count from 0 to 4294967295, not \"-1\""},
        CommandLineCase{"HelpAfterDashDashIsAFile",
                        {"dump", "--", "-h"},
                        1,
                        "verlo-pack: -h: No such file or directory\n"},
        CommandLineCase{"OptionAfterDashDashIsAnOperand",
                        {"check", "JOB", "--", "--ftp"},
                        2,
                        "verlo-pack: unexpected argument --ftp\n"},
        CommandLineCase{"UnknownLongOptionWithValue",
                        {"dump", "--bogus=1", "x"},
                        2,
                        "verlo-pack: unknown option --bogus\nusage: verlo-pack dump FILE\n"},
        CommandLineCase{"UnknownJoinedShortOption",
                        {"build", "JOB", "-oZ", "-x"},
                        2,
                        "verlo-pack: unknown option -x\n"},
        CommandLineCase{"ValueForAnOptionWithout",
                        {"size", "--ftp=yes", "u"},
                        2,
                        "verlo-pack: --ftp takes no value\n"},
        CommandLineCase{"LongValueMissing",
                        {"fetch", "u", "d", "--user"},
                        2,
                        "verlo-pack: --user needs a value\n"},
        CommandLineCase{"AmbiguousLongName",
                        {"fetch", "--t", "I", "u", "d"},
                        2,
                        "verlo-pack: option --t is ambiguous (--type, --threaded)\n"},
        CommandLineCase{
            "HelpWithAValue", {"dump", "--help=x"}, 2, "verlo-pack: --help takes no value\n"}),
    [](const testing::TestParamInfo<CommandLineCase>& info) { return info.param.name; });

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
    ProcessResult dump = RunProcess({VERLO_PACK, "dump", dir.File("pkg")});
    EXPECT_EQ(dump.out, masked);
    // A package without packed files reads the same but is one no stub starts: dump used
    // to pass it with status 0 and now ends with the stub's message and status 1.
    bool refused = masked.find("PackedFileCount: 0\n") != std::string::npos;
    EXPECT_EQ(dump.status, refused ? 1 : 0) << dump.err;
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

// check refuses a job with build's message before it asks any server (the job's items
// point at a port where nothing listens, which would add lines to standard output).
void ExpectCheckRefusesAsBuild(const JobFixture& job, const ProcessResult& built) {
    ProcessResult checked = RunProcess({VERLO_PACK, "check", job.JobPath()});
    EXPECT_EQ(checked.status, 1);
    EXPECT_EQ(checked.err, built.err);
    EXPECT_EQ(checked.out, "");
}

TEST_P(BrokenSkinTest, IsRefusedWithTheStubsMessage) {
    JobFixture job;
    TempDir::WriteFile(job.dir.File("skin/skin.ini"), GetParam().skin);
    ProcessResult built =
        RunProcess({VERLO_PACK, "build", job.JobPath(), "-o", job.dir.File("setup")});
    EXPECT_EQ(built.status, 1);
    EXPECT_EQ(built.err,
              "verlo-pack: " + job.dir.File("skin/skin.ini") + ": " + GetParam().message + "\n");
    EXPECT_FALSE(std::filesystem::exists(job.dir.File("setup")));
    ExpectCheckRefusesAsBuild(job, built);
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
    ExpectCheckRefusesAsBuild(job, built);
}

const char kNotAPicture[] = " is not a readable picture (not a BMP, JPEG, GIF or PNG picture)!";

INSTANTIATE_TEST_SUITE_P(
    Pack, BrokenImageTest,
    testing::Values(
        BrokenImageCase{"MissingImage", "", "over.jpg", std::nullopt, " not found!"},
        BrokenImageCase{"TextAsMask", "", "mask.bmp", "image mask.bmp", kNotAPicture},
        BrokenImageCase{"EmptyMain", "", "main.jpg", "", kNotAPicture},
        BrokenImageCase{"MissingThumb", "[SCROLLERS]\n1=SCROLL_A,1,1,9,9,t.bmp,t.bmp,V,0,\n",
                        "t.bmp", std::nullopt, " not found!"},
        BrokenImageCase{"BrokenThumb", "[SLIDERS]\n1=SLIDER_A,1,1,9,9,t.bmp,t.bmp,H,5,\n", "t.bmp",
                        "thumb", kNotAPicture},
        // Refused by its header's size, before anything is decoded.
        BrokenImageCase{"MainPastTheBudget", "", "main.jpg", testimages::PngHeader(16384, 4096),
                        " is a picture of 16384 x 4096 pixels, more than the 128 MiB "
                        "of memory a skin may take! Make the picture smaller."}),
    [](const testing::TestParamInfo<BrokenImageCase>& info) { return info.param.name; });

// Each picture within the skin's memory budget, together past it: the window refuses such
// a skin at every start, so build and check refuse it.
TEST(PackTool, ASkinWhosePicturesPassTheBudgetTogetherIsRefused) {
    JobFixture job;
    const std::string picture =
        testimages::Encode(testimages::Solid(4096, 3000, gfx::Rgb(1, 2, 3)), "jpeg");
    for (const char* name : {"main.jpg", "over.jpg", "down.jpg"}) {
        TempDir::WriteFile(job.dir.File(std::string("skin/") + name), picture);
    }
    ProcessResult built =
        RunProcess({VERLO_PACK, "build", job.JobPath(), "-o", job.dir.File("setup")});
    EXPECT_EQ(built.status, 1);
    EXPECT_EQ(built.err, "verlo-pack: " + job.dir.File("skin/skin.ini") +
                             ": the skin's pictures take 141 MiB of memory together, more than "
                             "the 128 MiB a skin may take, so the stub would refuse it; make the "
                             "pictures smaller\n");
    EXPECT_FALSE(std::filesystem::exists(job.dir.File("setup")));
    ExpectCheckRefusesAsBuild(job, built);
}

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

// The progress lines stay byte for byte for programs that read them, and on a terminal
// with --lines; on a terminal alone one line shows the progress instead.
TEST(PackTool, FetchShowsOneProgressLineOnlyOnATerminal) {
    NginxServer http;
    http.Serve("f.bin", PatternedBody('f', 100000));
    TempDir dir;
    const std::vector<std::string> fetch = {VERLO_PACK, "fetch",           "--size",
                                            "100000",   http.Url("f.bin"), dir.Path()};
    ProcessResult piped = RunProcess(fetch);
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out.rfind("progress 512 512\nprogress 1024 512\n", 0), 0u);
    const std::string end = "progress 100000 160\nresult 100000 completed=1\nended\n";
    ASSERT_GT(piped.out.size(), end.size());
    EXPECT_EQ(piped.out.substr(piped.out.size() - end.size()), end);

    std::filesystem::remove(dir.File("f.bin"));
    ProcessResult terminal = RunInTerminal(fetch, {});
    EXPECT_EQ(terminal.status, 0) << terminal.out;
    EXPECT_EQ(terminal.out.find("progress "), std::string::npos) << terminal.out;
    EXPECT_EQ(terminal.out.rfind("\r\x1b[K512 of 100,000 bytes  ", 0), 0u) << terminal.out;
    EXPECT_NE(terminal.out.find("\r\x1b[Kresult 100000 completed=1\r\nended\r\n"),
              std::string::npos)
        << terminal.out;

    std::filesystem::remove(dir.File("f.bin"));
    std::vector<std::string> withLines = fetch;
    withLines.insert(withLines.begin() + 2, "--lines");
    ProcessResult lines = RunInTerminal(withLines, {});
    EXPECT_EQ(lines.status, 0) << lines.out;
    EXPECT_EQ(lines.out.rfind("progress 512 512\r\nprogress 1024 512\r\n", 0), 0u);
    EXPECT_EQ(lines.out.find("\x1b[K"), std::string::npos);
}

// Two fetches of one URL into one folder. The first is stopped while it holds the
// temporary file; the second is refused and names that file, and the first then ends
// with the server's file. Both used to append to the one temporary file, and one of them
// called a file of nearly twice the size complete.
TEST(PackTool, ASecondFetchIntoTheSameFileIsRefused) {
    NginxServer http({}, "location = /slow.bin { limit_rate_after 16k; limit_rate 64k; }");
    const std::string body = PatternedBody('s', 256 * 1024);
    http.Serve("slow.bin", body);
    TempDir dir;
    TempDir logs;
    ProcessResult run = RunProcess(
        {"/bin/sh", "-c",
         "\"$0\" fetch --size \"$3\" \"$1\" \"$2\" >\"$4\" 2>&1 & first=$!; "
         "until [ -s \"$2/tmp_slow.bin\" ] || ! kill -0 $first 2>/dev/null; do sleep 0.05; "
         "done; kill -STOP $first; "
         "\"$0\" fetch --size \"$3\" \"$1\" \"$2\"; second=$?; "
         "kill -CONT $first; wait $first; echo \"first=$? second=$second\"",
         VERLO_PACK, http.Url("slow.bin"), dir.Path(), std::to_string(body.size()),
         logs.File("first")});
    EXPECT_EQ(run.out, "result 0 completed=0\nerror: Another download is writing to " +
                           dir.File("tmp_slow.bin") +
                           ". Wait until it has ended, then try again.\nended\n"
                           "first=0 second=1\n")
        << TempDir::ReadFile(logs.File("first"));
    EXPECT_EQ(TempDir::ReadFile(dir.File("slow.bin")), body);
    EXPECT_FALSE(std::filesystem::exists(dir.File("tmp_slow.bin")));
}

// A file size limit makes the write fail with the system's reason; the limit's signal
// used to end the program without a word.
TEST(PackTool, AFileSizeLimitIsAWriteError) {
    NginxServer http;
    http.Serve("f.bin", PatternedBody('f', 100000));
    TempDir dir;
    ProcessResult run =
        RunProcess({"/bin/sh", "-c", "ulimit -f 8 && exec \"$0\" fetch --size 100000 \"$1\" \"$2\"",
                    VERLO_PACK, http.Url("f.bin"), dir.Path()});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.out.find("Error while writing to file local file."), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(std::strerror(EFBIG)), std::string::npos) << run.out;
    EXPECT_FALSE(std::filesystem::exists(dir.File("f.bin")));
}

// A job with the fixture's skin and these items, each "[ItemN]" section given as its
// URL and further lines.
void WriteCheckJob(const JobFixture& job,
                   const std::vector<std::pair<std::string, std::string>>& items) {
    std::string text = "[Package]\nSkin=skin/skin.ini\n";
    for (std::size_t i = 0; i < items.size(); ++i) {
        text +=
            "[Item" + std::to_string(i + 1) + "]\nUrl=" + items[i].first + "\n" + items[i].second;
    }
    TempDir::WriteFile(job.JobPath(), text);
}

ProcessResult Check(const JobFixture& job) {
    return RunProcess({VERLO_PACK, "check", job.JobPath()});
}

// A failed query's error reads as in verlo-pack's other commands: as size prints it.
TEST(PackCheck, PrintsOneLinePerItemAndFailsWhenAnyFails) {
    NginxServer http;
    http.Serve("good.bin", PatternedBody('g', 1000));
    http.Serve("short.bin", PatternedBody('s', 700));
    JobFixture job;
    WriteCheckJob(job, {{http.Url("good.bin"), "Size=1000\n"},
                        {http.Url("missing.bin"), "Size=1000\n"},
                        {http.Url("short.bin"), "Size=1000\n"}});
    ProcessResult size = RunProcess({VERLO_PACK, "size", http.Url("missing.bin")});
    const std::string program = "verlo-pack: ";
    ASSERT_EQ(size.err, program + "error: File does not exist on the server (HTTP 404)\n");
    ProcessResult checked = Check(job);
    EXPECT_EQ(checked.status, 1);
    EXPECT_EQ(checked.out, "Item1 " + http.Url("good.bin") +
                               ": OK: 1000 bytes, type application/octet-stream\n" + "Item2 " +
                               http.Url("missing.bin") + ": " + size.err.substr(program.size()) +
                               "Item3 " + http.Url("short.bin") +
                               ": size mismatch: expected 1000 bytes, the server has 700\n");
    EXPECT_EQ(checked.err, "verlo-pack: 2 of 3 items failed the check\n");
}

// FTP items are asked with their own login and transfer type, and an item without a
// size takes the server's, as in the stub.
TEST(PackCheck, PassesAJobWithFtpAndHttpItems) {
    FtpServer ftp;
    ftp.Serve("f.bin", PatternedBody('f', 3000));
    NginxServer http;
    http.Serve("h.bin", PatternedBody('h', 42));
    JobFixture job;
    const std::string login = std::string("Protocol=ftp\nUser=") + FtpServer::kUser +
                              "\nPassword=" + FtpServer::kPassword + "\n";
    WriteCheckJob(
        job, {{ftp.Url("f.bin"), login + "Size=3000\nTransferType=I\n"}, {http.Url("h.bin"), ""}});
    ProcessResult checked = Check(job);
    EXPECT_EQ(checked.status, 0) << checked.err;
    EXPECT_EQ(checked.out, "Item1 " + ftp.Url("f.bin") + ": OK: 3000 bytes, type UNKNOWN\n" +
                               "Item2 " + http.Url("h.bin") +
                               ": OK: 42 bytes, type application/octet-stream\n");
    EXPECT_EQ(checked.err, "");
}

// The README's example of check and check's help show the lines as check prints them:
// they used to show an error in the stub's box format ("Error: 111 \\r ...") and a
// "redirect: ..." line that check no longer prints, as redirects are followed.
void ExpectTheDocumentsShowCheckLines(const std::string& printed) {
    auto errorText = [](const std::string& text) {
        std::size_t from = text.find("error: Error 111");
        std::size_t to = text.find("(Connection refused", from);
        return from == std::string::npos ? std::string() : text.substr(from, to - from);
    };
    std::string readme = TempDir::ReadFile(VERLO_SKINS_DIR "/../README.md");
    EXPECT_NE(errorText(printed), "") << printed;
    EXPECT_EQ(errorText(readme), errorText(printed));
    ProcessResult help = RunProcess({VERLO_PACK, "help", "check"});
    EXPECT_NE(help.out.find("\"ItemN URL (redirected to FINAL): \""), std::string::npos)
        << help.out;
    EXPECT_EQ(help.out.find("redirect: "), std::string::npos) << help.out;
}

// The other failures an item can meet, each item's line as it starts and a part of it:
// a redirect that ends at a refusal (nginx answers 301 for a folder named without its
// slash, then 403 for the folder, which it does not list), a refused login,
// the item's transfer type reaching the server (pyftpdlib gives no size in ASCII mode)
// and a server that is not there. Passwords are never shown.
TEST(PackCheck, NamesRedirectsAndErrorsWithoutPasswords) {
    FtpServer ftp;
    ftp.Serve("f.bin", PatternedBody('f', 10));
    ftp.Serve("e.bin", PatternedBody('e', 10));
    NginxServer http;
    std::filesystem::create_directory(http.FilePath("folder"));
    const std::string ftpItem = std::string("Protocol=ftp\nUser=") + FtpServer::kUser + "\n";
    const std::string nowhere = "http://127.0.0.1:1/nothing";
    JobFixture job;
    WriteCheckJob(job, {{http.Url("folder"), ""},
                        {ftp.Url("e.bin"), ftpItem + "Password=wrong-secret\n"},
                        {ftp.Url("f.bin"),
                         ftpItem + "Password=" + FtpServer::kPassword + "\nTransferType=A\n"},
                        {nowhere, ""}});
    const struct {
        std::string start;
        std::string part;
    } lines[] = {
        {"Item1 " + http.Url("folder") + " (redirected to " + http.Url("folder/") +
             "): error: Error code in HTTP header.",
         "(HTTP 403)"},
        {"Item2 " + ftp.Url("e.bin") + ": error: Invalid username or password!", "(FTP 530)"},
        {"Item3 " + ftp.Url("f.bin") + ": error: ", "SIZE not allowed in ASCII mode"},
        {"Item4 " + nowhere + ": error: Error 111: Error while connecting to the socket.",
         "Connection refused"},
    };
    ProcessResult checked = Check(job);
    EXPECT_EQ(checked.status, 1);
    std::istringstream out(checked.out);
    for (const auto& expected : lines) {
        std::string line;
        std::getline(out, line);
        EXPECT_EQ(line.rfind(expected.start, 0), 0u) << line;
        EXPECT_NE(line.find(expected.part), std::string::npos) << line;
    }
    EXPECT_TRUE(out.peek() == EOF) << checked.out;
    EXPECT_EQ(checked.out.find("wrong-secret"), std::string::npos) << checked.out;
    EXPECT_EQ(checked.out.find(FtpServer::kPassword), std::string::npos) << checked.out;
    EXPECT_EQ(checked.err, "verlo-pack: 4 of 4 items failed the check\n");
    ExpectTheDocumentsShowCheckLines(checked.out);
}

// A server's text reaches the terminal escaped, as dump shows package text: control
// characters in an FTP reply cannot act on the terminal, in check, size or fetch.
TEST(PackCheck, EscapesTheServersText) {
    FtpScript script;
    script.replies["SIZE"] = "550 \x1b]0;title\x07gone\\\r\n";
    ScriptedFtpServer ftp(script);
    JobFixture job;
    WriteCheckJob(job, {{ftp.Url("f.bin"), "Protocol=ftp\nUser=u\nPassword=p\n"}});
    TempDir folder;
    // A line break in server text must not fake a line of fetch's output either.
    const std::vector<std::string> ftpOptions = {"--ftp", "--user", "u", "--password", "p"};
    std::vector<std::string> size = {VERLO_PACK, "size"};
    size.insert(size.end(), ftpOptions.begin(), ftpOptions.end());
    size.push_back(ftp.Url("f.bin"));
    std::vector<std::string> fetch = {VERLO_PACK, "fetch"};
    fetch.insert(fetch.end(), ftpOptions.begin(), ftpOptions.end());
    fetch.insert(fetch.end(), {ftp.Url("f.bin"), folder.Path()});
    for (const auto& command :
         {std::vector<std::string>{VERLO_PACK, "check", job.JobPath()}, size, fetch}) {
        ProcessResult run = RunProcess(command);
        const std::string shown = run.out + run.err;
        EXPECT_EQ(run.status, 1) << command[1];
        EXPECT_NE(shown.find(" \\x1b]0;title\\x07gone\\\\"), std::string::npos)
            << command[1] << ": " << shown;
        EXPECT_EQ(shown.find('\x1b'), std::string::npos) << command[1];
        EXPECT_EQ(shown.find('\x07'), std::string::npos) << command[1];
    }
}

// A FIFO where verlo-pack reads or writes a file used to block it for good: fetch with
// one at the download's final name, dump and build with one as the stub. Each now ends
// with an error that names the path.
TEST(PackTool, AFifoInPlaceOfAFileIsAnErrorNotAHang) {
    NginxServer http;
    http.Serve("f.bin", PatternedBody('f', 3000));
    JobFixture job;
    TempDir folder;
    const std::string fifo = folder.File("f.bin");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::vector<std::string> commands[] = {
        {VERLO_PACK, "fetch", "--lines", http.Url("f.bin"), folder.Path()},
        {VERLO_PACK, "dump", fifo},
        {VERLO_PACK, "build", job.JobPath(), "-o", job.dir.File("setup"), "--stub", fifo},
    };
    for (const auto& command : commands) {
        ProcessResult run = RunProcess(command);
        EXPECT_EQ(run.status, 1) << command[1];
        EXPECT_NE((run.out + run.err).find(fifo), std::string::npos)
            << command[1] << ": " << run.out << run.err;
    }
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
