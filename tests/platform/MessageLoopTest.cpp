// SPDX-License-Identifier: MIT
// The message loop without a window: a receiver registered with a loop on each backend of
// a thread without a desktop (a PlainBackend, as verlo-pack runs its transfers; on Windows
// also the backend that handles the thread's Windows messages). The test program links the loop's
// library alone, so that it also shows that the loop needs no window, desktop or graphics.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "LoopBackends.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/MessageTarget.h"

namespace {

constexpr uint32_t kRecord = core::WM_APP;
constexpr uint32_t kQuit = core::WM_APP + 1;

// Records (sender, sequence) of every message and the id of every timer tick; answers
// twice the sequence. kQuit posts a quit with the code in lParam.
class Receiver : public core::MessageTarget {
public:
    intptr_t OnMessage(uint32_t id, uintptr_t sender, intptr_t sequence) override {
        if (id == kQuit) {
            Loop()->PostQuit(static_cast<int>(sequence));
            return 0;
        }
        received.emplace_back(sender, sequence);
        return sequence * 2;
    }
    void OnTimer(int id) override { ticks.push_back(id); }

    std::vector<std::pair<uintptr_t, intptr_t>> received;
    std::vector<int> ticks;
};

// Senders on threads of their own, each sending `messages` numbered messages in turn.
class Senders {
public:
    Senders(int count, int messages, core::WindowHandle target) : answers_(count) {
        for (int t = 0; t < count; ++t) {
            threads_.emplace_back([this, t, messages, target] {
                for (int i = 0; i < messages; ++i) {
                    answers_[t].push_back(core::SendMessage(target, kRecord, t, i));
                }
            });
        }
    }
    // Waits for every sender; the answers each one got, in order.
    std::vector<std::vector<intptr_t>> Answers() {
        for (std::thread& thread : threads_) {
            thread.join();
        }
        threads_.clear();
        return answers_;
    }
    ~Senders() { Answers(); }

private:
    std::vector<std::vector<intptr_t>> answers_;
    std::vector<std::thread> threads_;
};

template <typename Backend>
class MessageLoopTest : public testing::Test {
protected:
    MessageLoopTest() { receiver.Register(*loop); }

    Backend backend;
    std::unique_ptr<core::MessageLoop> loop = std::make_unique<core::MessageLoop>(backend);
    Receiver receiver;
};

TYPED_TEST_SUITE(MessageLoopTest, LoopBackends);

TYPED_TEST(MessageLoopTest, ASendOnTheLoopsThreadCallsTheHandlerAtOnce) {
    EXPECT_EQ(core::SendMessage(this->receiver.Handle(), kRecord, 0, 21), 42);
    EXPECT_EQ(this->receiver.received.size(), 1u);
}

TYPED_TEST(MessageLoopTest, SendsFromOtherThreadsWaitUntilTheLoopHasHandledThem) {
    constexpr int kThreads = 4;
    constexpr int kMessages = 200;
    Senders senders(kThreads, kMessages, this->receiver.Handle());
    EXPECT_TRUE(this->loop->RunModal(
        [&] { return this->receiver.received.size() == kThreads * kMessages; }));
    std::vector<std::vector<intptr_t>> answers = senders.Answers();
    std::vector<std::vector<intptr_t>> handled(kThreads);
    for (auto [sender, sequence] : this->receiver.received) {
        handled[sender].push_back(sequence);
    }
    std::vector<intptr_t> sent;
    std::vector<intptr_t> doubled;
    for (int i = 0; i < kMessages; ++i) {
        sent.push_back(i);
        doubled.push_back(i * 2);
    }
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(handled[t], sent) << "thread " << t << ": each sender's messages in order";
        EXPECT_EQ(answers[t], doubled) << "thread " << t << ": each sender gets its own answers";
    }
}

TYPED_TEST(MessageLoopTest, PostedMessagesArriveInOrderAndAPostedQuitEndsRun) {
    std::thread poster([this] {
        for (int i = 0; i < 100; ++i) {
            ASSERT_TRUE(core::PostMessage(this->receiver.Handle(), kRecord, 0, i));
        }
        ASSERT_TRUE(core::PostMessage(this->receiver.Handle(), kQuit, 0, 7));
    });
    EXPECT_EQ(this->loop->Run(), 7);
    poster.join();
    ASSERT_EQ(this->receiver.received.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(this->receiver.received[i].second, i);
    }
}

TYPED_TEST(MessageLoopTest, UnregisteringAnswersWaitingSendersWithZero) {
    core::WindowHandle handle = this->receiver.Handle();
    // The loop does not pump: the senders wait until the receiver goes away. A sender that
    // comes after it finds no receiver; both answer 0.
    Senders senders(4, 1, handle);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    this->receiver.Unregister();
    for (const auto& perThread : senders.Answers()) {
        EXPECT_EQ(perThread, std::vector<intptr_t>{0});
    }
    EXPECT_TRUE(this->receiver.received.empty());
    EXPECT_EQ(core::SendMessage(handle, kRecord, 0, 1), 0);
    EXPECT_FALSE(core::PostMessage(handle, kRecord, 0, 1));
}

TYPED_TEST(MessageLoopTest, EndingTheLoopReleasesWaitingSendersAndUnregistersItsTargets) {
    Senders senders(3, 2, this->receiver.Handle());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    this->loop.reset();
    for (const auto& perThread : senders.Answers()) {
        EXPECT_EQ(perThread, (std::vector<intptr_t>{0, 0}));
    }
    EXPECT_EQ(this->receiver.Loop(), nullptr);
    EXPECT_EQ(this->receiver.Handle(), 0u);
}

TYPED_TEST(MessageLoopTest, TimersTickOnTheRealClockUntilKilled) {
    auto start = std::chrono::steady_clock::now();
    this->receiver.SetTimer(3, 5);
    EXPECT_TRUE(this->loop->RunModal([&] { return this->receiver.ticks.size() == 3; }));
    // Three periods of 5 ms, less the part of a millisecond the clock's ticks may hide.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(14));
    EXPECT_EQ(this->receiver.ticks, (std::vector<int>{3, 3, 3}));
    this->receiver.KillTimer(3);
    EXPECT_EQ(this->loop->NextDueMs(), -1);
}

}  // namespace
