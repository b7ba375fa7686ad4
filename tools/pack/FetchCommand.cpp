// SPDX-License-Identifier: MIT
#include "pack/FetchCommand.h"

#include <unistd.h>

#include <charconv>
#include <iostream>

#include "app/WindowTransferEvents.h"
#include "pack/PackTool.h"
#include "pack/PrintingWindow.h"
#include "pack/SizeQuery.h"
#include "package/PrintableText.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/PlainBackend.h"
#include "transfer/DownloadItem.h"
#include "transfer/MakeTransferClient.h"

namespace {

// Sizes an item record can carry: 0 (ask the server) up to 4 GiB - 1.
bool ParseSize(const std::string& text, std::int64_t& size) {
    const char* end = text.data() + text.size();
    // from_chars stops at the first character it cannot use, so both tests are needed: "12k" reads
    // as 12 without an error but leaves stop short of end. "-1" reads completely and falls to the
    // range test.
    auto [stop, error] = std::from_chars(text.data(), end, size);
    return error == std::errc() && stop == end && size >= 0 && size <= 0xFFFFFFFFLL;
}

}  // namespace

const std::vector<sys::OptionRule> FetchCommand::kSizeOptions = {
    {"ftp"},
    {"user", 0, "a value"},
    {"password", 0, "a value"},
    {"type", 0, "a value"},
};

// The server options of size, and the download's own.
const std::vector<sys::OptionRule> FetchCommand::kFetchOptions = [] {
    // Needs kSizeOptions already constructed. Both are set up at run time in the order they are
    // defined in this file, so the two definitions must not be swapped.
    std::vector<sys::OptionRule> options = kSizeOptions;
    options.insert(options.end(), {{"size", 0, "a value"}, {"threaded"}, {"lines"}});
    return options;
}();

// Applies the options before counting the operands, so a bad option value is reported ahead of a
// missing URL. On false the members may be partly filled and the command must not go on.
bool FetchCommand::Parse(const std::vector<std::string>& args, std::size_t positional, bool fetch,
                         std::string& message) {
    sys::CommandLine line;
    if (!PackTool::ReadArguments(args, fetch ? kFetchOptions : kSizeOptions, line)) {
        message = line.Error;
        return false;
    }
    for (const sys::CommandLine::Option& option : line.Options) {
        if (!Apply(option, message)) {
            return false;
        }
    }
    positional_ = line.Operands;
    if (positional_.size() != positional) {
        // The index is in range because there are more operands than wanted. With one wanted and
        // "A B" given, positional_[1] names B, the first surplus one.
        message = positional_.size() > positional ? "unexpected argument " + positional_[positional]
                  : fetch                         ? "URL and DIR are needed"
                                                  : "the URL is missing";
        return false;
    }
    return true;
}

// Takes one option per call, under its full spelling with the dashes, although the option tables
// list the names without them.
bool FetchCommand::Apply(const sys::CommandLine::Option& option, std::string& message) {
    const std::string& name = option.name;
    // ParseSize runs just for --size and stores into size_ as it checks.
    if (name == "--size" && !ParseSize(option.value, size_)) {
        message = "--size needs a byte count from 0 to 4294967295, not \"" + option.value + "\"";
        return false;
    }
    // The old value is kept in each flag because every option passes through here: a plain
    // assignment would let a following --user switch --ftp off again.
    ftp_ = ftp_ || name == "--ftp";
    threaded_ = threaded_ || name == "--threaded";
    lines_ = lines_ || name == "--lines";
    if (name == "--user") {
        user_ = option.value;
    } else if (name == "--password") {
        password_ = option.value;
    } else if (name == "--type") {
        transferType_ = option.value;
    }
    return true;
}

// Reads positional_[0], so Parse must have succeeded with at least one operand wanted.
void FetchCommand::FillItem(transfer::DownloadItem& item) const {
    item.Url = positional_[0];
    item.Size = size_;
    item.Protocol = ftp_ ? transfer::kProtocolFtp : transfer::kProtocolHttp;
    item.User = user_;
    item.Password = password_;
    item.TransferType = transferType_;
}

int FetchCommand::Size(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    FetchCommand command;
    std::string message;
    if (!command.Parse(args, 1, false, message)) {
        return PackTool::RefuseArguments("size", message, err);
    }
    transfer::DownloadItem item;
    command.FillItem(item);
    SizeQuery query;
    if (!query.Ask(item)) {
        return PackTool::Fail(PrintingWindow::ErrorLine(query.Error), err);
    }
    out << "size: " << query.Size << "\ntype: " << package::PrintableText(query.DocumentType)
        << '\n';
    if (query.FinalUrl != item.Url) {
        out << "location: " << package::PrintableText(query.FinalUrl) << '\n';
    }
    return PackTool::kSuccess;
}

int FetchCommand::Fetch(const std::vector<std::string>& args, std::ostream& out,
                        std::ostream& err) {
    FetchCommand command;
    std::string message;
    if (!command.Parse(args, 2, true, message)) {
        return PackTool::RefuseArguments("fetch", message, err);
    }
    transfer::DownloadItem item;
    command.FillItem(item);
    item.Folder = command.positional_[1];
    // The run reports to a receiver on this thread's message loop, as in the stub: a
    // synchronous run's notifications are handled at once, a threaded run's while this
    // thread waits for its end.
    core::PlainBackend backend;
    // Declaration order matters from here on: locals are destroyed in reverse, so the link goes
    // before the window it refers to, and the window before the loop it is registered with.
    core::MessageLoop loop(backend);
    // Only the program's own standard output can be a terminal worth a progress line.
    app::TerminalLine line(out, STDOUT_FILENO);
    // A caller may pass another stream as out, so being a terminal is not enough: descriptor 1
    // must also be what out writes to.
    bool showLine = !command.lines_ && &out == &std::cout && ::isatty(STDOUT_FILENO) == 1;
    PrintingWindow window(out, showLine ? &line : nullptr, command.size_);
    window.Register(loop);
    app::WindowTransferEvents link(window);
    if (command.threaded_) {
        // The loop has to run between start and join. Joining at once would block this thread
        // while the worker's notifications wait to be handled.
        item.RunThreaded(&link);
        loop.RunModal([&window] { return window.Ended(); });
        item.JoinWorker();  // its end has been handled: the worker only returns
    } else {
        item.RunSync(&link);
    }
    // The result comes from the item itself, and no message goes to err, since the window has
    // already printed the error line.
    return item.Completed() ? PackTool::kSuccess : PackTool::kFailed;
}
