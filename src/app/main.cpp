#include <cstdio>
#include <string>

#include "app/DownloadWindow.h"
#include "app/StubProgram.h"
#include "platform/host/gtk/GtkHost.h"
#include "platform/sys/Paths.h"

int main() {
    std::string error;
    std::unique_ptr<host::GtkHost> desktop = host::GtkHost::Create(error);
    if (!desktop) {
        std::fprintf(stderr, "verlo-stub: Error: %s; Verlo needs a graphical desktop.\n",
                     error.c_str());
        return -1;
    }
    desktop->SetProgramName("verlo-stub");
    app::DownloadWindow* window = nullptr;
    desktop->SetCloseHandler([&window](core::Window&) {
        if (window != nullptr) {
            window->RequestClose();
        }
    });
    app::StubProgram program(*desktop, sys::OwnExecutablePath());
    return program.InitInstance(&window);
}
