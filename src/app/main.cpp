#include <cstdio>
#include <string>

#include "app/PackageStartup.h"
#include "platform/sys/Paths.h"
#include "platform/sys/PrivateTempFolder.h"
#include "platform/sys/SingleInstanceLock.h"

namespace {

constexpr int kFailureStatus = 255;

void Report(const std::string& caption, const std::string& text) {
    std::fprintf(stderr, "verlo-stub: %s: %s\n", caption.c_str(), text.c_str());
}

}  // namespace

int main() {
    std::string lockFolder;
    std::string ignored;
    sys::PrivateTempFolder(lockFolder, ignored);
    sys::SingleInstanceLock instanceLock;
    if (!instanceLock.Acquire("GlobalMutexForVLO", lockFolder)) {
        Report(" Error ",
               "The mutex failed to be created!  Only one instance of Verlo can run at one time!");
        return kFailureStatus;
    }
    PackageStartup startup(sys::OwnExecutablePath(),
                           [](const std::string& text) { Report("Error", text); });
    if (!startup.OpenPackage()) {
        return kFailureStatus;
    }
    startup.MarkerMatches();
    return 0;
}
