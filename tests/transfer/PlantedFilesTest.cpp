// SPDX-License-Identifier: MIT
// What someone else may have put at a download's names in the destination folder: a FIFO
// must not hang the download, and a hard link must not let it change another file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <sstream>

#include "pack/FetchCommand.h"
#include "peers/NginxServer.h"
#include "peers/SuiteServer.h"
#include "platform/sys/WholeFile.h"
#include "support/TempDir.h"

namespace {

const std::string kBody(3000, 'b');
const std::string kOther(1000, 'o');

struct PlantedCase {
    const char* name;
    const char* planted;  // the name in the destination folder
    bool fifo;            // a FIFO there; otherwise a hard link to a file elsewhere
    int status;
};

void PrintTo(const PlantedCase& value, std::ostream* out) {
    *out << value.name;
}

class PlantedFileTest : public SuiteServer<NginxServer, testing::TestWithParam<PlantedCase>> {
protected:
    static void SetUpTestSuite() {
        SuiteServer::SetUpTestSuite();
        server->Serve("f.bin", kBody);
    }

    TempDir folder;
    TempDir elsewhere;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_P(PlantedFileTest, NeitherHangsNorWritesThroughIt) {
    const PlantedCase& test = GetParam();
    const std::string planted = folder.File(test.planted);
    if (test.fifo) {
        ASSERT_EQ(::mkfifo(planted.c_str(), 0600), 0);
    } else {
        TempDir::WriteFile(elsewhere.File("other"), kOther);
        ASSERT_EQ(::link(elsewhere.File("other").c_str(), planted.c_str()), 0);
    }

    EXPECT_EQ(FetchCommand::Fetch({server->Url("f.bin"), folder.Path()}, out, err), test.status)
        << out.str();

    if (test.fifo) {
        EXPECT_NE(out.str().find("error: "), std::string::npos) << out.str();
        EXPECT_NE(out.str().find(planted), std::string::npos) << "names the path: " << out.str();
        struct stat info {};
        ASSERT_EQ(::lstat(planted.c_str(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "left as it was";
    } else {
        EXPECT_EQ(TempDir::ReadFile(folder.File("f.bin")), kBody) << "downloaded from byte 0";
        EXPECT_EQ(TempDir::ReadFile(elsewhere.File("other")), kOther) << "the other file is kept";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Destination, PlantedFileTest,
    testing::Values(PlantedCase{"FifoAtTheFinalName", "f.bin", true, 1},
                    PlantedCase{"FifoAtTheTemporaryName", "tmp_f.bin", true, 1},
                    PlantedCase{"HardLinkAtTheTemporaryName", "tmp_f.bin", false, 0}),
    [](const testing::TestParamInfo<PlantedCase>& info) { return info.param.name; });

// verlo-pack dump and build read stubs through the same opening.
TEST(PlantedFile, AFifoIsNoFileToRead) {
    TempDir folder;
    ASSERT_EQ(::mkfifo(folder.File("fifo").c_str(), 0600), 0);
    std::string data;
    EXPECT_FALSE(sys::ReadWholeFile(folder.File("fifo"), data));
    EXPECT_EQ(errno, EINVAL);
}

}  // namespace
