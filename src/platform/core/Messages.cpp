#include "platform/core/Messages.h"

#include <thread>

#include "platform/core/MessageTarget.h"
#include "platform/core/TargetRegistry.h"

namespace core {

intptr_t SendMessage(WindowHandle target, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    TargetRegistry::Entry entry;
    if (!TargetRegistry::Find(target, entry)) {
        return 0;
    }
    if (entry.thread == std::this_thread::get_id()) {
        return entry.target->OnMessage(message, wParam, lParam);
    }
    return entry.queue->Send({target, message, wParam, lParam, nullptr});
}

bool PostMessage(WindowHandle target, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    TargetRegistry::Entry entry;
    return TargetRegistry::Find(target, entry) &&
           entry.queue->Post({target, message, wParam, lParam, nullptr});
}

}  // namespace core
