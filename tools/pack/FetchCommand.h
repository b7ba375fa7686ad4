// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/sys/CommandLine.h"
#include "transfer/DownloadItem.h"

// The "size" and "fetch" commands of verlo-pack, which let a package author check every
// URL before shipping a stub:
//   size [--ftp] [--user U] [--password P] [--type T] URL
//     asks the server for the file's size and prints "size: N" and "type: T", and
//     "location: URL" when redirections led the query to another URL.
//   fetch [--ftp] [--user U] [--password P] [--type T] [--size N] [--threaded] [--lines]
//         URL DIR
//     downloads the file into DIR as the stub would (resume, retries, final move), on
//     this thread or with --threaded on a worker, and prints one line per notification
//     as the window handles it (see PrintingWindow); when it prints to a terminal and
//     --lines is not given, one progress line stands for the progress lines.
// Both speak HTTP, or FTP with --ftp. A failed size query prints the composed error on
// standard error as "verlo-pack: error: TEXT", a failed fetch as its "error: TEXT" line;
// carriage returns are shown as "\r". The exit status is 0 on success, 1 when the transfer
// failed and 2 for arguments that cannot be used.
class FetchCommand {
public:
    static const std::vector<sys::OptionRule> kSizeOptions;
    static const std::vector<sys::OptionRule> kFetchOptions;

    // `args` are the arguments after the command name.
    static int Size(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    static int Fetch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

private:
    FetchCommand() = default;

    // Reads the options and the expected number of other arguments; false with a message.
    bool Parse(const std::vector<std::string>& args, std::size_t positional, bool fetch,
               std::string& message);
    bool Apply(const sys::CommandLine::Option& option, std::string& message);
    // The item record the options describe: URL, size, protocol, user, password, type.
    void FillItem(transfer::DownloadItem& item) const;

    bool ftp_ = false;
    std::string user_;
    std::string password_;
    std::string transferType_ = "I";
    std::int64_t size_ = 0;
    bool threaded_ = false;
    bool lines_ = false;
    std::vector<std::string> positional_;
};
