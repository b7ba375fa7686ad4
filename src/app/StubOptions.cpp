// SPDX-License-Identifier: MIT
#include "app/StubOptions.h"

#include <map>

#include "platform/sys/CommandLine.h"

namespace app {

namespace {

// Turns the arguments into one run mode and its settings. Parse has sys::CommandLine split them by
// kOptions, then gives each option to Apply, which sends the names in kModes to SetMode and stores
// the rest as settings of a silent run. Two different modes clash as soon as the second is met,
// while a setting without --silent is found only after the loop, because the options may come in
// either order.
const std::map<std::string, StubOptions::Mode> kModes = {
    {"--help", StubOptions::Mode::Help},     {"--version", StubOptions::Mode::Version},
    {"--info", StubOptions::Mode::Info},     {"--list", StubOptions::Mode::List},
    {"--silent", StubOptions::Mode::Silent},
};

// Apply takes a name that is no mode and none of those it tests for as --quiet, so an option added
// here needs its own branch there.
const std::vector<sys::OptionRule> kOptions = {
    {"help", 'h'}, {"version"},
    {"info"},      {"list"},
    {"silent"},    {"target", 0, "a folder"},
    {"overwrite"}, {"password-file", 0, "a file"},
    {"quiet"},
};

// The words for an option's value, as the message for a missing one uses them.
std::string WhatItNeeds(const std::string& name) {
    for (const sys::OptionRule& rule : kOptions) {
        if (rule.value != nullptr && name == std::string("--") + rule.longName) {
            return rule.value;
        }
    }
    return "a value";
}

}  // namespace

bool StubOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    sys::CommandLine line;
    bool readable = line.Parse(args, kOptions);
    // Tested before `readable`, so that a recorded --help is answered even when another argument
    // made the parse fail.
    if (line.Has("--help")) {
        RunMode = Mode::Help;
        return true;
    }
    if (!readable) {
        error = line.Error;
        return false;
    }
    for (const sys::CommandLine::Option& option : line.Options) {
        if (!Apply(option.name, option.value, error)) {
            return false;
        }
    }
    if (!line.Operands.empty()) {
        error = "unexpected argument " + line.Operands.front();
        return false;
    }
    // "--quiet --silent" passes, but "--quiet --info", or --quiet alone, fails with "--quiet works
    // only with --silent".
    if (!silentOption_.empty() && RunMode != Mode::Silent) {
        error = silentOption_ + " works only with --silent";
        return false;
    }
    return true;
}

bool StubOptions::Apply(const std::string& name, const std::string& value, std::string& error) {
    auto mode = kModes.find(name);
    if (mode != kModes.end()) {
        return SetMode(mode->second, name, error);
    }
    if (silentOption_.empty()) {
        silentOption_ = name;
    }
    if (name == "--target" || name == "--password-file") {
        // An empty value is refused here, so a Target or PasswordFile that is set is never empty.
        if (value.empty()) {
            error = name + " needs " + WhatItNeeds(name);
            return false;
        }
        (name == "--target" ? Target : PasswordFile) = value;
    } else {
        (name == "--overwrite" ? Overwrite : Quiet) = true;
    }
    return true;
}

bool StubOptions::SetMode(Mode mode, const std::string& name, std::string& error) {
    // Repeating one mode is harmless: "--info --info" passes, "--info --list" is refused with both
    // names in the message.
    if (!modeOption_.empty() && modeOption_ != name) {
        error = modeOption_ + " and " + name + " cannot be used together";
        return false;
    }
    modeOption_ = name;
    RunMode = mode;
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
