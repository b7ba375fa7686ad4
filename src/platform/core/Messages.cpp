#include "platform/core/Messages.h"

#include <thread>

#include "platform/core/Window.h"
#include "platform/core/WindowRegistry.h"

namespace core {

intptr_t SendMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    WindowRegistry::Entry entry;
    if (!WindowRegistry::Find(window, entry)) {
        return 0;
    }
    if (entry.thread == std::this_thread::get_id()) {
        return entry.window->OnMessage(message, wParam, lParam);
    }
    return entry.queue->Send({window, message, wParam, lParam, nullptr});
}

bool PostMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    WindowRegistry::Entry entry;
    return WindowRegistry::Find(window, entry) &&
           entry.queue->Post({window, message, wParam, lParam, nullptr});
}

}  // namespace core
