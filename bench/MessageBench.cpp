// The cost of the window thread's message handling: a cross-thread SendMessage round trip
// from one and from four threads while the window thread waits in its loop, as during a
// threaded download, and PumpMessage with nothing waiting. For scale, the least any round
// trip between two threads costs on this machine: two flags bounced between two spinning
// threads.
#include <benchmark/benchmark.h>

#include <atomic>
#include <future>
#include <thread>

#include "platform/host/headless/HeadlessHost.h"

namespace {

constexpr uint32_t kEcho = core::WM_APP;
constexpr uint32_t kQuit = core::WM_APP + 1;

class Echo : public core::Window {
public:
    intptr_t OnMessage(uint32_t id, uintptr_t, intptr_t lParam) override {
        if (id == kQuit) {
            Ui()->PostQuit(0);
        }
        return lParam + 1;
    }
};

// A window thread running its message loop for as long as the program runs.
class WindowThread {
public:
    WindowThread() {
        std::promise<core::WindowHandle> ready;
        std::future<core::WindowHandle> handle = ready.get_future();
        thread_ = std::thread([&ready] {
            host::HeadlessHost host;
            Echo window;
            if (!window.CreateTopLevel(host.Ui(), {0, 0, 1, 1})) {
                ready.set_value(0);
                return;
            }
            ready.set_value(window.Handle());
            host.Run();
        });
        handle_ = handle.get();
    }
    ~WindowThread() {
        core::SendMessage(handle_, kQuit, 0, 0);
        thread_.join();
    }
    core::WindowHandle Handle() const { return handle_; }

private:
    std::thread thread_;
    core::WindowHandle handle_ = 0;
};

WindowThread& Shared() {
    static WindowThread thread;
    return thread;
}

void BM_SendRoundTrip(benchmark::State& state) {
    core::WindowHandle target = Shared().Handle();
    intptr_t value = 0;
    for (auto _ : state) {
        value = core::SendMessage(target, kEcho, 0, value);
    }
    benchmark::DoNotOptimize(value);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SendRoundTrip)->Threads(1)->Threads(4)->UseRealTime();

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
    Echo window;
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
