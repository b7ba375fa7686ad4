// SPDX-License-Identifier: MIT
#include "platform/sys/ReplacingFile.h"

#include <algorithm>
#include <cerrno>
#include <random>

#include "platform/sys/ErrnoWin32.h"
#include "platform/sys/LocalFilesWin32.h"
#include "platform/sys/Paths.h"
#include "platform/sys/Utf16Win32.h"

namespace sys {
namespace {

// ".verlo-" and six random letters and digits, as mkostemp names them.
std::string TemporaryName(std::mt19937& random) {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // sizeof counts the closing NUL: 62 letters and digits give 63, so the highest index is 63 - 2
    // = 61, the '9'.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string name = ".verlo-";
    for (int i = 0; i < 6; ++i) {
        name += kLetters[pick(random)];
    }
    return name;
}

}  // namespace

ReplacingFile::~ReplacingFile() {
    Discard();
}

bool ReplacingFile::Open(const std::string& path, unsigned) {
    Discard();
    std::string folder = FolderOf(path);
    std::mt19937 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate =
            (folder.empty() ? std::string(".") : folder) + "/" + TemporaryName(random);
        BY_HANDLE_FILE_INFORMATION info{};
        HANDLE file = OpenRegularFile(candidate, GENERIC_WRITE, CREATE_NEW, true, info);
        if (file != INVALID_HANDLE_VALUE) {
            handle_ = ToNativeHandle(file);
            path_ = path;
            tempPath_ = candidate;
            return true;
        }
        // Only a taken name is worth another draw; a different error ends the search at once.
        // After 100 taken names errno still says EEXIST.
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}

long long ReplacingFile::WriteSome(const char* data, std::size_t size) {
    // WriteFile counts in a DWORD, so one call is cut to 1 GiB: of 3 GiB it writes at most the
    // first, and the caller has to go on from the count returned.
    DWORD want = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    DWORD written = 0;
    if (!::WriteFile(ToHandle(handle_), data, want, &written, nullptr)) {
        SetErrnoFromLastError();
        return -1;
    }
    return written;
}

bool ReplacingFile::Commit() {
    if (handle_ == kNoHandle) {
        errno = EBADF;
        return false;
    }
    HANDLE file = ToHandle(handle_);
    // Given up before the close, so that Discard on the failure path deletes the temporary file
    // without closing the handle again.
    handle_ = kNoHandle;
    if (!::CloseHandle(file) || !::MoveFileExW(ToUtf16(tempPath_).c_str(), ToUtf16(path_).c_str(),
                                               MOVEFILE_REPLACE_EXISTING)) {
        // Read before Discard, whose own system calls can replace the last error.
        int saved = ErrnoOf(::GetLastError());
        Discard();
        errno = saved;
        return false;
    }
    tempPath_.clear();
    return true;
}

void ReplacingFile::Discard() {
    // The handle is closed before the delete, since an open handle can keep Windows from removing
    // the name.
    if (handle_ != kNoHandle) {
        ::CloseHandle(ToHandle(handle_));
        handle_ = kNoHandle;
    }
    if (!tempPath_.empty()) {
        ::DeleteFileW(ToUtf16(tempPath_).c_str());
        tempPath_.clear();
    }
}

}  // namespace sys
