#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "RecordingWindow.h"
#include "support/TempDir.h"
#include "transfer/CDownloadItem.h"
#include "transfer/CHTTP.h"
#include "transfer/TransferError.h"

// The HTTP client, keeping the error each attempt ended with.
class ObservedHTTP : public CHTTP {
public:
    void EndAttempt() override;

    std::vector<TransferError> attemptErrors;
};

// One HTTP download of one item into a fresh folder, with the window's notifications and
// the error each attempt ended with.
class DownloadFixture : public ::testing::Test {
protected:
    DownloadFixture();

    std::int64_t Fetch(const std::string& url, std::int64_t size);
    std::string FinalFile() const { return TempDir::ReadFile(item.FinalPath); }
    std::string TempFile() const { return TempDir::ReadFile(item.TempPath); }
    bool Exists(const std::string& path) const;
    // Total of the chunks of all progress notifications.
    std::int64_t ProgressTotal() const;
    // Messages of the attempts that failed, in order, repeats included.
    std::vector<std::string> AttemptMessages() const;

    TempDir folder;
    ObservedHTTP http;
    CDownloadItem item;
    RecordingWindow window;
};
