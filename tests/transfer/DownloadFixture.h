// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "RecordingWindow.h"
#include "support/TempDir.h"
#include "transfer/DownloadItem.h"
#include "transfer/FtpClient.h"
#include "transfer/HttpClient.h"
#include "transfer/TransferError.h"

// A protocol client keeping the error each attempt ended with.
template <typename Client>
class Observed : public Client {
public:
    void EndAttempt() override {
        attemptErrors.push_back(this->Error());
        Client::EndAttempt();
    }

    std::vector<transfer::TransferError> attemptErrors;
};

// One download of one item into a fresh folder, with the window's notifications and the
// error each attempt ended with.
template <typename Client>
class TransferFixture : public ::testing::Test {
protected:
    TransferFixture() {
        item.Folder = folder.Path();
        item.SetWindow(&window);
    }

    std::int64_t Fetch(const std::string& url, std::int64_t size) {
        item.Url = url;
        item.Size = size;
        item.BuildPaths();
        return client.Download(item.Url, item.FinalPath(), item.TempPath(), item.Size, item.User,
                               item.Password, item.TransferType, &item);
    }
    std::string FinalFile() const { return TempDir::ReadFile(item.FinalPath()); }
    std::string TempFile() const { return TempDir::ReadFile(item.TempPath()); }
    bool Exists(const std::string& path) const {
        std::error_code error;
        return std::filesystem::exists(
            std::filesystem::symlink_status(TempDir::FileSystemPath(path), error));
    }
    // Total of the chunks of all progress notifications.
    std::int64_t ProgressTotal() const {
        std::int64_t total = 0;
        for (const auto& note : window.notes) {
            total += note.chunk;
        }
        return total;
    }
    // Messages of the attempts that failed, in order, repeats included.
    std::vector<std::string> AttemptMessages() const {
        std::vector<std::string> messages;
        for (const auto& error : client.attemptErrors) {
            messages.push_back(error.Message);
        }
        return messages;
    }

    TempDir folder;
    Observed<Client> client;
    transfer::DownloadItem item;
    RecordingWindow window;
};

class DownloadFixture : public TransferFixture<transfer::HttpClient> {
protected:
    Observed<transfer::HttpClient>& http = client;
};

class FtpFixture : public TransferFixture<transfer::FtpClient> {
protected:
    FtpFixture() {
        // The servers of the tests answer at once; a short grace keeps retries quick.
        ftp.GraceMilliseconds = 100;
    }

    Observed<transfer::FtpClient>& ftp = client;
};
