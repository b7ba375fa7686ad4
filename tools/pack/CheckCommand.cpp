// SPDX-License-Identifier: MIT
#include "pack/CheckCommand.h"

#include "pack/JobFile.h"
#include "pack/PackTool.h"
#include "pack/PrintingWindow.h"
#include "pack/SizeQuery.h"
#include "pack/StubBuilder.h"
#include "package/PrintableText.h"

namespace {

using package::PrintableText;

// The one argument, the job file; false with the message for arguments that cannot be used.
bool JobArgument(const std::vector<std::string>& args, std::string& path, std::string& message) {
    // All refusals travel through message: the caller hands it in empty, and the return value is
    // simply whether it still is. A new branch that refuses has to set a text, or the arguments
    // would count as accepted.
    sys::CommandLine line;
    if (!PackTool::ReadArguments(args, CheckCommand::kOptions, line)) {
        message = line.Error;
    } else if (line.Operands.size() > 1) {
        message = "unexpected argument " + line.Operands[1];
    } else if (line.Operands.empty()) {
        message = "the job file is missing";
    } else {
        path = line.Operands[0];
    }
    return message.empty();
}

}  // namespace

const std::vector<sys::OptionRule> CheckCommand::kOptions;

bool CheckCommand::CheckItem(const transfer::DownloadItem& item, int number, std::ostream& out) {
    SizeQuery query;
    bool answered = query.Ask(item);
    out << "Item" << number << " " << PrintableText(item.Url);
    // FinalUrl is compared before the answer is judged, so a failed query also shows where its
    // redirections had led.
    if (query.FinalUrl != item.Url) {
        out << " (redirected to " << PrintableText(query.FinalUrl) << ")";
    }
    out << ": ";
    bool passed = false;
    if (!answered) {
        out << PrintingWindow::ErrorLine(query.Error);
    } else if (item.Size != 0 && query.Size != item.Size) {
        // The stub's status pass refuses such an item; a size of 0 takes the server's.
        out << "size mismatch: expected " << item.Size << " bytes, the server has " << query.Size;
    } else {
        out << "OK: " << query.Size << " bytes, type " << PrintableText(query.DocumentType);
        passed = true;
    }
    // Each line shows as soon as its server has answered.
    out << std::endl;
    return passed;
}

// Works from the cheapest refusal to the dearest: arguments, then the job and its files, then the
// network. No server is asked for a job that is refused, and one failing item does not stop the
// items after it.
int CheckCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string path;
    std::string message;
    if (!JobArgument(args, path, message)) {
        return PackTool::RefuseArguments("check", message, err);
    }
    JobFile job;
    std::vector<PackedFile> files;
    std::string error;
    // Load has to come first because CollectFiles reads the loaded job. The list in files is not
    // used afterwards; collecting it serves to find what would be refused.
    if (!job.Load(path, error) || !StubBuilder::CollectFiles(job, files, error)) {
        return PackTool::Fail(error, err);
    }
    std::size_t failed = 0;
    const std::size_t count = job.Package.Items.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Counting from 1 matches the [ItemN] sections, which JobFile collects in number order
        // without gaps.
        if (!CheckItem(*job.Package.Items[i], static_cast<int>(i + 1), out)) {
            ++failed;
        }
    }
    if (failed != 0) {
        return PackTool::Fail(
            std::to_string(failed) + " of " + std::to_string(count) + " items failed the check",
            err);
    }
    return PackTool::kSuccess;
}
