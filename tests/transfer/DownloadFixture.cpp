/*
 * Runs one download into a folder of its own and gathers what came of it. Fetch fills in the item,
 * builds its paths and starts the download with the item as the one to notify. The window's notes
 * and the errors saved by EndAttempt then feed ProgressTotal and AttemptMessages.
 */
#include "DownloadFixture.h"

#include <sys/stat.h>

void ObservedHTTP::EndAttempt() {
    // Saved before the base call, which might change the error.
    attemptErrors.push_back(Error);
    CHTTP::EndAttempt();
}

DownloadFixture::DownloadFixture() {
    item.Folder = folder.Path();
    item.Window = &window;
}

std::int64_t DownloadFixture::Fetch(const std::string& url, std::int64_t size) {
    item.Url = url;
    item.Size = size;
    item.BuildPaths();
    return http.Download(item.Url, item.FinalPath, item.TempPath, item.Size, item.User,
                         item.Password, item.TransferType, &item);
}

bool DownloadFixture::Exists(const std::string& path) const {
    struct stat info {};
    // lstat looks at a link itself, so a dangling link counts as existing.
    return ::lstat(path.c_str(), &info) == 0;
}

std::int64_t DownloadFixture::ProgressTotal() const {
    std::int64_t total = 0;
    for (const auto& note : window.notes) {
        total += note.chunk;
    }
    return total;
}

std::vector<std::string> DownloadFixture::AttemptMessages() const {
    std::vector<std::string> messages;
    for (const auto& error : http.attemptErrors) {
        messages.push_back(error.Message);
    }
    return messages;
}
