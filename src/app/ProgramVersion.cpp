// SPDX-License-Identifier: MIT
#include "app/ProgramVersion.h"

namespace app {

const char* ProgramVersion() {
    return VERLO_VERSION;
}

}  // namespace app
