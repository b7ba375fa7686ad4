// SPDX-License-Identifier: MIT
#include "platform/core/MessageLoop.h"

#include <algorithm>
#include <chrono>

#include "platform/core/MessageTarget.h"

namespace core {
namespace {

// The backend's events are looked at no more often than this while messages keep
// arriving, so that PumpMessage with nothing waiting makes no system call.
constexpr int64_t kEventCheckNs = 1'000'000;
// Longest stretch of sent messages handled back to back before the thread's own events.
constexpr auto kSentStretch = std::chrono::milliseconds(2);

int64_t SteadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

MessageLoop::MessageLoop(LoopBackend& backend)
    : backend_(backend), queue_(std::make_shared<MessageQueue>([&backend] { backend.Wake(); })) {}

MessageLoop::~MessageLoop() {
    while (!targets_.empty()) {
        targets_.begin()->second->Unregister();
    }
    queue_->Close();
}

void MessageLoop::AddTarget(MessageTarget& target) {
    targets_[target.Handle()] = &target;
}

void MessageLoop::RemoveTarget(MessageTarget& target) {
    targets_.erase(target.Handle());
    timers_.KillAll(target);
}

void MessageLoop::Dispatch(const MessageQueue::Message& message) {
    auto it = targets_.find(message.target);
    intptr_t result = 0;
    if (it != targets_.end()) {
        result = it->second->OnMessage(message.id, message.wParam, message.lParam);
    }
    MessageQueue::Answer(message, result);
}

int MessageLoop::Run() {
    while (!quitPosted_) {
        if (!PumpMessage()) {
            WaitForWork();
        }
    }
    quitPosted_ = false;
    return exitCode_;
}

bool MessageLoop::PumpMessage() {
    // The backend's events are looked at on their own schedule, so that a busy desktop
    // cannot hold up posted messages, timers and painting.
    bool handled = HandleSent();
    handled = HandleBackendEvents(false) || handled;
    return HandlePosted() || HandleTimer() || HandleOwnWork() || handled;
}

bool MessageLoop::RunModal(const std::function<bool()>& done) {
    while (!done() && !quitPosted_) {
        if (!PumpMessage()) {
            WaitForWork();
        }
    }
    return done();
}

void MessageLoop::DispatchPending() {
    HandleBackendEvents(true);
    for (int i = 0; i < 100000 && PumpMessage(); ++i) {
    }
}

void MessageLoop::PostQuit(int code) {
    quitPosted_ = true;
    exitCode_ = code;
}

int64_t MessageLoop::NextDueMs() const {
    return timers_.NextDue();
}

void MessageLoop::WaitForWork() {
    if (OwnWorkWaiting() || queue_->PrepareWait()) {
        return;
    }
    int64_t next = NextDueMs();
    int64_t timeout = next < 0 ? -1 : std::max<int64_t>(0, next - backend_.NowMs());
    backend_.ProcessEvents(true, timeout);
    queue_->EndWait();
    lastEventCheckNs_ = SteadyNs();
}

bool MessageLoop::HandleSent() {
    MessageQueue::Message message;
    if (!queue_->TakeSent(message)) {
        return false;
    }
    // The first one is answered before the clock is read: its sender is waiting.
    Dispatch(message);
    auto end = std::chrono::steady_clock::now() + kSentStretch;
    while (std::chrono::steady_clock::now() < end && queue_->TakeSent(message)) {
        Dispatch(message);
    }
    return true;
}

bool MessageLoop::HandlePosted() {
    MessageQueue::Message message;
    if (!queue_->HasWork() || !queue_->TakePosted(message)) {
        return false;
    }
    Dispatch(message);
    return true;
}

bool MessageLoop::HandleBackendEvents(bool force) {
    int64_t now = SteadyNs();
    if (!force && now - lastEventCheckNs_ < kEventCheckNs) {
        return false;
    }
    lastEventCheckNs_ = now;
    return backend_.ProcessEvents(false, 0);
}

bool MessageLoop::HandleTimer() {
    MessageTarget* target = nullptr;
    int id = 0;
    // Without timers the clock is not read: a pump with nothing waiting stays cheap on a
    // backend with a real clock too.
    if (timers_.IsEmpty() || !timers_.TakeDue(backend_.NowMs(), target, id)) {
        return false;
    }
    target->OnTimer(id);
    return true;
}

}  // namespace core
