// SPDX-License-Identifier: MIT
#pragma once

namespace app {

// The version of Verlo that both programs print, as the build sets it (the project's
// version in the top CMakeLists.txt).
const char* ProgramVersion();

}  // namespace app
