#include "app/ProgramVersion.h"

namespace app {

const char* ProgramVersion() {
    return VERLO_VERSION;
}

}  // namespace app
