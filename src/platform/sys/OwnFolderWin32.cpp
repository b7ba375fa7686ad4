// SPDX-License-Identifier: MIT
#include "platform/sys/OwnFolder.h"

#include <aclapi.h>
#include <shlobj.h>
#include <windows.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "platform/sys/ErrnoWin32.h"
#include "platform/sys/LocalFilesWin32.h"
#include "platform/sys/SystemText.h"
#include "platform/sys/Utf16Win32.h"

namespace sys {
namespace {

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

// "C:\..." or "\\server\share\...": a relative name or one on the current drive is not.
bool IsAbsolute(const std::string& path) {
    return (path.size() >= 3 && path[1] == ':' && IsSeparator(path[2])) ||
           (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]));
}

// Creates each missing folder on the way to `path`; false with errno set.
bool MakeParents(const std::string& path) {
    for (auto separator = path.find_first_of("/\\", 3); separator != std::string::npos;
         separator = path.find_first_of("/\\", separator + 1)) {
        if (!::CreateDirectoryW(ToUtf16(path.substr(0, separator)).c_str(), nullptr) &&
            ::GetLastError() != ERROR_ALREADY_EXISTS) {
            SetErrnoFromLastError();
            return false;
        }
    }
    return true;
}

// The token's SID of `kind` (TokenUser, TokenOwner) of this process; empty on failure.
std::unique_ptr<char[]> TokenSid(TOKEN_INFORMATION_CLASS kind) {
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return nullptr;
    }
    DWORD size = 0;
    ::GetTokenInformation(token, kind, nullptr, 0, &size);
    auto buffer = std::make_unique<char[]>(size);
    if (!::GetTokenInformation(token, kind, buffer.get(), size, &size)) {
        buffer.reset();
    }
    ::CloseHandle(token);
    return buffer;
}

// True when the folder's owner is the user, or the owner the user's new objects get (an
// administrator's are owned by the Administrators group).
bool OwnedByTheUser(HANDLE folder) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetSecurityInfo(folder, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr,
                          nullptr, nullptr, &descriptor) != ERROR_SUCCESS) {
        return false;
    }
    auto user = TokenSid(TokenUser);
    auto defaultOwner = TokenSid(TokenOwner);
    bool own = (user && ::EqualSid(owner, reinterpret_cast<TOKEN_USER*>(user.get())->User.Sid)) ||
               (defaultOwner &&
                ::EqualSid(owner, reinterpret_cast<TOKEN_OWNER*>(defaultOwner.get())->Owner));
    ::LocalFree(descriptor);
    return own;
}

// "Error: cannot ACTION the WHAT PATH: " and Windows' text for the calling thread's last
// error, which is read before anything else can change it.
std::string LastFailure(const char* action, const std::string& what, const std::string& path) {
    int code = ErrnoOf(::GetLastError());
    return "Error: cannot " + std::string(action) + " the " + what + " " + path + ": " +
           SystemText(code);
}

// %LOCALAPPDATA%, or the known folder when the variable is unset or relative.
std::string LocalAppData() {
    std::string folder = FolderFromEnvironment("LOCALAPPDATA");
    PWSTR known = nullptr;
    if (folder.empty() &&
        SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &known))) {
        folder = ToUtf8(known);
    }
    ::CoTaskMemFree(known);
    return folder;
}

}  // namespace

std::string FolderFromEnvironment(const char* name) {
    const wchar_t* value = ::_wgetenv(ToUtf16(name).c_str());
    std::string folder = value != nullptr ? ToUtf8(value) : "";
    if (!IsAbsolute(folder)) {
        return {};
    }
    while (folder.size() > 3 && IsSeparator(folder.back())) {
        folder.pop_back();
    }
    return folder;
}

bool MakeOwnFolder(const std::string& path, const std::string& what, std::string& error) {
    std::wstring wide = ToUtf16(path);
    if (!::CreateDirectoryW(wide.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) {
        error = LastFailure("create", what, path);
        return false;
    }
    // The name itself is opened, not what a link points to, so that the checks act on the
    // very folder that is used.
    HANDLE folder = ::CreateFileW(
        wide.c_str(), FILE_READ_ATTRIBUTES | READ_CONTROL,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (folder == INVALID_HANDLE_VALUE) {
        error = LastFailure("use", what, path);
        return false;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    bool usable = ::GetFileInformationByHandle(folder, &info);
    if (!usable) {
        error = LastFailure("use", what, path);
    } else if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ||
               (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        usable = false;
        error = "Error: the " + what + " " + path + " is not a folder of its own.";
    } else if (!OwnedByTheUser(folder)) {
        usable = false;
        error = "Error: the " + what + " " + path + " belongs to another user.";
    }
    ::CloseHandle(folder);
    return usable;
}

bool StateFolder(std::string& folder, std::string& error) {
    std::string base = LocalAppData();
    if (base.empty()) {
        error = "Error: there is no local application data folder to keep the state in.";
        return false;
    }
    std::string path = base + "\\Verlo";
    if (!MakeParents(path)) {
        error = "Error: cannot create the state folder " + path + ": " + SystemText(errno);
        return false;
    }
    if (!MakeOwnFolder(path, "state folder", error)) {
        return false;
    }
    folder = path + "\\";
    return true;
}

}  // namespace sys
