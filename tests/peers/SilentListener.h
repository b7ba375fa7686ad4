// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

// A port on 127.0.0.1 whose accept queue is full, so that a further connect gets no answer
// at all: its SYN is dropped and it waits as for a host that never replies.
class SilentListener {
public:
    SilentListener();
    ~SilentListener();
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    int Port() const { return port_; }
    // Whether a probe connect found the queue full.
    bool Full() const { return full_; }

private:
    int listener_ = -1;
    int port_ = 0;
    bool full_ = false;
    std::vector<int> fillers_;
};
