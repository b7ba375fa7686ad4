// SPDX-License-Identifier: MIT
// Downloads against a scripted server, for answers no real server gives.
#include <gtest/gtest.h>

#include <cerrno>

#include "DownloadFixture.h"
#include "peers/ScriptedServer.h"
#include "transfer/TransferClient.h"

namespace {

const char* const kRetryMessage =
    "Maximum number of retries has been reached.  Check you internet connection and try "
    "again later.";
const char* const kSizeMismatch =
    "The file size on the server is different to the file size required by the download "
    "request.";
const char* const kRangeRefused =
    "The server's partial answer (206) has a missing or wrong Content-Range, so its bytes "
    "cannot be placed in the file.";
const char* const kBody = "0123456789abcdefghij";

std::string Ok(const std::string& lengthLine, const std::string& body) {
    return "HTTP/1.0 200 OK\r\n" + lengthLine + "\r\n\r\n" + body;
}

std::string Status(const std::string& statusLine) {
    return statusLine + "\r\nContent-Length: 20\r\nContent-Type: text/plain\r\n\r\n" + kBody;
}

// A 206 answer with the given Content-Range value (none when empty) and body.
std::string Part(const std::string& range, const std::string& body) {
    return "HTTP/1.0 206 Partial Content\r\n" +
           (range.empty() ? "" : "Content-Range: " + range + "\r\n") +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

Script Answer(const std::string& bytes) {
    return ScriptedServer::Answer(bytes);
}

// The bytes in pieces of `piece` bytes with a pause after each, so that the client meets
// them one by one: the header's end and the body's start share a piece unless the
// header's length is a multiple of the piece.
Script Trickled(const std::string& bytes, std::size_t piece) {
    Script script;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        script.push_back({ScriptStep::Send, bytes.substr(at, piece)});
        script.push_back({ScriptStep::Pause, ""});
    }
    return script;
}

// A 200 header of exactly `size` bytes, a padding line making up the length.
std::string HeaderOfSize(std::size_t size) {
    const std::string start = "HTTP/1.0 200 OK\r\nContent-Length: 20\r\nX-Padding: ";
    const std::string end = "\r\n\r\n";
    return start + std::string(size - start.size() - end.size(), 'x') + end;
}

// One download of kBody's 20 bytes (or what the case says) and how it must end.
struct ScriptedCase {
    const char* name;
    std::vector<Script> scripts;
    std::int64_t size;
    std::string tempBefore;
    // The first attempt's error.
    std::string firstMessage;
    std::int32_t firstCode;
    // The download's error at the end.
    std::string finalMessage;
    transfer::TransferError::ErrorKind finalKind;
    std::size_t connections;
    bool completed;
    // The final file's content when completed, the temporary file's otherwise.
    std::string file;
};

void PrintTo(const ScriptedCase& c, std::ostream* out) {
    *out << c.name;
}

const std::int32_t kAny = -2;

std::vector<ScriptedCase> Cases() {
    const std::string body = kBody;
    const std::string header = "HTTP/1.0 200 OK\r\nContent-Length: 20\r\n\r\n";
    const std::string rest = Part("bytes 10-19/20", body.substr(10));
    const auto retried = [](const char* message, std::int32_t code) {
        return ScriptedCase{
            "", {},    20, "", message, code, kRetryMessage, transfer::TransferError::SystemError,
            10, false, ""};
    };
    std::vector<ScriptedCase> cases;
    auto add = [&cases](ScriptedCase c, const char* name, std::vector<Script> scripts) {
        c.name = name;
        c.scripts = std::move(scripts);
        cases.push_back(std::move(c));
    };

    // A redirection that names no one place to go is not followed; it is tried again as
    // before (the followed ones are in RedirectTest).
    add(retried("Redirection not supported.", 300), "multiple_choices",
        {Answer("HTTP/1.0 300 Multiple Choices\r\nLocation: /elsewhere\r\n\r\n")});
    add(retried("File does not exist on the server", 404), "missing",
        {Answer(Status("HTTP/1.0 404 Not Found"))});
    add(retried("File does not exist on the server or the file size on server is different to "
                "specified file size.",
                416),
        "range_not_satisfiable", {Answer(Status("HTTP/1.0 416 Range Not Satisfiable"))});
    add(retried("Error code in HTTP header.", 500), "server_error",
        {Answer(Status("HTTP/1.0 500 Internal Server Error"))});
    add(retried("Error code in HTTP header.", 199), "status_below_200",
        {Answer(Status("HTTP/1.0 199 Odd"))});
    for (const char* line : {"HTTX 200 OK", "HTTP/1.0 OK", "HTTP/1.0 99999999999"}) {
        add(retried("Error while getting return code from HTTP header.", kAny), line,
            {Answer(Status(line))});
    }
    // The number is read after the first space that follows "HTTP/", wherever it is.
    add(retried("Error code in HTTP header.", 20), "status_line_without_space",
        {Answer(Status("HTTP/1.0"))});
    add(retried("Error while getting return code from HTTP header.", kAny), "only_version",
        {Answer("HTTP/1.0")});
    for (const char* line :
         {"content-length: 20", "Content-Length: -20", "Content-Length: twenty",
          "Content-Length: 99999999999999999999", "Content-Length:", "Content-Size: 20"}) {
        add(retried("Error while getting file size from HTTP header.", kAny), line,
            {Answer(Ok(line, body))});
    }
    add(retried("Error while getting HTTP header.", EMSGSIZE), "header_over_1024_bytes",
        {Answer("HTTP/1.0 200 OK\r\nContent-Length: 20\r\nX-Padding: " + std::string(1100, 'x') +
                "\r\n\r\n" + body)});
    add(retried("Error while getting HTTP header.", EMSGSIZE), "header_of_1025_bytes",
        {Trickled(HeaderOfSize(1025) + body, 100)});
    // A body cut short says so. (The attempt used to end without any cause.)
    add(retried("The server closed the connection after 0 of 20 bytes.", -1), "closed_after_header",
        {Answer(header)});
    ScriptedCase cutShort = retried("The server closed the connection after 10 of 20 bytes.", -1);
    cutShort.file = body.substr(0, 10);
    add(cutShort, "closed_in_the_body", {Answer(header + body.substr(0, 10))});
    add(retried("Error while getting return code from HTTP header.", kAny), "closed_before_header",
        {Answer("")});

    for (const char* line : {"Content-Length:20", "Content-Length:   20", "Content-length: 20"}) {
        add({"", {}, 20, "", "", 0, "", transfer::TransferError::None, 1, true, body}, line,
            {Answer(Ok(line, body))});
    }
    add({"", {}, 20, "", "", 0, "", transfer::TransferError::None, 1, true, body},
        "http_1_1_status", {Answer("HTTP/1.1 200 OK\r\nContent-Length: 20\r\n\r\n" + body)});
    add({"", {}, 20, "", "", 0, "", transfer::TransferError::None, 1, true, body},
        "header_ends_in_bare_lf", {Answer("HTTP/1.0 200 OK\nContent-Length: 20\n\n" + body)});
    // The header is taken in as many pieces as it comes, and no byte of the body with it.
    const auto trickled = [&](const std::string& answer, std::size_t piece, const char* name) {
        add({"", {}, 20, "", "", 0, "", transfer::TransferError::None, 1, true, body}, name,
            {Trickled(answer, piece)});
    };
    trickled(header + body, 1, "header_in_1_byte_pieces");
    trickled(header + body, 3, "header_in_3_byte_pieces");
    trickled(header + body, 7, "header_in_7_byte_pieces");
    trickled("HTTP/1.0 200 OK\nContent-Length: 20\n\n" + body, 5,
             "bare_lf_header_in_5_byte_pieces");
    trickled("HTTP/1.0 200 OK\r\nContent-Length: 20\n\r\n" + body, 2,
             "mixed_line_ends_in_2_byte_pieces");
    trickled(HeaderOfSize(1024) + body, 100, "header_of_1024_bytes");
    // Bytes past the announced length are not part of the file: the body ends there.
    // (They used to be kept, and a longer file was called complete.)
    add({"", {}, 20, "", "", 0, "", transfer::TransferError::None, 1, true, body},
        "more_bytes_than_expected", {Answer(header + body + "XYZ")});
    add({"", {}, 0, "", "", 0, "", transfer::TransferError::None, 2, true, body},
        "size_asked_first",
        {Answer("HTTP/1.0 206 Partial Content\r\nContent-Length: 20\r\n\r\n" + body),
         Answer(header + body)});

    const auto whole = [&body](std::string temp) {
        return ScriptedCase{
            "", {}, 20, std::move(temp), "", 0, "", transfer::TransferError::None, 1, true, body};
    };
    add(whole(body.substr(0, 10)), "resume_with_matching_range", {Answer(rest)});
    add(whole(body.substr(0, 10)), "resume_with_range_of_unknown_total",
        {Answer(Part("bytes 10-19/*", body.substr(10)))});
    add(whole(""), "new_file_with_range_from_0", {Answer(Part("bytes 0-19/20", body))});
    // A server that ignores the range sends the whole file: it replaces the partial one,
    // whatever that held. (This used to fail as a size mismatch for good, and the item
    // stayed partial although the sizes agreed.)
    add(whole("XXXXXXXXXX"), "resume_answered_with_whole_file", {Answer(header + body)});
    add(whole("XXXXXXXXXX"), "resume_answered_with_whole_file_as_206",
        {Answer(Part("bytes 0-19/20", body))});
    // A 206 of the whole length without Content-Range can only be the whole file. (It used
    // to be refused as a size mismatch although the sizes agreed.)
    add(whole(""), "new_file_with_206_of_whole_length_without_range", {Answer(Part("", body))});
    add(whole("XXXXXXXXXX"), "resume_answered_with_206_of_whole_length_without_range",
        {Answer(Part("", body))});
    // A temporary file longer than the size holds something else: it is fetched again.
    // (It used to be moved into place as it was.)
    add(whole(body + "XYZ"), "temporary_file_longer_than_the_size", {Answer(header + body)});
    const auto refused = [](std::string temp, const char* message) {
        return ScriptedCase{"",      {},    20,      temp,
                            message, -1,    message, transfer::TransferError::PlainMessage,
                            1,       false, temp};
    };
    const auto mismatch = [&refused](std::string temp) {
        return refused(std::move(temp), kSizeMismatch);
    };
    // A refused 206 names its range as the cause. (It used to say that the sizes differ.)
    const auto misplaced = [&refused](std::string temp) {
        return refused(std::move(temp), kRangeRefused);
    };
    // A 206 without a range cannot be placed. (It used to be appended as the rest, which
    // made "hehel" of "hello" when the server sent another part.)
    add(misplaced(body.substr(0, 10)), "resume_with_206_without_range",
        {Answer(Part("", body.substr(10)))});
    // A later part of the file is no start of a new file. (It used to be saved as the
    // whole file.)
    add(misplaced(""), "new_file_answered_with_a_later_part",
        {Answer(Part("bytes 10-19/20", body.substr(10)))});
    add(mismatch(body.substr(0, 10)), "resume_with_range_of_another_total",
        {Answer(Part("bytes 10-19/30", body.substr(10)))});
    add(misplaced(body.substr(0, 10)), "resume_with_range_of_another_length",
        {Answer(Part("bytes 10-14/20", body.substr(10)))});
    add(misplaced(body.substr(0, 10)), "resume_with_range_in_other_units",
        {Answer(Part("lines 10-19/20", body.substr(10)))});
    add(mismatch(body.substr(0, 10)), "resume_answered_by_200_of_missing_length",
        {Answer(Ok("Content-Length: 10", body.substr(0, 10)))});
    add(misplaced(body.substr(0, 10)), "resume_answered_from_wrong_byte",
        {Answer(Part("bytes 0-9/20", body.substr(0, 10)))});
    add(mismatch(""), "length_other_than_size", {Answer(Ok("Content-Length: 25", body))});

    add({"",
         {},
         20,
         "",
         "Read data error while downloading file.",
         ECONNRESET,
         "",
         transfer::TransferError::None,
         2,
         true,
         body},
        "reset_in_body_then_resumed",
        {{{ScriptStep::Send, header + body.substr(0, 10)}, {ScriptStep::Reset, ""}}, Answer(rest)});
    return cases;
}

class HttpScriptedTest : public DownloadFixture,
                         public ::testing::WithParamInterface<ScriptedCase> {};

TEST_P(HttpScriptedTest, EndsAsScripted) {
    const ScriptedCase& c = GetParam();
    ScriptedServer server(c.scripts);
    item.Url = server.Url("file.bin");
    item.BuildPaths();
    if (!c.tempBefore.empty()) {
        TempDir::WriteFile(item.TempPath(), c.tempBefore);
    }

    std::int64_t result = Fetch(server.Url("file.bin"), c.size);

    ASSERT_FALSE(http.attemptErrors.empty());
    EXPECT_EQ(http.attemptErrors[0].Message, c.firstMessage);
    if (c.firstCode != kAny) {
        EXPECT_EQ(http.attemptErrors[0].Code, c.firstCode);
    }
    EXPECT_EQ(http.Error().Message, c.finalMessage);
    EXPECT_EQ(http.Error().Kind, c.finalKind);
    EXPECT_EQ(server.Requests().size(), c.connections);
    EXPECT_EQ(http.Completed(), c.completed);
    // A run that leaves nothing to resume leaves no temporary file (an empty one used to
    // stay behind).
    if (c.completed || !c.file.empty()) {
        EXPECT_EQ(c.completed ? FinalFile() : TempFile(), c.file);
    } else {
        EXPECT_FALSE(Exists(item.TempPath()));
    }
    EXPECT_EQ(result, static_cast<std::int64_t>(c.file.size()));
    EXPECT_EQ(Exists(item.FinalPath()), c.completed);
    EXPECT_EQ(transfer::TransferClient::SocketStartCount(), 0);
}

std::string CaseName(const ::testing::TestParamInfo<ScriptedCase>& info) {
    std::string name;
    for (char c : std::string(info.param.name)) {
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Replies, HttpScriptedTest, ::testing::ValuesIn(Cases()), CaseName);

using HttpDeadlineTest = DownloadFixture;

// A header that trickles in keeps every single wait short; the header as a whole still has
// only the time of one wait. (A trickled header used to hold the attempt for as long as
// the server kept sending.)
TEST_F(HttpDeadlineTest, AHeaderTrickledPastTheWaitFailsTheAttempt) {
    const std::string header = HeaderOfSize(1000);
    // 1000 pieces with a pause after each take longer than the one second allowed.
    ScriptedServer server({Trickled(header + kBody, 1), Answer(header + kBody)});
    http.TimeoutSeconds = 1;

    EXPECT_EQ(Fetch(server.Url("file.bin"), 20), 20);

    ASSERT_EQ(http.attemptErrors.size(), 2u);
    EXPECT_EQ(http.attemptErrors[0].Message, "Timeout occured while getting socket status.");
    EXPECT_EQ(http.attemptErrors[0].Code, ETIMEDOUT);
    EXPECT_TRUE(http.Completed());
    EXPECT_EQ(FinalFile(), kBody);
}

}  // namespace
