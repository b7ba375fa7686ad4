// SPDX-License-Identifier: MIT
#include "app/StubOptions.h"

#include <map>

namespace app {

namespace {

const std::map<std::string, StubOptions::Mode> kModes = {
    {"--help", StubOptions::Mode::Help},       {"-h", StubOptions::Mode::Help},
    {"--version", StubOptions::Mode::Version}, {"--info", StubOptions::Mode::Info},
    {"--list", StubOptions::Mode::List},       {"--silent", StubOptions::Mode::Silent},
};

}  // namespace

bool StubOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    bool help = false;
    for (std::size_t at = 0; at < args.size(); ++at) {
        const std::string& arg = args[at];
        auto mode = kModes.find(arg);
        bool silentOption = arg == "--target" || arg == "--password-file" || arg == "--overwrite" ||
                            arg == "--quiet";
        if (silentOption && silentOption_.empty()) {
            silentOption_ = arg;
        }
        if (mode != kModes.end()) {
            help = help || mode->second == Mode::Help;
            if (mode->second != Mode::Help && !SetMode(mode->second, arg, error)) {
                return false;
            }
        } else if (arg == "--target" || arg == "--password-file") {
            if (!TakeValue(args, at, arg == "--target" ? Target : PasswordFile, error)) {
                return false;
            }
        } else if (arg == "--overwrite" || arg == "--quiet") {
            (arg == "--overwrite" ? Overwrite : Quiet) = true;
        } else {
            error = (arg.rfind('-', 0) == 0 ? "unknown option " : "unexpected argument ") + arg;
            return false;
        }
    }
    if (help) {
        RunMode = Mode::Help;
        return true;
    }
    if (!silentOption_.empty() && RunMode != Mode::Silent) {
        error = silentOption_ + " works only with --silent";
        return false;
    }
    return true;
}

bool StubOptions::SetMode(Mode mode, const std::string& arg, std::string& error) {
    if (!modeArgument_.empty() && modeArgument_ != arg) {
        error = modeArgument_ + " and " + arg + " cannot be used together";
        return false;
    }
    modeArgument_ = arg;
    RunMode = mode;
    return true;
}

bool StubOptions::TakeValue(const std::vector<std::string>& args, std::size_t& at,
                            std::optional<std::string>& value, std::string& error) {
    const std::string& option = args[at];
    if (at + 1 == args.size() || args[at + 1].empty()) {
        error = option + (option == "--target" ? " needs a folder" : " needs a file");
        return false;
    }
    value = args[++at];
    return true;
}

std::string StubOptions::Usage(const std::string& program) {
    return "usage: " + program +
           "                 open the download window\n"
           "       " +
           program +
           " --silent [--target DIR] [--overwrite] [--password-file FILE] [--quiet]\n"
           "       " +
           program + " --info | --list | --version | --help\n\n" +
           "  --silent              download without a window; progress on standard error\n"
           "  --target DIR          download into DIR instead of the package's folder\n"
           "  --overwrite           replace files a new package revision finds finished\n"
           "  --password-file FILE  the package password: the first line of FILE (otherwise\n"
           "                        standard input when it is no terminal, or a prompt)\n"
           "  --quiet               print only errors\n"
           "  --info                show the package's settings and items\n"
           "  --list                show the packed files and their sizes\n"
           "  --version             show Verlo's version and the package's title and revision\n\n"
           "Exit status: 0 every file complete, 1 the download ended incomplete, 2 arguments\n"
           "that cannot be used, 255 the stub could not start.\n";
}

}  // namespace app
