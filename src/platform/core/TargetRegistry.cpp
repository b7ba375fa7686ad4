// SPDX-License-Identifier: MIT
#include "platform/core/TargetRegistry.h"

namespace core {
namespace {

// Maps handles to targets under one mutex that every call takes. Handles count up from 1, so 0
// stays free to mean none. Look-ups copy the entry out, and its shared pointer keeps the queue
// alive after the lock is gone, even if the target is removed.
struct Table {
    std::mutex mutex;
    std::unordered_map<WindowHandle, TargetRegistry::Entry> entries;
    WindowHandle next = 1;
};

Table& TheTable() {
    static Table* table = new Table;  // outlives every target, also at exit
    return *table;
}

}  // namespace

WindowHandle TargetRegistry::Add(MessageTarget& target, std::shared_ptr<MessageQueue> queue) {
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    WindowHandle handle = table.next++;
    // The calling thread is recorded as the target's own, and SendMessage calls OnMessage directly
    // on that thread.
    table.entries[handle] = {&target, std::move(queue), std::this_thread::get_id()};
    return handle;
}

void TargetRegistry::Remove(WindowHandle handle) {
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    table.entries.erase(handle);
}

bool TargetRegistry::Find(WindowHandle handle, Entry& entry) {
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    auto it = table.entries.find(handle);
    if (it == table.entries.end()) {
        return false;
    }
    entry = it->second;
    return true;
}

bool TargetRegistry::FindAndHold(WindowHandle handle, Entry& entry,
                                 std::unique_lock<std::mutex>& hold) {
    Table& table = TheTable();
    // The mutex is not recursive: the caller must release hold before anything that uses the
    // registry again on this thread, such as a message handler.
    hold = std::unique_lock(table.mutex);
    auto it = table.entries.find(handle);
    if (it == table.entries.end()) {
        return false;
    }
    entry = it->second;
    return true;
}

MessageTarget* TargetRegistry::FindOwn(WindowHandle handle) {
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    auto it = table.entries.find(handle);
    if (it == table.entries.end() || it->second.thread != std::this_thread::get_id()) {
        return nullptr;
    }
    return it->second.target;
}

}  // namespace core
