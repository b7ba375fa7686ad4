/*
 * Maps handles to windows in one table for the whole process, guarded by a single mutex that every
 * method takes. Add records the window with its queue and the calling thread, so it must run on
 * the thread that owns the window. Lookups hand out copies of the entry, or just the pointer.
 */
#include "platform/core/WindowRegistry.h"

namespace core {
namespace {

struct Table {
    std::mutex mutex;
    std::unordered_map<WindowHandle, WindowRegistry::Entry> entries;
    // Counts up and is not turned back by Remove, so an old handle does not come to mean a newer
    // window.
    WindowHandle next = 1;
};

Table& TheTable() {
    static Table* table = new Table;  // outlives every window, also at exit
    return *table;
}

}  // namespace

WindowHandle WindowRegistry::Add(Window& window, std::shared_ptr<MessageQueue> queue) {
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    WindowHandle handle = table.next++;
    table.entries[handle] = {&window, std::move(queue), std::this_thread::get_id()};
    return handle;
}

void WindowRegistry::Remove(WindowHandle handle) {
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    table.entries.erase(handle);
}

bool WindowRegistry::Find(WindowHandle handle, Entry& entry) {
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    auto it = table.entries.find(handle);
    if (it == table.entries.end()) {
        return false;
    }
    // The copy keeps the queue alive after the lock is gone, but not the window.
    entry = it->second;
    return true;
}

bool WindowRegistry::FindAndHold(WindowHandle handle, Entry& entry,
                                 std::unique_lock<std::mutex>& hold) {
    Table& table = TheTable();
    // Locked before the search and left to the caller. The mutex is not recursive, so the holder
    // must release it before calling the registry again.
    hold = std::unique_lock(table.mutex);
    auto it = table.entries.find(handle);
    if (it == table.entries.end()) {
        return false;
    }
    entry = it->second;
    return true;
}

Window* WindowRegistry::FindOwn(WindowHandle handle) {
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    auto it = table.entries.find(handle);
    if (it == table.entries.end() || it->second.thread != std::this_thread::get_id()) {
        return nullptr;
    }
    return it->second.window;
}

}  // namespace core
