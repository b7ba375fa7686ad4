// SPDX-License-Identifier: MIT
#include <iostream>
#include <string>
#include <vector>

#include "pack/PackTool.h"
#include "platform/sys/ProcessStart.h"

int main(int argc, char** argv) {
    sys::PrepareProcess();
    // Leaves out argv[0], so argc 3 gives Run two strings; its result becomes the exit status.
    return PackTool::Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
