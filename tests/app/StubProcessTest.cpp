#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/sys/SingleInstanceLock.h"
#include "support/JobFixture.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

// Builds stubs with the real verlo-pack and runs them with a private TMPDIR and
// XDG_RUNTIME_DIR, reading what they print.
class StubProcessTest : public testing::Test {
protected:
    std::string BuildStub() {
        ProcessResult built =
            RunProcess({VERLO_PACK, "build", job.JobPath(), "-o", job.dir.File("setup")});
        EXPECT_EQ(built.status, 0) << built.err;
        return job.dir.File("setup");
    }

    ProcessResult RunStub(const std::string& path) {
        return RunProcess({path}, {"TMPDIR=" + tmp.Path(), "XDG_RUNTIME_DIR=" + runtime.Path()});
    }

    std::string PrivateFolder() const {
        return tmp.File("verlo-" + std::to_string(::getuid())) + "/";
    }

    static void Rewrite(const std::string& path, const std::function<void(std::string&)>& change) {
        std::string bytes = TempDir::ReadFile(path);
        change(bytes);
        TempDir::WriteFile(path, bytes);
    }

    JobFixture job;
    TempDir tmp;
    TempDir runtime;
};

TEST_F(StubProcessTest, AGoodStubLeavesItsFilesAndMarkerAndExitsZero) {
    ProcessResult run = RunStub(BuildStub());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    for (const char* name : {"skin.ini", "main.jpg", "mask.bmp", "over.jpg", "down.jpg",
                             "disabled.jpg", "readme.txt"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(PrivateFolder() + name)) << name;
    }
    EXPECT_EQ(TempDir::ReadFile(PrivateFolder() + "setup.txt"), std::string("\1\0\0\0"
                                                                            "3",
                                                                            5));
}

TEST(StubFile, CarriesItsOffsetSlotExactlyOnce) {
    std::string stub = TempDir::ReadFile(VERLO_STUB);
    std::string slot = std::string("QxOffsetSlot") + std::string(4, '\0');
    auto first = stub.find(slot);
    ASSERT_NE(first, std::string::npos) << "an unpatched slot holds offset 0";
    EXPECT_EQ(stub.find("QxOffsetSlot", first + 1), std::string::npos);
}

TEST_F(StubProcessTest, AStubWithoutPackageSaysSo) {
    ProcessResult run = RunStub(VERLO_STUB);
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(run.err,
              "verlo-stub: Error: Error: this file does not appear to be a Verlo file.\n"
              "verlo-stub: Error: Error opening " +
                  std::filesystem::canonical(VERLO_STUB).string() + " to extract package.\n");
}

struct BrokenStubCase {
    const char* name;
    std::function<void(std::string& bytes, std::size_t packageAt)> breakIt;
    const char* message;
};

void PrintTo(const BrokenStubCase& value, std::ostream* out) {
    *out << value.name;
}

class BrokenStubTest : public StubProcessTest,
                       public testing::WithParamInterface<BrokenStubCase> {};

TEST_P(BrokenStubTest, PrintsTheReadersMessageAndExits255) {
    std::string stub = BuildStub();
    std::size_t packageAt = std::filesystem::file_size(VERLO_STUB);
    Rewrite(stub, [&](std::string& bytes) { GetParam().breakIt(bytes, packageAt); });
    ProcessResult run = RunStub(stub);
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(run.err, std::string("verlo-stub: Error: ") + GetParam().message +
                           "\nverlo-stub: Error: Error opening " + stub + " to extract package.\n");
}

INSTANTIATE_TEST_SUITE_P(
    Stub, BrokenStubTest,
    testing::Values(
        BrokenStubCase{"CutShort", [](std::string& b, std::size_t) { b.resize(b.size() - 3); },
                       "Error: invalid file size for packaged file."},
        BrokenStubCase{"CutInItems", [](std::string& b, std::size_t at) { b.resize(at + 120); },
                       "Error while reading from Verlo file."},
        BrokenStubCase{"WrongMagic", [](std::string& b, std::size_t at) { b[at + 4] = 'X'; },
                       "Error: this file does not appear to be a Verlo file."},
        BrokenStubCase{"Version4", [](std::string& b, std::size_t at) { b[at + 11] = 4; },
                       "Error: this version of the INI file is not supported."}),
    [](const testing::TestParamInfo<BrokenStubCase>& info) { return info.param.name; });

TEST_F(StubProcessTest, ASecondCopyIsRefused) {
    std::string stub = BuildStub();
    ::setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    sys::SingleInstanceLock running;
    ASSERT_TRUE(running.Acquire("GlobalMutexForVLO", ""));
    ProcessResult run = RunStub(stub);
    ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(run.err,
              "verlo-stub:  Error : The mutex failed to be created!  Only one instance of Verlo "
              "can run at one time!\n");
    EXPECT_FALSE(std::filesystem::exists(PrivateFolder() + "skin.ini")) << "no package was opened";
}

}  // namespace
