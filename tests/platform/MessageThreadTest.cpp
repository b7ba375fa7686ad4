// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "platform/core/UiThread.h"
#include "platform/host/headless/HeadlessHost.h"

namespace {

// Records (sender, sequence) of every application message, on the window thread.
class Sink : public core::Window {
public:
    intptr_t OnMessage(uint32_t, uintptr_t sender, intptr_t sequence) override {
        received.emplace_back(static_cast<int>(sender), static_cast<int>(sequence));
        return sequence * 2;
    }
    std::vector<std::pair<int, int>> received;
};

std::vector<std::thread> StartSenders(int count, int messages, core::WindowHandle target,
                                      std::vector<std::vector<intptr_t>>& answers) {
    answers.assign(count, {});
    std::vector<std::thread> threads;
    for (int t = 0; t < count; ++t) {
        threads.emplace_back([t, messages, target, &answers] {
            for (int i = 0; i < messages; ++i) {
                answers[t].push_back(core::SendMessage(target, core::WM_APP + 124, t, i));
            }
        });
    }
    return threads;
}

TEST(MessageThreadTest, SendsFromEightThreadsAreHandledInsideAModalMessageBox) {
    constexpr int kThreads = 8;
    constexpr int kMessages = 300;
    host::HeadlessHost host;
    Sink sink;
    ASSERT_TRUE(sink.CreateTopLevel(host.Ui(), {0, 0, 10, 10}));
    host.SetResponder([&](const host::Question&) -> std::optional<host::HeadlessHost::Answer> {
        if (sink.received.size() < kThreads * kMessages) {
            return std::nullopt;
        }
        return host::HeadlessHost::Answer{host::IDYES, {}, {}};
    });
    std::vector<std::vector<intptr_t>> answers;
    std::vector<std::thread> threads = StartSenders(kThreads, kMessages, sink.Handle(), answers);
    int result = host.MessageBox(&sink, "Waiting", "Message", host::MessageBoxButtons::YesNo,
                                 host::MessageBoxIcon::Question);
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(result, host::IDYES);
    ASSERT_EQ(sink.received.size(), static_cast<size_t>(kThreads * kMessages));
    std::vector<int> next(kThreads, 0);
    for (auto [sender, sequence] : sink.received) {
        EXPECT_EQ(sequence, next[sender]++) << "thread " << sender << " out of order";
    }
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kMessages; ++i) {
            ASSERT_EQ(answers[t][i], i * 2) << "every sender gets its own answer";
        }
    }
}

TEST(MessageThreadTest, DestroyingAWindowReleasesItsWaitingSenders) {
    host::HeadlessHost host;
    Sink sink;
    ASSERT_TRUE(sink.CreateTopLevel(host.Ui(), {0, 0, 10, 10}));
    std::vector<std::vector<intptr_t>> answers;
    // The window thread does not pump: the senders wait until the window goes away. A
    // sender that comes after the destruction finds no window; both answer 0.
    std::vector<std::thread> threads = StartSenders(4, 1, sink.Handle(), answers);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    sink.Destroy();
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_TRUE(sink.received.empty());
    for (const auto& perThread : answers) {
        EXPECT_EQ(perThread, std::vector<intptr_t>{0});
    }
}

// A sender that finds the window just before its destruction but queues its message just
// after must be answered by the destruction too: the window's thread may never pump again,
// for instance while it joins that very sender. Each round destroys the window while
// senders keep sending to it, then waits for them without pumping.
TEST(MessageThreadTest, ASendRacingTheDestructionIsAnsweredWithoutAPump) {
    constexpr int kRounds = 1000;
    constexpr int kThreads = 3;
    host::HeadlessHost host;
    for (int round = 0; round < kRounds && !HasFailure(); ++round) {
        Sink sink;
        ASSERT_TRUE(sink.CreateTopLevel(host.Ui(), {0, 0, 10, 10}));
        std::atomic<int> ended{0};
        std::vector<std::thread> senders;
        for (int t = 0; t < kThreads; ++t) {
            senders.emplace_back([t, target = sink.Handle(), &ended] {
                // Every answer of the live window is above 0; a gone window answers 0.
                for (int i = 1; core::SendMessage(target, core::WM_APP, t, i) != 0; ++i) {
                }
                ended.fetch_add(1);
            });
        }
        while (sink.received.size() < 30) {
            host.Ui().PumpMessage();
        }
        sink.Destroy();
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (ended.load() < kThreads && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(ended.load(), kThreads) << "round " << round << ": a sender waits for a pump";
        host.Settle();  // releases a sender left waiting, so that the round can end
        for (std::thread& thread : senders) {
            thread.join();
        }
    }
}

TEST(MessageThreadTest, DestroyingOneWindowKeepsTheSendsToTheOthers) {
    host::HeadlessHost host;
    Sink kept;
    Sink destroyed;
    ASSERT_TRUE(kept.CreateTopLevel(host.Ui(), {0, 0, 10, 10}));
    ASSERT_TRUE(destroyed.CreateTopLevel(host.Ui(), {0, 0, 10, 10}));
    // Sends to both windows wait in the queue, interleaved, while the window thread does
    // not pump; the destruction answers only those of its own window.
    std::vector<std::vector<intptr_t>> keptAnswers;
    std::vector<std::vector<intptr_t>> destroyedAnswers;
    std::vector<std::thread> keptSenders = StartSenders(3, 1, kept.Handle(), keptAnswers);
    std::vector<std::thread> destroyedSenders =
        StartSenders(3, 1, destroyed.Handle(), destroyedAnswers);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    destroyed.Destroy();
    for (std::thread& thread : destroyedSenders) {
        thread.join();
    }
    for (const auto& perThread : destroyedAnswers) {
        EXPECT_EQ(perThread, std::vector<intptr_t>{0});
    }
    host.Settle();
    for (std::thread& thread : keptSenders) {
        thread.join();
    }
    std::vector<int> senders;
    for (auto [sender, sequence] : kept.received) {
        senders.push_back(sender);
    }
    std::sort(senders.begin(), senders.end());
    EXPECT_EQ(senders, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(destroyed.received.empty());
}

TEST(MessageThreadTest, EndingTheWindowThreadReleasesWaitingSenders) {
    auto host = std::make_unique<host::HeadlessHost>();
    Sink sink;
    ASSERT_TRUE(sink.CreateTopLevel(host->Ui(), {0, 0, 10, 10}));
    std::vector<std::vector<intptr_t>> answers;
    std::vector<std::thread> threads = StartSenders(3, 2, sink.Handle(), answers);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    host.reset();
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_FALSE(sink.IsCreated());
    for (const auto& perThread : answers) {
        EXPECT_EQ(perThread, (std::vector<intptr_t>{0, 0}));
    }
}

// A sender from another thread gets its own work done while its message waits: `meanwhile`
// runs on the sender's thread before the window thread handles the message. On the window's
// own thread the message is handled at once and there is nothing to overlap.
TEST(MessageThreadTest, MeanwhileRunsOnTheSenderWhileTheMessageWaits) {
    host::HeadlessHost host;
    Sink sink;
    ASSERT_TRUE(sink.CreateTopLevel(host.Ui(), {0, 0, 10, 10}));
    std::atomic<bool> ran{false};
    std::thread::id ranOn;
    const std::function<void()> meanwhile = [&] {
        ranOn = std::this_thread::get_id();
        ran = true;
    };
    intptr_t answer = 0;
    std::thread sender(
        [&] { answer = core::SendMessage(sink.Handle(), core::WM_APP + 124, 0, 7, &meanwhile); });
    // The window thread does not pump until the sender's own work is done.
    while (!ran) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(sink.received.empty());
    while (sink.received.empty()) {
        host.Settle();
    }
    std::thread::id senderId = sender.get_id();
    sender.join();
    EXPECT_EQ(answer, 14);
    EXPECT_EQ(ranOn, senderId);

    ran = false;
    EXPECT_EQ(core::SendMessage(sink.Handle(), core::WM_APP + 124, 0, 8, &meanwhile), 16);
    EXPECT_FALSE(ran);
}

TEST(MessageThreadTest, PostedMessagesFromOtherThreadsArriveInOrder) {
    host::HeadlessHost host;
    Sink sink;
    ASSERT_TRUE(sink.CreateTopLevel(host.Ui(), {0, 0, 10, 10}));
    std::thread poster([&] {
        for (int i = 0; i < 100; ++i) {
            ASSERT_TRUE(core::PostMessage(sink.Handle(), core::WM_APP, 0, i));
        }
    });
    poster.join();
    host.Settle();
    ASSERT_EQ(sink.received.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(sink.received[i].second, i);
    }
}

}  // namespace
