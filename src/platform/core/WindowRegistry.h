#pragma once

#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/core/MessageQueue.h"
#include "platform/core/Messages.h"

namespace core {

class Window;

// Every live window by handle, for messages from any thread.
class WindowRegistry {
public:
    struct Entry {
        Window* window = nullptr;
        std::shared_ptr<MessageQueue> queue;
        std::thread::id thread;
    };

    static WindowHandle Add(Window& window, std::shared_ptr<MessageQueue> queue);
    static void Remove(WindowHandle handle);
    // False when no window has the handle.
    static bool Find(WindowHandle handle, Entry& entry);
    // As Find, and the registry stays locked in `hold` (also when the window is not
    // found), so that the window cannot be removed until the caller releases it.
    static bool FindAndHold(WindowHandle handle, Entry& entry, std::unique_lock<std::mutex>& hold);
    // The window on the calling thread, or null.
    static Window* FindOwn(WindowHandle handle);
};

}  // namespace core
