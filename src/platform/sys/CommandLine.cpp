// SPDX-License-Identifier: MIT
#include "platform/sys/CommandLine.h"

#include <getopt.h>

#include <algorithm>

namespace sys {

namespace {

// getopt_long answers an option's one-letter name, or this plus its index for one
// without.
constexpr int kLongOnly = 256;

std::string NameOf(const OptionRule& rule) {
    return rule.longName != nullptr ? std::string("--") + rule.longName
                                    : std::string("-") + rule.shortName;
}

const OptionRule* FindByCode(const std::vector<OptionRule>& rules, int code) {
    for (std::size_t i = 0; i < rules.size(); ++i) {
        if (code == (rules[i].shortName != 0 ? rules[i].shortName : kLongOnly + int(i))) {
            return &rules[i];
        }
    }
    return nullptr;
}

// The long option `--NAME[=VALUE]` that getopt_long refused: unknown, or the beginning
// of several names.
std::string UnknownLong(const std::string& arg, const std::vector<OptionRule>& rules) {
    std::string name = arg.substr(2, arg.find('=') - 2);
    std::string matches;
    for (const OptionRule& rule : rules) {
        if (rule.longName != nullptr && std::string(rule.longName).rfind(name, 0) == 0) {
            matches += (matches.empty() ? "" : ", ") + NameOf(rule);
        }
    }
    bool ambiguous = matches.find(',') != std::string::npos;
    return ambiguous ? "option --" + name + " is ambiguous (" + matches + ")"
                     : "unknown option --" + name;
}

}  // namespace

bool CommandLine::Parse(const std::vector<std::string>& args,
                        const std::vector<OptionRule>& rules) {
    // ':' first: a missing value is told apart from an unknown option.
    std::string shortOptions = ":";
    std::vector<option> longOptions;
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const OptionRule& rule = rules[i];
        int code = rule.shortName != 0 ? rule.shortName : kLongOnly + int(i);
        if (rule.shortName != 0) {
            shortOptions += rule.shortName;
            shortOptions += rule.value != nullptr ? ":" : "";
        }
        if (rule.longName != nullptr) {
            longOptions.push_back({rule.longName,
                                   rule.value != nullptr ? required_argument : no_argument, nullptr,
                                   code});
        }
    }
    longOptions.push_back({nullptr, 0, nullptr, 0});

    // getopt_long reorders the pointers (operands move behind the options), not the text.
    std::string programName = "program";
    std::vector<std::string> copies = args;
    std::vector<char*> argv = {programName.data()};
    for (std::string& arg : copies) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    const int argc = int(argv.size()) - 1;

    optind = 0;  // 0 starts afresh, also after an earlier command line
    opterr = 0;  // the messages are ours
    for (;;) {
        int longIndex = -1;
        int code =
            getopt_long(argc, argv.data(), shortOptions.c_str(), longOptions.data(), &longIndex);
        if (code == -1) {
            break;
        }
        const OptionRule* rule = FindByCode(rules, code == ':' || code == '?' ? optopt : code);
        if (code == ':') {
            // A missing value: the option was the last argument, as the user wrote it.
            Refuse((std::string(argv[argc - 1]).rfind("--", 0) == 0
                        ? "--" + std::string(rule->longName)
                        : std::string("-") + rule->shortName) +
                   " needs " + rule->value);
        } else if (code == '?' && optopt == 0) {
            Refuse(UnknownLong(argv[optind - 1], rules));
        } else if (code == '?') {
            // A known option refused can only be a long one given a value it does not take.
            Refuse(rule != nullptr ? NameOf(*rule) + " takes no value"
                                   : std::string("unknown option -") + char(optopt));
        } else {
            Options.push_back({NameOf(*rule), optarg != nullptr ? optarg : ""});
        }
    }
    for (int at = optind; at < argc; ++at) {
        Operands.emplace_back(argv[at]);
    }
    return Error.empty();
}

bool CommandLine::Has(const std::string& name) const {
    return std::any_of(Options.begin(), Options.end(),
                       [&name](const Option& option) { return option.name == name; });
}

void CommandLine::Refuse(const std::string& message) {
    if (Error.empty()) {
        Error = message;
    }
}

}  // namespace sys
