// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

#include "platform/core/Messages.h"
#include "platform/core/SpinBackoff.h"

namespace core {

struct Reply;

// The message queue of one loop thread, shared with every thread that sends or posts to
// its targets.
//
// A cross-thread send is a queued message plus a wait for its answer. Both sides spin
// briefly before they block (the sender on a futex, the loop thread in its backend's
// event wait), so a send that the loop thread answers at once costs no system call.
// Spinning is skipped where it would only delay the other side: on a single processor,
// and by either side while most of its recent spins found nothing (SpinBackoff), as when
// busy processes hold the processors. A sender that had to wake the loop thread spins
// too: if it slept instead, its answer would need a wake-up as well, which takes longer
// than the loop thread spins for the next message, so the loop thread would sleep
// again, and on an idle machine the two would keep waking each other for every message.
//
// A sender waits for its answer, so each sender has at most one sent message in the
// queue: it lives on the sender's stack and is pushed onto a lock-free stack. The window
// thread takes the whole stack at once and keeps it, oldest first, in a list of its own.
// A send therefore takes no lock and allocates nothing; posted messages keep a locked
// queue.
class MessageQueue {
public:
    struct Message {
        WindowHandle target = 0;
        uint32_t id = 0;
        uintptr_t wParam = 0;
        intptr_t lParam = 0;
        Reply* reply = nullptr;  // set for sent messages
    };

    // wake is called from any thread to end the loop thread's wait for events.
    explicit MessageQueue(std::function<void()> wake);
    ~MessageQueue();
    MessageQueue(const MessageQueue&) = delete;
    MessageQueue& operator=(const MessageQueue&) = delete;

    // Queues a sent message and blocks until it is answered; 0 when the queue is closed or
    // the message is dropped. `queued`, when given, is released once the message is in the
    // queue (or refused), before the wait; `meanwhile`, when given, runs once the message
    // is queued, before the wait.
    intptr_t Send(const Message& message, std::unique_lock<std::mutex>* queued = nullptr,
                  const std::function<void()>* meanwhile = nullptr);
    // False when the queue is closed.
    bool Post(const Message& message);

    // Loop thread: true when a sent or posted message may be waiting. Costs a few loads.
    bool HasWork() const;
    // Loop thread: takes the oldest sent message, else the oldest posted one.
    bool TakeSent(Message& message);
    bool TakePosted(Message& message);
    // Loop thread: answers a sent message and releases its sender.
    static void Answer(const Message& message, intptr_t result);
    // Loop thread: answers 0 to every message for the target and drops posted ones.
    void DropFor(WindowHandle target);
    // Loop thread: refuses further messages and releases every sender.
    void Close();

    // Loop thread: before waiting for events, spins a little for a message, then
    // announces the wait. Returns true when a message arrived and there is no need to wait.
    bool PrepareWait();
    void EndWait() { waiting_.store(false, std::memory_order_seq_cst); }

    // True when brief spinning pays off (more than one processor).
    static bool SpinAllowed();

private:
    // Wakes the loop thread if it waits for events.
    void Notify();
    void UpdatePostedWork();
    // Moves every pushed send, oldest first, to the end of the taken list.
    void TakeStack(Reply* stack);
    void AppendTaken(Reply* chain);
    // Answers 0 to every taken send that drop picks and removes it from the list.
    void DropTaken(const std::function<bool(const Message&)>& drop);

    // Each on its own cache line: the stack head is written by senders and the window
    // thread, the waiting flag mostly read by senders, the rest is the loop thread's.
    alignas(64) std::atomic<Reply*> sentStack_{nullptr};
    alignas(64) std::atomic<bool> waiting_{false};
    alignas(64) Reply* takenFirst_ = nullptr;
    Reply* takenLast_ = nullptr;
    std::atomic<bool> postedWork_{false};
    std::mutex mutex_;
    std::function<void()> wake_;
    std::deque<Message> posted_;
    SpinBackoff senderSpin_;
    SpinBackoff loopSpin_;
};

}  // namespace core
