#include "skin/ErrorBox.h"

void ShowErrorBox(host::Host& host, core::Window* owner, const std::string& text) {
    host.MessageBox(owner, text, "Error", host::MessageBoxButtons::Ok,
                    host::MessageBoxIcon::Warning);
}
