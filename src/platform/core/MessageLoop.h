// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "platform/core/LoopBackend.h"
#include "platform/core/MessageQueue.h"
#include "platform/core/TimerList.h"

namespace core {

class MessageTarget;

// The message loop of one thread: its message queue, the message targets registered with
// it, their timers, and the loops that handle them. Created on the thread that owns the
// targets and used only there, apart from the queue that SendMessage and PostMessage reach
// from other threads. It needs no window: the window thread (UiThread) builds its input,
// focus and painting on it, and a program without a window runs it on a PlainBackend.
class MessageLoop {
public:
    explicit MessageLoop(LoopBackend& backend);
    // Unregisters the targets still registered and releases every waiting sender.
    virtual ~MessageLoop();
    MessageLoop(const MessageLoop&) = delete;
    MessageLoop& operator=(const MessageLoop&) = delete;

    const std::shared_ptr<MessageQueue>& Queue() const { return queue_; }
    int64_t NowMs() { return backend_.NowMs(); }
    TimerList& Timers() { return timers_; }

    // Loops. Run handles messages until a quit is posted and returns its code. PumpMessage
    // handles the sent messages that wait, the backend's events (looked at no more than
    // once per millisecond) and then at most one other message (posted message, timer, or
    // the work of the loop built on this one); it never takes a quit. RunModal handles
    // messages until done() is true or a quit is posted, and returns done().
    int Run();
    bool PumpMessage();
    bool RunModal(const std::function<bool()>& done);
    // Handles everything that is waiting now, without blocking.
    void DispatchPending();
    void PostQuit(int code);
    bool QuitPosted() const { return quitPosted_; }
    int ExitCode() const { return exitCode_; }
    // Earliest time a timer is due; -1 when none is.
    virtual int64_t NextDueMs() const;

protected:
    // The work of a loop built on this one, done after posted messages and timers: true
    // when there was some.
    virtual bool HandleOwnWork() { return false; }
    // True when such work waits now, so that the loop must not wait for events.
    virtual bool OwnWorkWaiting() const { return false; }

private:
    friend class MessageTarget;

    void AddTarget(MessageTarget& target);
    void RemoveTarget(MessageTarget& target);
    // Hands a message from the queue to its target and answers it.
    void Dispatch(const MessageQueue::Message& message);
    void WaitForWork();
    bool HandleSent();
    bool HandlePosted();
    bool HandleTimer();
    bool HandleBackendEvents(bool force);

    LoopBackend& backend_;
    std::shared_ptr<MessageQueue> queue_;
    // Every target of this thread by handle, so that dispatching needs no lock.
    std::unordered_map<WindowHandle, MessageTarget*> targets_;
    TimerList timers_;
    bool quitPosted_ = false;
    int exitCode_ = 0;
    int64_t lastEventCheckNs_ = 0;
};

}  // namespace core
