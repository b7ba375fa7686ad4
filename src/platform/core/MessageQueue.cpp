#include "platform/core/MessageQueue.h"

#include <linux/futex.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace core {

// The sender's side of a sent message, on the sender's stack until the answer arrives.
struct Reply {
    static constexpr uint32_t kPending = 0;
    static constexpr uint32_t kSleeping = 1;
    static constexpr uint32_t kDone = 2;
    std::atomic<uint32_t> state{kPending};
    intptr_t result = 0;
};

namespace {

constexpr auto kSpin = std::chrono::microseconds(30);

void FutexWait(std::atomic<uint32_t>& word, uint32_t expected) {
    syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), FUTEX_WAIT_PRIVATE, expected, nullptr,
            nullptr, 0);
}

void FutexWake(std::atomic<uint32_t>& word) {
    syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr,
            0);
}

void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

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
    reply.result = result;
    if (reply.state.exchange(Reply::kDone, std::memory_order_acq_rel) == Reply::kSleeping) {
        FutexWake(reply.state);
    }
}

}  // namespace

MessageQueue::MessageQueue(std::function<void()> wake) : wake_(std::move(wake)) {}

MessageQueue::~MessageQueue() {
    Close();
}

bool MessageQueue::SpinAllowed() {
    static const bool allowed = [] {
        cpu_set_t set;
        if (sched_getaffinity(0, sizeof set, &set) == 0) {
            return CPU_COUNT(&set) > 1;
        }
        return std::thread::hardware_concurrency() > 1;
    }();
    return allowed;
}

intptr_t MessageQueue::Send(const Message& message) {
    Reply reply;
    {
        std::lock_guard lock(mutex_);
        if (closed_) {
            return 0;
        }
        Message queued = message;
        queued.reply = &reply;
        sent_.push_back(queued);
        work_.store(true, std::memory_order_seq_cst);
    }
    Notify();
    auto done = [&] { return reply.state.load(std::memory_order_acquire) == Reply::kDone; };
    if (!SpinUntil(done)) {
        uint32_t expected = Reply::kPending;
        if (reply.state.compare_exchange_strong(expected, Reply::kSleeping)) {
            while (reply.state.load(std::memory_order_acquire) == Reply::kSleeping) {
                FutexWait(reply.state, Reply::kSleeping);
            }
        }
    }
    return reply.result;
}

bool MessageQueue::Post(const Message& message) {
    {
        std::lock_guard lock(mutex_);
        if (closed_) {
            return false;
        }
        Message queued = message;
        queued.reply = nullptr;
        posted_.push_back(queued);
        work_.store(true, std::memory_order_seq_cst);
    }
    Notify();
    return true;
}

void MessageQueue::Notify() {
    if (waiting_.exchange(false, std::memory_order_seq_cst)) {
        // Under the lock, so that Close cannot finish (and the desktop go away) meanwhile.
        std::lock_guard lock(mutex_);
        if (wake_) {
            wake_();
        }
    }
}

void MessageQueue::UpdateWork() {
    work_.store(!sent_.empty() || !posted_.empty(), std::memory_order_release);
}

bool MessageQueue::TakeSent(Message& message) {
    std::lock_guard lock(mutex_);
    if (sent_.empty()) {
        return false;
    }
    message = sent_.front();
    sent_.pop_front();
    UpdateWork();
    return true;
}

bool MessageQueue::TakePosted(Message& message) {
    std::lock_guard lock(mutex_);
    if (posted_.empty()) {
        return false;
    }
    message = posted_.front();
    posted_.pop_front();
    UpdateWork();
    return true;
}

void MessageQueue::Answer(const Message& message, intptr_t result) {
    if (message.reply != nullptr) {
        Release(*message.reply, result);
    }
}

void MessageQueue::DropFor(WindowHandle target) {
    std::deque<Message> dropped;
    {
        std::lock_guard lock(mutex_);
        auto keep = [&](std::deque<Message>& queue) {
            std::deque<Message> kept;
            for (const Message& m : queue) {
                (m.target == target ? dropped : kept).push_back(m);
            }
            queue.swap(kept);
        };
        keep(sent_);
        keep(posted_);
        UpdateWork();
    }
    for (const Message& m : dropped) {
        Answer(m, 0);
    }
}

void MessageQueue::Close() {
    std::deque<Message> dropped;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        wake_ = nullptr;
        dropped.swap(sent_);
        posted_.clear();
        UpdateWork();
    }
    for (const Message& m : dropped) {
        Answer(m, 0);
    }
}

bool MessageQueue::PrepareWait() {
    if (SpinUntil([this] { return HasWork(); })) {
        return true;
    }
    waiting_.store(true, std::memory_order_seq_cst);
    if (HasWork()) {
        waiting_.store(false, std::memory_order_seq_cst);
        return true;
    }
    return false;
}

}  // namespace core
