// SPDX-License-Identifier: MIT
// The FTP client's reply parsers, on reply texts as ReadReply leaves them.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "transfer/FtpClient.h"

namespace {

// Puts a reply text straight into FtpClient::Reply, without any connection, and runs one parser on
// it: ParsePassiveReply, ParseSize or CheckReply. Each has a table of cases, and each case gets a
// new client, so no error is carried over from another. The tests check both ways a parser
// reports: its return value or output arguments, and the message, code or kind it leaves in
// Error(). Name turns a case's C string into the std::string that GoogleTest's name generators
// must return.
std::string Name(const char* name) {
    return name;
}

struct PassiveCase {
    const char* name;
    const char* reply;
    bool found;
    // In the order the reply gives them. Rows with found false leave this and the port unread.
    std::uint8_t address[4];
    // The fifth number times 256 plus the sixth: 19,137 gives 4864 + 137 = 5001.
    std::int32_t port;
};

class FtpPassiveReplyTest : public ::testing::TestWithParam<PassiveCase> {};

TEST_P(FtpPassiveReplyTest, ReadsSixNumbers) {
    const PassiveCase& c = GetParam();
    transfer::FtpClient ftp;
    ftp.Reply = c.reply;
    std::uint32_t address = 0;
    std::int32_t port = -1;

    int result = ftp.ParsePassiveReply(address, port);

    if (c.found) {
        ASSERT_EQ(result, 0);
        // Compares raw memory: the reply's first number must lie at the lowest address, which is
        // network byte order on any machine.
        EXPECT_EQ(std::memcmp(&address, c.address, 4), 0);
        EXPECT_EQ(port, c.port);
        EXPECT_EQ(ftp.Error().Kind, transfer::TransferError::None);
    } else {
        EXPECT_EQ(result, -1);
        EXPECT_EQ(ftp.Error().Message, "Error while extracting IP address and port from server.");
        EXPECT_EQ(ftp.Error().Kind, transfer::TransferError::NetworkError);
        // No system call failed: the error carries no code or text of one. (It used to
        // carry EPROTO's text, which named no failing call.)
        EXPECT_EQ(ftp.Error().Code, -1);
        EXPECT_EQ(ftp.Error().SystemText, "");
    }
}

// In digit_in_the_text the six numbers taken are 2, 10, 0, 0, 5 and 19, so the port is 1299 and
// 137 is left over. In numbers_modulo_256, 266 becomes 10 and 257 becomes 1, giving port 277. In
// code_not_counted five numbers follow the code; counting 227 as well would wrongly make six.
INSTANTIATE_TEST_SUITE_P(
    Replies, FtpPassiveReplyTest,
    ::testing::Values(
        PassiveCase{
            "usual", "227 Entering Passive Mode (10,0,0,5,19,137)", true, {10, 0, 0, 5}, 5001},
        PassiveCase{"without_parentheses", "227 =10,0,0,5,19,137", true, {10, 0, 0, 5}, 5001},
        // The scan takes the first digits after the code, wherever they are.
        PassiveCase{
            "digit_in_the_text", "227 Mode 2 (10,0,0,5,19,137)", true, {2, 10, 0, 0}, 5 * 256 + 19},
        PassiveCase{"numbers_modulo_256", "227 (266,0,0,1,257,21)", true, {10, 0, 0, 1}, 256 + 21},
        PassiveCase{"code_not_counted", "227(1,2,3,4,5", false, {}, 0},
        PassiveCase{"five_numbers", "227 Entering Passive Mode (1,2,3,4,5)", false, {}, 0},
        PassiveCase{"only_the_code", "227", false, {}, 0}, PassiveCase{"empty", "", false, {}, 0}),
    [](const auto& info) { return Name(info.param.name); });

struct SizeCase {
    const char* name;
    const char* reply;
    bool found;
    // Zero in the rows that fail, and it is compared there too.
    std::int64_t size;
};

class FtpSizeReplyTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(FtpSizeReplyTest, ReadsTheNumberAfterTheCode) {
    const SizeCase& c = GetParam();
    transfer::FtpClient ftp;
    ftp.Reply = c.reply;
    // Starts at -1, a value no row expects, so the test sees that ParseSize writes 0 on failure
    // instead of leaving the caller's value alone.
    std::int64_t size = -1;

    int result = ftp.ParseSize(size);

    EXPECT_EQ(result, c.found ? 0 : -1);
    EXPECT_EQ(size, c.size);
    EXPECT_EQ(ftp.Error().Message, c.found ? "" : "Error while getting file size from FTP header.");
}

// Spaces before the number are skipped and text after it is ignored, as in "213   77 bytes".
// 5000000000 does not fit in 32 bits. The twenty nines exceed the 64-bit maximum and are refused,
// not clamped to it.
INSTANTIATE_TEST_SUITE_P(
    Replies, FtpSizeReplyTest,
    ::testing::Values(SizeCase{"usual", "213 1500", true, 1500},
                      SizeCase{"spaces_before", "213   77 bytes", true, 77},
                      SizeCase{"past_2_gib", "213 5000000000", true, 5000000000LL},
                      SizeCase{"negative", "213 -5", false, 0},
                      SizeCase{"text", "213 unknown", false, 0},
                      SizeCase{"too_large", "213 99999999999999999999", false, 0},
                      SizeCase{"only_the_code", "213", false, 0}, SizeCase{"empty", "", false, 0}),
    [](const auto& info) { return Name(info.param.name); });

struct CheckCase {
    const char* name;
    const char* reply;
    bool positive;
    // For a refusal other than 530: one space, everything after the three digits, and a full stop.
    // The reply's own space makes two, "421" alone gives " .", and line ends inside the text are
    // kept.
    std::string message;
    // The refusing line's code, 0 when the reply is accepted, or -1 when a line has no readable
    // code.
    std::int32_t code;
    transfer::TransferError::ErrorKind kind;
};

class FtpCheckReplyTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(FtpCheckReplyTest, RequiresEveryLineToBePositive) {
    const CheckCase& c = GetParam();
    transfer::FtpClient ftp;
    ftp.Reply = c.reply;

    EXPECT_EQ(ftp.CheckReply(), c.positive);

    EXPECT_EQ(ftp.Error().Message, c.message);
    EXPECT_EQ(ftp.Error().Code, c.code);
    EXPECT_EQ(ftp.Error().Kind, c.kind);
    // Only a refused login ends the download.
    EXPECT_EQ(ftp.KeepTrying(), c.code != 530);
}

const char* const kNoCode = "Error while getting return code from FTP header.";

// Codes starting with 1, 2 or 3 pass. Two digits are enough, so "22 ok" passes while "2" and "2x0
// ok" do not. One bad line fails the whole reply: 421 after a good 220, or a text line without a
// code between two good ones. A refused login is the one row of kind SystemError.
INSTANTIATE_TEST_SUITE_P(
    Replies, FtpCheckReplyTest,
    ::testing::Values(
        CheckCase{"greeting_and_reply", "220 Ready\r\n331 Password", true, "", 0,
                  transfer::TransferError::None},
        CheckCase{"preliminary_and_intermediate", "150 Opening\r\n350 Restarting", true, "", 0,
                  transfer::TransferError::None},
        CheckCase{"two_digit_code", "22 ok", true, "", 0, transfer::TransferError::None},
        CheckCase{"refused", "550 No such file", false, "  No such file.", 550,
                  transfer::TransferError::NetworkError},
        CheckCase{"refused_after_positive", "220 Ready\r\n421 Too many users\r\n", false,
                  "  Too many users\r\n.", 421, transfer::TransferError::NetworkError},
        CheckCase{"code_alone", "421", false, " .", 421, transfer::TransferError::NetworkError},
        CheckCase{"login_refused", "530 Login incorrect", false, "Invalid username or password!",
                  530, transfer::TransferError::SystemError},
        CheckCase{"text_in_the_middle_of_a_multi_line_reply",
                  "220-Welcome\r\nto the server\r\n220 Ready", false, kNoCode, -1,
                  transfer::TransferError::NetworkError},
        CheckCase{"one_digit", "2", false, kNoCode, -1, transfer::TransferError::NetworkError},
        CheckCase{"letter_second", "2x0 ok", false, kNoCode, -1,
                  transfer::TransferError::NetworkError},
        CheckCase{"empty", "", false, kNoCode, -1, transfer::TransferError::NetworkError}),
    [](const auto& info) { return Name(info.param.name); });

}  // namespace
