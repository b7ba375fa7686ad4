// SPDX-License-Identifier: MIT
#include "pack/PackTool.h"

#include <algorithm>

#include "app/ProgramVersion.h"
#include "pack/CheckCommand.h"
#include "pack/FetchCommand.h"
#include "pack/InstalledFiles.h"
#include "pack/JobFile.h"
#include "pack/PackageDumper.h"
#include "pack/StubBuilder.h"

namespace {

using Arguments = std::vector<std::string>;

// Dispatches a verlo-pack command line: Run looks the first argument up in kCommands and calls
// that entry's function with the remaining arguments. The same entry supplies the option rules,
// the usage line and the help text, so parsing and help draw on one table. Build and Dump parse
// through ReadArguments, report unusable arguments through RefuseArguments and a failed operation
// through Fail, and return what those answer as the exit status. The option lists and
// kServerOptions stand above kCommands because the table refers to them.
const std::vector<sys::OptionRule> kNoOptions;
const std::vector<sys::OptionRule> kBuildOptions = {{nullptr, 'o', "a value"},
                                                    {"stub", 0, "a value"}};

// Settles every argument question before the job is loaded, so a usage mistake ends with status 2
// and a refused job or a failed build with status 1.
int Build(const Arguments& args, std::ostream&, std::ostream& err) {
    sys::CommandLine line;
    if (!PackTool::ReadArguments(args, kBuildOptions, line)) {
        return PackTool::RefuseArguments("build", line.Error, err);
    }
    std::string out;
    std::string stub = InstalledFiles::DefaultStubPath();
    // Whatever is not -o is taken for --stub. That holds because kBuildOptions has just these two
    // and Run answers --help before it calls Build; a third option needs its own case here. Of two
    // entries for the same option the later one wins.
    for (const sys::CommandLine::Option& option : line.Options) {
        (option.name == "-o" ? out : stub) = option.value;
    }
    if (line.Operands.size() > 1) {
        return PackTool::RefuseArguments("build", "unexpected argument " + line.Operands[1], err);
    }
    if (line.Operands.empty()) {
        return PackTool::RefuseArguments("build", "the job file is missing", err);
    }
    // Catches an -o with an empty value as well as an absent one.
    if (out.empty()) {
        return PackTool::RefuseArguments("build", "-o OUT is missing: where to write the stub",
                                         err);
    }
    JobFile jobFile;
    std::string error;
    // The build starts only after the job has loaded; whichever step fails leaves its reason in
    // `error`.
    if (!jobFile.Load(line.Operands[0], error) || !StubBuilder::Build(jobFile, stub, out, error)) {
        return PackTool::Fail(error, err);
    }
    return PackTool::kSuccess;
}

int Dump(const Arguments& args, std::ostream& out, std::ostream& err) {
    sys::CommandLine line;
    if (!PackTool::ReadArguments(args, kNoOptions, line) || line.Operands.size() != 1) {
        // The order of these tests matters: Operands[1] is read only when there is no parse error
        // and the operands are not empty, which at this point means there are at least two.
        return PackTool::RefuseArguments("dump",
                                         !line.Error.empty() ? line.Error
                                         : line.Operands.empty()
                                             ? "the file is missing"
                                             : "unexpected argument " + line.Operands[1],
                                         err);
    }
    std::string error;
    if (!PackageDumper::Dump(line.Operands[0], out, error)) {
        // Lines printed before the failure are pushed out first, so that they come before the
        // error when both streams go to the same place.
        out.flush();
        return PackTool::Fail(error, err);
    }
    return PackTool::kSuccess;
}

struct Command {
    const char* name;
    const char* synopsis;  // the arguments after the command's name
    const char* summary;
    // A std::string and not a literal, because the text for fetch is put together at startup from
    // kServerOptions and its own lines.
    std::string details;                          // the help below the usage line
    // A reference: the list it is bound to must live as long as the table.
    const std::vector<sys::OptionRule>& options;  // besides --help/-h
    int (*run)(const Arguments& args, std::ostream& out, std::ostream& err);
};

// Shared by the help of size and fetch. It must be defined before kCommands, since objects in one
// source file are initialised in order and the table copies this text.
const std::string kServerOptions =
    "  --ftp          speak passive FTP instead of HTTP/1.0\n"
    "  --user U       the login name (sent as given, also when empty)\n"
    "  --password P   the login password\n"
    "  --type T       the FTP transfer type (default I)\n";

// PrintUsage lists the commands in this order. Help adds a full stop after the summary but no line
// break after the details, so a summary ends without a stop and the details end with "\n".
const std::vector<Command> kCommands = {
    {"build", "JOB.ini -o OUT [--stub PATH]", "Builds a stub with the job's package",
     "  -o OUT         the stub to write (replaced only once it is complete)\n"
     "  --stub PATH    the stub to copy (default: " VERLO_INSTALLED_STUB " from\n"
     "                 verlo-pack's folder, else the verlo-stub beside verlo-pack)\n\n"
     "Skin=NAME in the job names a default skin (full or classic) when no file NAME is\n"
     "beside the job: NAME/skin.ini under " VERLO_INSTALLED_SKINS " from verlo-pack's\n"
     "folder, else under skins/ beside verlo-pack.\n",
     kBuildOptions, &Build},
    {"check", "JOB.ini", "Checks a job as build does and asks each server for its file's size",
     "Writes no stub. Asks each item's server for the file's size as the stub's status check\n"
     "does (the item's protocol, user, password and transfer type) and prints one line per\n"
     "item: \"ItemN URL: \" (\"ItemN URL (redirected to FINAL): \" when the server redirected)\n"
     "and \"OK: N bytes, type T\", \"size mismatch: expected E bytes, the server has N\" or\n"
     "\"error: TEXT\". Exit status 1 when the job is refused or any item fails.\n",
     CheckCommand::kOptions, &CheckCommand::Run},
    {"dump", "FILE", "Shows what a stub or a bare package holds",
     "Prints every header field, item field and packed file as a \"Name: value\" line;\n"
     "passwords only as (set).\n",
     kNoOptions, &Dump},
    {"size", "[--ftp] [--user U] [--password P] [--type T] URL",
     "Asks the server for a file's size as the stub's status check does", kServerOptions,
     FetchCommand::kSizeOptions, &FetchCommand::Size},
    {"fetch",
     "[--ftp] [--user U] [--password P] [--type T] [--size N] [--threaded] [--lines] URL DIR",
     "Downloads one file into DIR as a stub would",
     kServerOptions +
         "  --size N       the expected size in bytes (default 0: the server's)\n"
         "  --threaded     runs the download on a worker thread, as threaded items run\n"
         "  --lines        prints every progress line also on a terminal\n"
         "Prints \"progress BYTES CHUNK\", \"result BYTES completed=0|1\", \"error: TEXT\" and\n"
         "\"ended\" lines as the stub's window receives the notifications; on a terminal one\n"
         "line that keeps showing the bytes, rate and time left stands for the progress lines.\n",
     FetchCommand::kFetchOptions, &FetchCommand::Fetch},
};

// Matches the whole name exactly and answers null for an unknown one. The pointer leads into
// kCommands, which is constant, so it stays valid while commands run.
const Command* FindCommand(const std::string& name) {
    for (const Command& command : kCommands) {
        if (name == command.name) {
            return &command;
        }
    }
    return nullptr;
}

std::string UsageLine(const Command& command) {
    return std::string("usage: verlo-pack ") + command.name + " " + command.synopsis + "\n";
}

void PrintUsage(std::ostream& out) {
    out << "usage: verlo-pack COMMAND [ARGUMENTS]\n"
           "       verlo-pack help [COMMAND] | --help | --version\n\n"
           "Commands:\n";
    for (const Command& command : kCommands) {
        // Pads names to 8 columns: "size" gets 4 spaces, "build" 3. A name must not be longer than
        // 8 characters, because the unsigned subtraction would wrap round to a huge count.
        out << "  " << command.name << std::string(8 - std::string(command.name).size(), ' ')
            << command.summary << "\n";
    }
    out << "\nRun 'verlo-pack help COMMAND' for a command's options. Exit status: 0 success,\n"
           "1 failure, 2 arguments that cannot be used.\n";
}

// Serves `help COMMAND` and, with the name passed on by Run, `COMMAND --help`.
int Help(const Arguments& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        PrintUsage(out);
        return PackTool::kSuccess;
    }
    const Command* command = FindCommand(args[0]);
    // An unknown command is reported before a surplus argument: `help foo bar` complains about
    // foo, `help build bar` about bar.
    if (command == nullptr || args.size() > 1) {
        err << "verlo-pack: "
            << (command == nullptr ? "unknown command " + args[0]
                                   : "unexpected argument " + args[1])
            << "\nRun 'verlo-pack --help' for the commands.\n";
        return PackTool::kUsage;
    }
    out << UsageLine(*command) << "\n" << command->summary << ".\n\n" << command->details;
    return PackTool::kSuccess;
}

// Help wins over every other argument, also over one that cannot be used.
bool AsksForHelp(const Command& command, const Arguments& args) {
    // This pass only looks for the help option and drops the verdict; Build and Dump parse the
    // same arguments again and report the errors.
    sys::CommandLine line;
    (void)PackTool::ReadArguments(args, command.options, line);
    return line.Has("--help");
}

}  // namespace

bool PackTool::ReadArguments(const Arguments& args, const std::vector<sys::OptionRule>& options,
                             sys::CommandLine& line) {
    // Works on a copy, since the command's own list is shared and constant.
    std::vector<sys::OptionRule> all = options;
    all.push_back({"help", 'h'});
    return line.Parse(args, all);
}

int PackTool::RefuseArguments(const std::string& command, const std::string& message,
                              std::ostream& err) {
    err << "verlo-pack: " << message << "\n";
    // A name that is not in the table simply gets no usage line.
    if (const Command* known = FindCommand(command)) {
        err << UsageLine(*known);
    }
    return kUsage;
}

int PackTool::Fail(const std::string& text, std::ostream& err) {
    err << "verlo-pack: " << text << "\n";
    return kFailed;
}

int PackTool::Run(const Arguments& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        // Without a command the usage text belongs to an error and goes to `err`; asked for with
        // --help it goes to `out`.
        err << "verlo-pack: a command is needed\n";
        PrintUsage(err);
        return kUsage;
    }
    const std::string& name = args.front();
    Arguments rest(args.begin() + 1, args.end());
    // These words are tested before the table, so a table entry with one of these names would not
    // be reached.
    if (name == "--help" || name == "-h" || name == "help") {
        return Help(rest, out, err);
    }
    if (name == "--version") {
        out << "verlo-pack " << app::ProgramVersion() << "\n";
        return kSuccess;
    }
    const Command* command = FindCommand(name);
    if (command == nullptr) {
        // An empty name is fine here: name[0] is then the terminating null character, and the text
        // says "command".
        err << "verlo-pack: unknown " << (name[0] == '-' ? "option " : "command ") << name
            << "\nRun 'verlo-pack --help' for the commands.\n";
        return kUsage;
    }
    if (AsksForHelp(*command, rest)) {
        return Help({name}, out, err);
    }
    return command->run(rest, out, err);
}
