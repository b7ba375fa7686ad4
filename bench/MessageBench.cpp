// SPDX-License-Identifier: MIT
// The cost of the window thread's message handling: a cross-thread SendMessage round trip
// from one and from four threads while the window thread waits in its loop, as during a
// threaded download, the same to a receiver on a message loop without a window, as in
// verlo-pack fetch --threaded, and PumpMessage with nothing waiting. For scale, the least
// any round trip between two threads costs on this machine: two flags bounced between two
// spinning threads.
#include <benchmark/benchmark.h>

#include <atomic>
#include <functional>
#include <future>
#include <thread>

#include "platform/core/MessageLoop.h"
#include "platform/core/PlainBackend.h"
#include "platform/host/headless/HeadlessHost.h"

namespace {

constexpr uint32_t kEcho = core::WM_APP;
constexpr uint32_t kQuit = core::WM_APP + 1;

// Answers lParam + 1; kQuit ends its loop. Base is a window or a target without one.
template <typename Base>
class Echo : public Base {
public:
    intptr_t OnMessage(uint32_t id, uintptr_t, intptr_t lParam) override {
        if (id == kQuit) {
            this->Loop()->PostQuit(0);
        }
        return lParam + 1;
    }
};

// Runs a loop with an Echo on the calling thread until it quits; gives the Echo's handle
// (0 when it could not be made) to ready first.
using EchoLoop = std::function<void(std::promise<core::WindowHandle>& ready)>;

void RunWindowThread(std::promise<core::WindowHandle>& ready) {
    host::HeadlessHost host;
    Echo<core::Window> window;
    if (!window.CreateTopLevel(host.Ui(), {0, 0, 1, 1})) {
        ready.set_value(0);
        return;
    }
    ready.set_value(window.Handle());
    host.Run();
}

void RunLoopWithoutWindow(std::promise<core::WindowHandle>& ready) {
    core::PlainBackend backend;
    core::MessageLoop loop(backend);
    Echo<core::MessageTarget> receiver;
    receiver.Register(loop);
    ready.set_value(receiver.Handle());
    loop.Run();
}

// A thread running an Echo's message loop for as long as the program runs.
class EchoThread {
public:
    explicit EchoThread(const EchoLoop& run) {
        std::promise<core::WindowHandle> ready;
        std::future<core::WindowHandle> handle = ready.get_future();
        thread_ = std::thread([&ready, run] { run(ready); });
        handle_ = handle.get();
    }
    ~EchoThread() {
        core::SendMessage(handle_, kQuit, 0, 0);
        thread_.join();
    }
    core::WindowHandle Handle() const { return handle_; }

private:
    std::thread thread_;
    core::WindowHandle handle_ = 0;
};

void SendRoundTrips(benchmark::State& state, core::WindowHandle target) {
    intptr_t value = 0;
    for (auto _ : state) {
        value = core::SendMessage(target, kEcho, 0, value);
    }
    benchmark::DoNotOptimize(value);
    state.SetItemsProcessed(state.iterations());
}

void BM_SendRoundTrip(benchmark::State& state) {
    static EchoThread windowThread(RunWindowThread);
    SendRoundTrips(state, windowThread.Handle());
}
BENCHMARK(BM_SendRoundTrip)->Threads(1)->Threads(4)->UseRealTime();

void BM_LoopSendRoundTrip(benchmark::State& state) {
    static EchoThread loopThread(RunLoopWithoutWindow);
    SendRoundTrips(state, loopThread.Handle());
}
BENCHMARK(BM_LoopSendRoundTrip)->Threads(1)->Threads(4)->UseRealTime();

void BM_BareRoundTrip(benchmark::State& state) {
    struct alignas(64) Flag {
        std::atomic<int64_t> value{0};
    };
    Flag asked;
    Flag answered;
    std::atomic<bool> stop{false};
    std::thread peer([&] {
        for (int64_t seen = 0; !stop.load(std::memory_order_relaxed);) {
            int64_t now = asked.value.load(std::memory_order_acquire);
            if (now != seen) {
                seen = now;
                answered.value.store(now, std::memory_order_release);
            }
        }
    });
    int64_t round = 0;
    for (auto _ : state) {
        asked.value.store(++round, std::memory_order_release);
        while (answered.value.load(std::memory_order_acquire) != round) {
        }
    }
    stop = true;
    peer.join();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareRoundTrip)->UseRealTime();

void BM_PumpMessageIdle(benchmark::State& state) {
    host::HeadlessHost host;
    Echo<core::Window> window;
    if (!window.CreateTopLevel(host.Ui(), {0, 0, 1, 1})) {
        state.SkipWithError("no window");
        return;
    }
    host.Settle();
    for (auto _ : state) {
        benchmark::DoNotOptimize(host.Ui().PumpMessage());
    }
}
BENCHMARK(BM_PumpMessageIdle);

}  // namespace

BENCHMARK_MAIN();
