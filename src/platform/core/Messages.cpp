// SPDX-License-Identifier: MIT
#include "platform/core/Messages.h"

#include <thread>

#include "platform/core/MessageTarget.h"
#include "platform/core/TargetRegistry.h"

namespace core {

intptr_t SendMessage(WindowHandle target, uint32_t message, uintptr_t wParam, intptr_t lParam,
                     const std::function<void()>* meanwhile) {
    // The registry stays locked from the look-up until the message is queued: a target
    // destroyed meanwhile is removed from the registry only after that, and its
    // destruction then answers the message. Otherwise the message could be queued after
    // the destruction and wait for the target's thread to pump once more.
    std::unique_lock<std::mutex> removal;
    TargetRegistry::Entry entry;
    if (!TargetRegistry::FindAndHold(target, entry, removal)) {
        return 0;
    }
    if (entry.thread == std::this_thread::get_id()) {
        removal.unlock();
        return entry.target->OnMessage(message, wParam, lParam);
    }
    return entry.queue->Send({target, message, wParam, lParam, nullptr}, &removal, meanwhile);
}

bool PostMessage(WindowHandle target, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    TargetRegistry::Entry entry;
    return TargetRegistry::Find(target, entry) &&
           entry.queue->Post({target, message, wParam, lParam, nullptr});
}

}  // namespace core
