// SPDX-License-Identifier: MIT
#include "platform/core/MessageQueue.h"

#include <chrono>

#include "platform/core/ThreadWait.h"

namespace core {

// A sent message and its answer, on the sender's stack until the answer arrives; on a
// cache line of its own, so that the loop thread reads it and answers it in one line.
struct alignas(64) Reply {
    // The sender moves the state from pending to sleeping just before it blocks, and the loop
    // thread moves either one to done. Only a sender found sleeping costs a wake-up call.
    static constexpr uint32_t kPending = 0;
    static constexpr uint32_t kSleeping = 1;
    static constexpr uint32_t kDone = 2;
    MessageQueue::Message message;
    Reply* next = nullptr;  // the send pushed before this one, or the next one taken
    std::atomic<uint32_t> state{kPending};
    intptr_t result = 0;
};

namespace {

// The stack head of a closed queue: senders and posters find it and give up.
Reply closedMark;

constexpr auto kSpin = std::chrono::microseconds(30);

void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// Reads the clock once per 64 tests, so the limit is approximate. Where spinning is not allowed,
// done is tested just once.
template <typename Done>
bool SpinUntil(Done done) {
    if (!MessageQueue::SpinAllowed()) {
        return done();
    }
    auto end = std::chrono::steady_clock::now() + kSpin;
    do {
        for (int i = 0; i < 64; ++i) {
            if (done()) {
                return true;
            }
            CpuRelax();
        }
    } while (std::chrono::steady_clock::now() < end);
    return done();
}

void Release(Reply& reply, intptr_t result) {
    // Stored before the exchange publishes kDone, because a spinning sender reads the result as
    // soon as it sees that state.
    reply.result = result;
    if (reply.state.exchange(Reply::kDone, std::memory_order_acq_rel) == Reply::kSleeping) {
        WakeOneWaiter(reply.state);
    }
}

}  // namespace

MessageQueue::MessageQueue(std::function<void()> wake) : wake_(std::move(wake)) {}

MessageQueue::~MessageQueue() {
    Close();
}

bool MessageQueue::SpinAllowed() {
    static const bool allowed = UsableProcessors() > 1;
    return allowed;
}

intptr_t MessageQueue::Send(const Message& message, std::unique_lock<std::mutex>* queued,
                            const std::function<void()>* meanwhile) {
    Reply reply;
    reply.message = message;
    reply.message.reply = &reply;
    Reply* head = sentStack_.load(std::memory_order_relaxed);
    do {
        if (head == &closedMark) {
            return 0;
        }
        // A failed exchange reloads head, so each retry links to the new top and tests for the
        // closed mark again. Without that test a send could land on a closed queue and wait for an
        // answer that nobody gives.
        reply.next = head;
    } while (!sentStack_.compare_exchange_weak(head, &reply, std::memory_order_seq_cst,
                                               std::memory_order_relaxed));
    // Unlocked only after the push, so whoever takes this lock next can rely on the message having
    // been queued.
    if (queued != nullptr) {
        queued->unlock();
    }
    Notify();
    if (meanwhile != nullptr) {
        (*meanwhile)();
    }
    auto done = [&] { return reply.state.load(std::memory_order_acquire) == Reply::kDone; };
    if (senderSpin_.ShouldSpin()) {
        senderSpin_.Record(SpinUntil(done));
    }
    if (!done()) {
        uint32_t expected = Reply::kPending;
        // Fails when the answer came after the last check, and then there is nothing to wait for.
        // Once it succeeds, Release finds kSleeping and wakes this thread; the loop covers a wait
        // that returns without an answer.
        if (reply.state.compare_exchange_strong(expected, Reply::kSleeping)) {
            while (reply.state.load(std::memory_order_acquire) == Reply::kSleeping) {
                WaitWhileEqual(reply.state, Reply::kSleeping);
            }
        }
    }
    return reply.result;
}

bool MessageQueue::Post(const Message& message) {
    {
        std::lock_guard lock(mutex_);
        // Close marks the stack under this lock, so no post slips in after it.
        if (sentStack_.load(std::memory_order_acquire) == &closedMark) {
            return false;
        }
        Message queued = message;
        queued.reply = nullptr;
        posted_.push_back(queued);
        postedWork_.store(true, std::memory_order_seq_cst);
    }
    Notify();
    return true;
}

// When several senders find the flag set, the exchange lets one of them through, so one announced
// wait leads to one wake call.
void MessageQueue::Notify() {
    // The load first keeps the flag's cache line shared while the loop thread spins.
    if (!waiting_.load(std::memory_order_seq_cst) ||
        !waiting_.exchange(false, std::memory_order_seq_cst)) {
        return;
    }
    // Under the lock, so that Close cannot finish (and the backend go away) meanwhile.
    std::lock_guard lock(mutex_);
    // Empty once Close has run.
    if (wake_) {
        wake_();
    }
}

bool MessageQueue::HasWork() const {
    Reply* head = sentStack_.load(std::memory_order_seq_cst);
    return takenFirst_ != nullptr || (head != nullptr && head != &closedMark) ||
           postedWork_.load(std::memory_order_seq_cst);
}

void MessageQueue::UpdatePostedWork() {
    postedWork_.store(!posted_.empty(), std::memory_order_release);
}

// Reverses the stack by moving each entry to the front of a new chain: sends pushed as A, B, C
// arrive linked C, B, A and leave as A, B, C.
void MessageQueue::TakeStack(Reply* stack) {
    Reply* oldestFirst = nullptr;
    while (stack != nullptr && stack != &closedMark) {
        Reply* next = stack->next;
        stack->next = oldestFirst;
        oldestFirst = stack;
        stack = next;
    }
    AppendTaken(oldestFirst);
}

void MessageQueue::AppendTaken(Reply* chain) {
    if (chain == nullptr) {
        return;
    }
    (takenLast_ != nullptr ? takenLast_->next : takenFirst_) = chain;
    // The chain may hold several sends, so the walk to its end keeps takenLast_ on the true last
    // entry.
    for (takenLast_ = chain; takenLast_->next != nullptr; takenLast_ = takenLast_->next) {
    }
}

bool MessageQueue::TakeSent(Message& message) {
    // The shared stack is touched only when the taken list has run out, which keeps older sends
    // ahead of newer ones.
    if (takenFirst_ == nullptr) {
        Reply* head = sentStack_.load(std::memory_order_acquire);
        // Returning on the closed mark matters: the exchange below would replace it with null and
        // open the queue again.
        if (head == nullptr || head == &closedMark) {
            return false;
        }
        TakeStack(sentStack_.exchange(nullptr, std::memory_order_acq_rel));
    }
    Reply* oldest = takenFirst_;
    takenFirst_ = oldest->next;
    if (takenFirst_ == nullptr) {
        takenLast_ = nullptr;
    }
    // From here the send is in neither list, so DropFor and Close can't release its sender; the
    // caller must pass the message to Answer.
    message = oldest->message;
    return true;
}

bool MessageQueue::TakePosted(Message& message) {
    std::lock_guard lock(mutex_);
    if (posted_.empty()) {
        return false;
    }
    message = posted_.front();
    posted_.pop_front();
    UpdatePostedWork();
    return true;
}

void MessageQueue::Answer(const Message& message, intptr_t result) {
    // Posted messages carry no reply, so the loop can call this for both kinds.
    if (message.reply != nullptr) {
        Release(*message.reply, result);
    }
}

void MessageQueue::DropTaken(const std::function<bool(const Message&)>& drop) {
    Reply* kept = takenFirst_;
    // The list is emptied and then rebuilt from the entries that stay, in their old order.
    takenFirst_ = takenLast_ = nullptr;
    while (kept != nullptr) {
        Reply* reply = kept;
        kept = reply->next;  // read before the answer frees the sender's stack
        if (drop(reply->message)) {
            Release(*reply, 0);
            continue;
        }
        // Cut off from the rest, since AppendTaken takes a whole chain and would bring back
        // entries that drop has not judged yet.
        reply->next = nullptr;
        AppendTaken(reply);
    }
}

void MessageQueue::DropFor(WindowHandle target) {
    Reply* head = sentStack_.load(std::memory_order_acquire);
    if (head != &closedMark) {
        // Brings sends still on the stack into the taken list, so that one pass covers both.
        TakeStack(sentStack_.exchange(nullptr, std::memory_order_acq_rel));
    }
    DropTaken([target](const Message& m) { return m.target == target; });
    std::lock_guard lock(mutex_);
    std::erase_if(posted_, [target](const Message& m) { return m.target == target; });
    UpdatePostedWork();
}

void MessageQueue::Close() {
    Reply* stack = nullptr;
    {
        std::lock_guard lock(mutex_);
        // A second call, such as the destructor's after an explicit Close, gets the mark itself
        // back, which TakeStack skips.
        stack = sentStack_.exchange(&closedMark, std::memory_order_acq_rel);
        wake_ = nullptr;
        posted_.clear();
        UpdatePostedWork();
    }
    TakeStack(stack);
    DropTaken([](const Message&) { return true; });
}

bool MessageQueue::PrepareWait() {
    if (loopSpin_.ShouldSpin()) {
        bool arrived = SpinUntil([this] { return HasWork(); });
        loopSpin_.Record(arrived);
        if (arrived) {
            return true;
        }
    } else if (HasWork()) {
        return true;
    }
    // Announces the wait first and then looks again. A sender queues first and then reads
    // waiting_, so in sequentially consistent order at least one side notices the other. With only
    // the earlier check, a message arriving just before this store would stay queued while the
    // loop thread sleeps.
    waiting_.store(true, std::memory_order_seq_cst);
    if (HasWork()) {
        waiting_.store(false, std::memory_order_seq_cst);
        return true;
    }
    return false;
}

}  // namespace core
