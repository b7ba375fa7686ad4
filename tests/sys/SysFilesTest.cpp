// SPDX-License-Identifier: MIT
// The sys files' rules that hold on every system.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/sys/AppendFile.h"
#include "platform/sys/FileSource.h"
#include "platform/sys/LocalFiles.h"
#include "platform/sys/Paths.h"
#include "platform/sys/ReplacingFile.h"
#include "platform/sys/SingleInstanceLock.h"
#include "platform/sys/SystemText.h"
#include "platform/sys/WholeFile.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

namespace {

// EWOULDBLOCK is the code for a lock that another holder has, so the test checks both sides: the
// second lock must fail with it, and a lock that fails for another reason must not.
TEST(SingleInstanceLock, OnlyOneHolderAtATime) {
    TempDir dir;
    ScopedEnvironment runtime("XDG_RUNTIME_DIR", nullptr);
    {
        // The scope ends the first lock. The last Acquire in this test uses the same name and
        // folder and can succeed only once the destructor has let go.
        sys::SingleInstanceLock first;
        ASSERT_TRUE(first.Acquire("TestLock", dir.Path()));
        sys::SingleInstanceLock second;
        // Cleared so that a value left by an earlier call cannot satisfy the check on EWOULDBLOCK
        // below.
        errno = 0;
        EXPECT_FALSE(second.Acquire("TestLock", dir.Path()));
        EXPECT_EQ(errno, EWOULDBLOCK) << "held by the first";
    }
    // A folder that is not there is no other holder.
    sys::SingleInstanceLock nowhere;
    EXPECT_FALSE(nowhere.Acquire("TestLock", dir.File("missing")));
    EXPECT_NE(errno, EWOULDBLOCK);
    sys::SingleInstanceLock afterRelease;
    EXPECT_TRUE(afterRelease.Acquire("TestLock", dir.Path()));
}

TEST(ReplacingFile, WithoutCommitTheOldFileStays) {
    TempDir dir;
    TempDir::WriteFile(dir.File("f"), "old");
    {
        // The scope ends without a Commit, so the destructor has run before the folder is looked
        // at.
        sys::ReplacingFile file;
        ASSERT_TRUE(file.Open(dir.File("f"), 0600));
        ASSERT_TRUE(file.Write("new"));
    }
    EXPECT_EQ(TempDir::ReadFile(dir.File("f")), "old");
    // Counting the entries finds a leftover whatever its name: the folder should hold "f" alone,
    // and a temporary file left behind would make it 2.
    std::size_t entries = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1u) << "the temporary file is removed";
}

}  // namespace

namespace {

TEST(CreateFolder, MakesOneLevelAndAcceptsAnExistingFolder) {
    TempDir dir;
    EXPECT_TRUE(sys::CreateFolder(dir.File("new")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("new")));
    // An existing folder counts as success, so a caller need not look for it first.
    EXPECT_TRUE(sys::CreateFolder(dir.File("new"))) << "already there";
    EXPECT_TRUE(sys::PathExists(dir.File("new")));

    // The parent "missing" does not exist and is not made on the way, hence ENOENT.
    EXPECT_FALSE(sys::CreateFolder(dir.File("missing/deeper")));
    EXPECT_EQ(errno, ENOENT);
    TempDir::WriteFile(dir.File("file"), "x");
    // Something under the name is not enough: a plain file there is a failure, told apart from the
    // missing parent by ENOTDIR.
    EXPECT_FALSE(sys::CreateFolder(dir.File("file")));
    EXPECT_EQ(errno, ENOTDIR);
    EXPECT_FALSE(sys::PathExists(dir.File("nothing")));
}

}  // namespace

namespace {

// Names with letters beyond ASCII go through every file call unchanged (on Windows they
// are UTF-16 at the call).
TEST(FileNames, LettersBeyondAsciiWorkInEveryCall) {
    TempDir dir;
    // The names are spelled as UTF-8 bytes, which keeps them independent of the source file's
    // encoding. They mix two-byte and three-byte letters with spaces.
    const std::string folder = dir.File("Ordner \xc3\xa4\xc3\xb6\xc3\xbc \xe6\x97\xa5\xe6\x9c\xac");
    // The space after \x9f also ends the escape: a hex escape takes every hex digit that follows,
    // and an "e" right behind it would become part of the number.
    const std::string name = folder + "/gr\xc3\xbc\xc3\x9f e \xe2\x82\xac.bin";
    const std::string moved = folder + "/\xd0\xb6\xd1\x83\xd0\xba.bin";
    ASSERT_TRUE(sys::CreateFolder(folder));
    EXPECT_TRUE(std::filesystem::is_directory(TempDir::FileSystemPath(folder)));

    // This object lives on to the end of the test, so the append, the move and the removal below
    // must work on the committed file while it still exists.
    sys::ReplacingFile written;
    ASSERT_TRUE(written.Open(name, 0644));
    ASSERT_TRUE(written.Write("first"));
    ASSERT_TRUE(written.Commit());
    {
        // The scope closes the appended file before its length is asked for by name and before it
        // is moved.
        sys::AppendFile appended;
        ASSERT_TRUE(appended.Open(name));
        // Length counts what was in the file before the open: "first" gives 5, and the 7 bytes of
        // " second" make it 12.
        EXPECT_EQ(appended.Length(), 5);
        EXPECT_EQ(appended.Write(" second", 7), 7u);
        EXPECT_EQ(appended.Length(), 12);
    }
    std::int64_t length = 0;
    ASSERT_TRUE(sys::ReadableFileLength(name, length));
    EXPECT_EQ(length, 12);

    ASSERT_TRUE(sys::MoveFile(name, moved));
    EXPECT_FALSE(sys::PathExists(name));
    EXPECT_EQ(TempDir::ReadFile(moved), "first second");
    ASSERT_TRUE(sys::RemoveFile(moved));
    EXPECT_FALSE(sys::PathExists(moved));
}

TEST(AppendFile, TruncateStartsTheFileAnew) {
    TempDir dir;
    TempDir::WriteFile(dir.File("partial"), "stale bytes");
    sys::AppendFile file;
    ASSERT_TRUE(file.Open(dir.File("partial")));
    // Without an argument nothing is kept: the 11 old bytes go, and the next write lands at the
    // start. Bytes left over would show up behind "fresh".
    ASSERT_TRUE(file.Truncate());
    EXPECT_EQ(file.Length(), 0);
    EXPECT_EQ(file.Write("fresh", 5), 5u);
    file.Close();
    EXPECT_EQ(TempDir::ReadFile(dir.File("partial")), "fresh");
}

TEST(AppendFile, TruncateKeepsTheFirstBytes) {
    TempDir dir;
    TempDir::WriteFile(dir.File("partial"), "kept, cut");
    sys::AppendFile file;
    ASSERT_TRUE(file.Open(dir.File("partial")));
    // The argument is the number of bytes to keep. Of the 9 bytes in "kept, cut" the first 4 stay,
    // and the "!" goes in at offset 4, right behind them.
    ASSERT_TRUE(file.Truncate(4));
    EXPECT_EQ(file.Write("!", 1), 1u);
    file.Close();
    EXPECT_EQ(TempDir::ReadFile(dir.File("partial")), "kept!");
}

// Two writers appending to one file would interleave their bytes: while one holds the
// file, another open of it is refused, and it is free again after the close.
TEST(AppendFile, OnlyOneWriterHoldsTheFile) {
    TempDir dir;
    sys::AppendFile first;
    ASSERT_TRUE(first.Open(dir.File("tmp_f")));
    sys::AppendFile second;
    errno = 0;
    EXPECT_FALSE(second.Open(dir.File("tmp_f")));
    EXPECT_EQ(errno, EWOULDBLOCK);
    first.Close();
    // The refused open must leave the second object usable, since the same object is opened again
    // here.
    EXPECT_TRUE(second.Open(dir.File("tmp_f")));
}

TEST(AppendFile, MovesOnlyTheFileItWrote) {
    TempDir dir;
    const std::string name = dir.File("tmp_f");
    sys::AppendFile file;
    ASSERT_TRUE(file.Open(name));
    EXPECT_EQ(file.Write("mine", 4), 4u);
    // Someone who may write to the folder puts another file under the name.
    ASSERT_TRUE(sys::MoveFile(name, dir.File("aside")));
    TempDir::WriteFile(name, "theirs");
    // The name now leads to a file other than the one held open, so MoveTo answers Replaced and
    // moves nothing: the target is not made, the other file keeps its bytes, and the object ends
    // up closed.
    EXPECT_EQ(file.MoveTo(dir.File("f")), sys::AppendFile::Move::Replaced);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(sys::PathExists(dir.File("f")));
    EXPECT_EQ(TempDir::ReadFile(name), "theirs");

    // The counterpart: the name still leads to the file that was written, so the bytes arrive
    // under the new name and the old name is gone.
    sys::AppendFile own;
    ASSERT_TRUE(own.Open(dir.File("tmp_g")));
    EXPECT_EQ(own.Write("whole", 5), 5u);
    EXPECT_EQ(own.MoveTo(dir.File("g")), sys::AppendFile::Move::Moved);
    EXPECT_EQ(TempDir::ReadFile(dir.File("g")), "whole");
    EXPECT_FALSE(sys::PathExists(dir.File("tmp_g")));
}

TEST(AppendFile, AnEmptyFileIsDroppedAtTheClose) {
    TempDir dir;
    struct Case {
        const char* bytes;
        bool stays;
    };
    // Writing zero bytes stands for a file that was opened but got no data. A single write of real
    // data is enough to keep the file, even if it is incomplete.
    for (const Case& c : {Case{"", false}, Case{"partial", true}}) {
        SCOPED_TRACE(c.bytes);
        const std::string name = dir.File("tmp_f");
        sys::AppendFile file;
        ASSERT_TRUE(file.Open(name));
        EXPECT_EQ(file.Write(c.bytes, std::strlen(c.bytes)), std::strlen(c.bytes));
        file.CloseDroppingEmpty();
        EXPECT_EQ(sys::PathExists(name), c.stays);
        // In the empty case the file is already gone and the removal may fail, so its result is
        // dropped. The call leaves the name free for a case that follows.
        static_cast<void>(sys::RemoveFile(name));
    }
}

// A folder is no file to read or to append to: the calls fail instead of reading nothing.
TEST(RegularFiles, AFolderIsRefused) {
    TempDir dir;
    ASSERT_TRUE(sys::CreateFolder(dir.File("folder")));
    sys::FileSource source;
    // POSIX systems let a folder be opened for reading and fail at the read, so the refusal has to
    // come from Open itself.
    EXPECT_FALSE(source.Open(dir.File("folder")));
    sys::AppendFile append;
    EXPECT_FALSE(append.Open(dir.File("folder")));
    std::string data;
    EXPECT_FALSE(sys::ReadWholeFile(dir.File("folder"), data));
}

TEST(FileSource, ReadsExactlyWhatIsLeft) {
    TempDir dir;
    TempDir::WriteFile(dir.File("f"), "0123456789");
    sys::FileSource file;
    ASSERT_TRUE(file.Open(dir.File("f")));
    ASSERT_TRUE(file.Seek(4));
    // 10 bytes less the 4 skipped leave 6.
    EXPECT_EQ(file.Remaining(), 6u);
    char bytes[7] = {};
    // A read that asks for too much fails as a whole and must not move the position: the next read
    // still gets the 6 bytes from offset 4. The buffer holds 7 so that even this request fits.
    EXPECT_FALSE(file.Read(bytes, 7)) << "one byte more than is left";
    ASSERT_TRUE(file.Read(bytes, 6));
    EXPECT_EQ(std::string(bytes, 6), "456789");
    EXPECT_FALSE(file.Seek(11)) << "beyond the end";
}

TEST(SystemText, DescribesAFailedCall) {
    TempDir dir;
    sys::FileSource file;
    ASSERT_FALSE(file.Open(dir.File("missing")));
    // errno holds the reason only until another call changes it, so it is checked straight after
    // the failed Open.
    EXPECT_EQ(errno, ENOENT);
    EXPECT_FALSE(sys::SystemText(ENOENT).empty());
    EXPECT_TRUE(sys::SystemText(99999).empty()) << "no system knows this code";
}

TEST(Paths, TheOwnExecutableIsThisTestProgram) {
    std::string own = sys::OwnExecutablePath();
    // This ties the test to the name of the built program: renaming the test executable means
    // changing the name here too.
    EXPECT_EQ(sys::StemOf(own), "sys_tests");
    EXPECT_TRUE(std::filesystem::is_regular_file(TempDir::FileSystemPath(own))) << own;
    EXPECT_EQ(sys::ProgramFolder(), sys::FolderOf(own));
}

}  // namespace
