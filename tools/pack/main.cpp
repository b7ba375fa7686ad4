#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "pack/FetchCommand.h"
#include "pack/JobFile.h"
#include "pack/PackageDumper.h"
#include "pack/StubBuilder.h"
#include "platform/sys/Paths.h"

namespace {

const char kUsage[] =
    "usage:\n"
    "  verlo-pack build JOB.ini -o OUT [--stub PATH]   build a stub with the job's package\n"
    "  verlo-pack dump FILE                            show what a stub or package holds\n"
    "  verlo-pack size [--ftp] [--user U] [--password P] [--type T] URL\n"
    "                                                  ask the server for a file's size\n"
    "  verlo-pack fetch [--ftp] [--user U] [--password P] [--type T] [--size N] URL DIR\n"
    "                                                  download one file as a stub would\n";

int Fail(const std::string& message) {
    std::cerr << "verlo-pack: " << message << "\n";
    return 1;
}

int Build(const std::vector<std::string>& args) {
    std::string job;
    std::string out;
    std::string stub = sys::ProgramFolder() + "/verlo-stub";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if ((args[i] == "-o" || args[i] == "--stub") && i + 1 < args.size()) {
            (args[i] == "-o" ? out : stub) = args[i + 1];
            ++i;
        } else if (job.empty() && args[i].rfind("-", 0) != 0) {
            job = args[i];
        } else {
            return Fail(std::string("unexpected argument ") + args[i] + "\n" + kUsage);
        }
    }
    if (job.empty() || out.empty()) {
        return Fail(kUsage);
    }
    JobFile jobFile;
    std::string error;
    if (!jobFile.Load(job, error) || !StubBuilder::Build(jobFile, stub, out, error)) {
        return Fail(error);
    }
    return 0;
}

int Dump(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        return Fail(kUsage);
    }
    std::string error;
    if (!PackageDumper::Dump(args[0], std::cout, error)) {
        std::cout.flush();
        std::cerr << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        return Fail(kUsage);
    }
    std::string command = args.front();
    args.erase(args.begin());
    if (command == "build") {
        return Build(args);
    }
    if (command == "dump") {
        return Dump(args);
    }
    if (command == "size") {
        return FetchCommand::Size(args, std::cout, std::cerr);
    }
    if (command == "fetch") {
        return FetchCommand::Fetch(args, std::cout, std::cerr);
    }
    return Fail("unknown command " + command + "\n" + kUsage);
}
