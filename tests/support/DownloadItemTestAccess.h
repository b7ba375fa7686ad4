// SPDX-License-Identifier: MIT
#pragma once

#include "transfer/DownloadItem.h"

namespace transfer {

// Puts an item into a state that only a status check or a run would reach, for the tests
// of what reads that state.
class DownloadItemTestAccess {
public:
    static void SetCompleted(DownloadItem& item, bool completed) { item.completed_ = completed; }
    static void SetBusy(DownloadItem& item, bool busy) { item.busy_ = busy; }
};

}  // namespace transfer
