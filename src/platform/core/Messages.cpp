#include "platform/core/Messages.h"

#include <thread>

#include "platform/core/Window.h"
#include "platform/core/WindowRegistry.h"

namespace core {

intptr_t SendMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // The registry stays locked from the look-up until the message is queued: a window
    // destroyed meanwhile is removed from the registry only after that, and its
    // destruction then answers the message. Otherwise the message could be queued after
    // the destruction and wait for the window's thread to pump once more.
    std::unique_lock<std::mutex> removal;
    WindowRegistry::Entry entry;
    if (!WindowRegistry::FindAndHold(window, entry, removal)) {
        return 0;
    }
    if (entry.thread == std::this_thread::get_id()) {
        removal.unlock();
        return entry.window->OnMessage(message, wParam, lParam);
    }
    return entry.queue->Send({window, message, wParam, lParam, nullptr}, &removal);
}

bool PostMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    WindowRegistry::Entry entry;
    return WindowRegistry::Find(window, entry) &&
           entry.queue->Post({window, message, wParam, lParam, nullptr});
}

}  // namespace core
