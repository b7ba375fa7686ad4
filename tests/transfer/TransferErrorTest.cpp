#include <gtest/gtest.h>
#include <netdb.h>

#include <cerrno>

#include "platform/sys/SocketError.h"
#include "transfer/TransferError.h"

namespace {

TEST(TransferError, PlainMessageComposesToTheMessageAlone) {
    transfer::TransferError error;
    error.SetMessage("File name not specified.");
    std::string text;
    error.Compose(text);
    EXPECT_EQ(text, "File name not specified.");
    EXPECT_EQ(error.Code, -1);
    EXPECT_EQ(error.Kind, transfer::TransferError::PlainMessage);
}

TEST(TransferError, SystemErrorCarriesErrnoAndItsText) {
    transfer::TransferError error;
    errno = ENOENT;
    error.SetSystemError("Error creating /x/setup.txt- ");
    std::string text;
    error.Compose(text);
    EXPECT_EQ(text, "Error: 2 \r Error creating /x/setup.txt-  \r No such file or directory");
}

TEST(TransferError, NetworkErrorReadsTheLastSocketError) {
    errno = ECONNRESET;
    sys::RecordSocketErrno();
    errno = 0;
    transfer::TransferError error;
    error.SetNetworkError("Error sending data to host.");
    std::string text;
    error.Compose(text);
    EXPECT_EQ(text, "Error: 104 \r Error sending data to host. \r Connection reset by peer");

    // A protocol code written afterwards keeps the socket error's text.
    error.Code = 404;
    error.Compose(text);
    EXPECT_EQ(text, "Error: 404 \r Error sending data to host. \r Connection reset by peer");
}

TEST(TransferError, ResolverFailuresCarryTheResolverText) {
    sys::RecordResolverError(EAI_NONAME);
    transfer::TransferError error;
    error.SetNetworkError("Unable to resolve host.");
    EXPECT_EQ(error.Code, EAI_NONAME);
    EXPECT_EQ(error.SystemText, gai_strerror(EAI_NONAME));
}

TEST(TransferError, CodeWithoutSystemTextEndsInSpaceReturnSpace) {
    errno = 100000;
    transfer::TransferError error;
    error.SetSystemError("m");
    std::string text;
    error.Compose(text);
    EXPECT_EQ(error.SystemText, "");
    EXPECT_EQ(text, "Error: 100000 \r m \r ");
}

TEST(TransferError, ClearLeavesTheTextAsItWas) {
    transfer::TransferError error;
    error.SetMessage("x");
    error.Clear();
    std::string text = "Error";
    error.Compose(text);
    EXPECT_EQ(text, "Error");
    EXPECT_EQ(error.Code, 0);
    EXPECT_EQ(error.Message, "");
}

}  // namespace
