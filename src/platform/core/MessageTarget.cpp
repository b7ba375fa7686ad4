// SPDX-License-Identifier: MIT
#include "platform/core/MessageTarget.h"

#include "platform/core/MessageLoop.h"
#include "platform/core/TargetRegistry.h"

namespace core {

// Ties a target to one loop at a time, with loop_ as the sign that it is registered. Timer calls
// pass through to that loop's list and do nothing while loop_ is null.
MessageTarget::~MessageTarget() {
    Unregister();
}

bool MessageTarget::Register(MessageLoop& loop) {
    if (loop_ != nullptr) {
        return false;
    }
    loop_ = &loop;
    handle_ = TargetRegistry::Add(*this, loop.Queue());
    loop.AddTarget(*this);
    return true;
}

void MessageTarget::Unregister() {
    if (loop_ == nullptr) {
        return;
    }
    loop_->RemoveTarget(*this);
    // The registry entry goes before the queue is emptied: SendMessage queues while it holds the
    // registry, so no send can slip in behind DropFor.
    TargetRegistry::Remove(handle_);
    loop_->Queue()->DropFor(handle_);
    loop_ = nullptr;
    handle_ = 0;
}

void MessageTarget::SetTimer(int id, int periodMs) {
    if (loop_ != nullptr) {
        loop_->Timers().Set(*this, id, periodMs, loop_->NowMs());
    }
}

void MessageTarget::KillTimer(int id) {
    if (loop_ != nullptr) {
        loop_->Timers().Kill(*this, id);
    }
}

void MessageTarget::OnTimer(int) {}

intptr_t MessageTarget::OnMessage(uint32_t, uintptr_t, intptr_t) {
    return 0;
}

}  // namespace core
