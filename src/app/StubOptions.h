// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// The stub's command line. Without arguments the stub opens its window; otherwise one
// mode: --help, --version, --info, --list (they read the package and print), or --silent
// (the download without a window) with its options --target DIR, --overwrite,
// --password-file FILE and --quiet. The arguments are read the GNU way (see
// sys::CommandLine); --help wins over everything else.
class StubOptions {
public:
    enum class Mode { Window, Help, Version, Info, List, Silent };

    // False with a message for arguments that cannot be used.
    [[nodiscard]] bool Parse(const std::vector<std::string>& args, std::string& error);
    // The help text, with the stub's file name in its usage lines.
    static std::string Usage(const std::string& program);

    Mode RunMode = Mode::Window;
    std::optional<std::string> Target;
    bool Overwrite = false;
    std::optional<std::string> PasswordFile;
    bool Quiet = false;

private:
    bool Apply(const std::string& name, const std::string& value, std::string& error);
    bool SetMode(Mode mode, const std::string& name, std::string& error);

    std::string modeOption_;
    std::string silentOption_;  // the first option that needs --silent
};

}  // namespace app
