// SPDX-License-Identifier: MIT
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/sys/CommandLine.h"
#include "transfer/DownloadItem.h"

// The "check" command of verlo-pack, which lets a packager try a job before shipping it:
//   check JOB.ini
// It refuses the job wherever `build` would (the job file, the skin, the skin's pictures)
// but writes no stub, then asks every item's server for the file's size as the stub's
// status pass does and prints one line per item, "ItemN URL: " (or "ItemN URL
// (redirected to FINAL): " when redirections led the query elsewhere) followed by
//   OK: N bytes, type T
//   size mismatch: expected E bytes, the server has N
//   error: TEXT        (the composed error, rendered as fetch renders it)
// Texts from the job and from the servers are escaped as dump escapes package text.
// The exit status is 0 when every item passed, 1 when the job was refused or an item
// failed, and 2 for arguments that cannot be used.
class CheckCommand {
public:
    static const std::vector<sys::OptionRule> kOptions;  // none besides --help/-h

    // `args` are the arguments after the command name.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

private:
    // Asks the item's server and prints the item's line; true when the item passed.
    static bool CheckItem(const transfer::DownloadItem& item, int number, std::ostream& out);
};
