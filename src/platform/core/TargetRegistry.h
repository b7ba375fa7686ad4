// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/core/MessageQueue.h"
#include "platform/core/Messages.h"

namespace core {

class MessageTarget;

// Every registered message target (window or not) by handle, for messages from any thread.
class TargetRegistry {
public:
    struct Entry {
        MessageTarget* target = nullptr;
        std::shared_ptr<MessageQueue> queue;
        std::thread::id thread;
    };

    static WindowHandle Add(MessageTarget& target, std::shared_ptr<MessageQueue> queue);
    static void Remove(WindowHandle handle);
    // False when no target has the handle.
    static bool Find(WindowHandle handle, Entry& entry);
    // As Find, and the registry stays locked in `hold` (also when the target is not
    // found), so that the target cannot be removed until the caller releases it.
    static bool FindAndHold(WindowHandle handle, Entry& entry, std::unique_lock<std::mutex>& hold);
    // The target on the calling thread, or null.
    static MessageTarget* FindOwn(WindowHandle handle);
};

}  // namespace core
