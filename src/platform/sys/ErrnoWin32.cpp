// SPDX-License-Identifier: MIT
#include "platform/sys/ErrnoWin32.h"

#include <windows.h>
#include <winsock2.h>

#include <cerrno>
#include <iterator>

namespace sys {
namespace {

// Translates Win32 and Winsock error codes to errno values and back through a single table of
// pairs. Both directions search it from the top and take the first match, so the order of the rows
// decides what an errno value shared by several codes turns back into. A code or value without a
// row gets a fixed fallback, a different one for each direction.
struct CodePair {
    DWORD win32;
    int errnoCode;
};

// Where several Win32 codes share an errno value, the first one is its way back.
constexpr CodePair kCodes[] = {
    {ERROR_FILE_NOT_FOUND, ENOENT},
    {ERROR_PATH_NOT_FOUND, ENOENT},
    {ERROR_INVALID_NAME, ENOENT},
    {ERROR_BAD_NETPATH, ENOENT},
    {ERROR_ACCESS_DENIED, EACCES},
    {ERROR_SHARING_VIOLATION, EACCES},
    {ERROR_LOCK_VIOLATION, EACCES},
    {ERROR_WRITE_PROTECT, EROFS},
    {ERROR_ALREADY_EXISTS, EEXIST},
    {ERROR_FILE_EXISTS, EEXIST},
    {ERROR_DIRECTORY, ENOTDIR},
    {ERROR_DIR_NOT_EMPTY, ENOTEMPTY},
    {ERROR_DISK_FULL, ENOSPC},
    {ERROR_HANDLE_DISK_FULL, ENOSPC},
    {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},
    {ERROR_OUTOFMEMORY, ENOMEM},
    {ERROR_INVALID_HANDLE, EBADF},
    {ERROR_INVALID_PARAMETER, EINVAL},
    {ERROR_TOO_MANY_OPEN_FILES, EMFILE},
    {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
    {ERROR_NOT_SAME_DEVICE, EXDEV},
    {ERROR_CANT_RESOLVE_FILENAME, ELOOP},
    {ERROR_BROKEN_PIPE, EPIPE},
    {ERROR_NOT_SUPPORTED, ENOTSUP},
    {ERROR_OPERATION_ABORTED, EINTR},
    {WSAEMSGSIZE, EMSGSIZE},
    {WSAECONNRESET, ECONNRESET},
    {WSAECONNREFUSED, ECONNREFUSED},
    {WSAETIMEDOUT, ETIMEDOUT},
    {WSAEHOSTUNREACH, EHOSTUNREACH},
    {WSAENETUNREACH, ENETUNREACH},
    {WSAEADDRINUSE, EADDRINUSE},
    {ERROR_CANCELLED, ECANCELED},
    {WSAEWOULDBLOCK, EWOULDBLOCK},
    {WSAECONNABORTED, ECONNABORTED},
    {WSAENOTCONN, ENOTCONN},
    {WSAEADDRNOTAVAIL, EADDRNOTAVAIL},
    {WSAEAFNOSUPPORT, EAFNOSUPPORT},
    {WSAENETDOWN, ENETDOWN},
    {WSAENETRESET, ENETRESET},
    {WSAENOTSOCK, ENOTSOCK},
    {WSAENOBUFS, ENOBUFS},
    {WSAEINTR, EINTR},
    {WSAEINVAL, EINVAL},
    {WSAEMFILE, EMFILE},
    {WSAEACCES, EACCES},
    {WSAESHUTDOWN, EPIPE},
};

}  // namespace

void SetErrnoFromLastError() {
    // Has to run right after the failed call, as another Win32 call in between may overwrite the
    // thread's last error.
    errno = ErrnoOf(::GetLastError());
}

int ErrnoOf(unsigned long win32Code) {
    for (const CodePair& pair : kCodes) {
        if (pair.win32 == win32Code) {
            return pair.errnoCode;
        }
    }
    // EIO has no row of its own, so a code that ends here cannot be turned back: Win32CodeOf(EIO)
    // is 0.
    return EIO;
}

// The way back can lose detail: ERROR_SHARING_VIOLATION becomes EACCES, which comes back as
// ERROR_ACCESS_DENIED, the first row with that value.
unsigned long Win32CodeOf(int errnoCode) {
    for (const CodePair& pair : kCodes) {
        if (pair.errnoCode == errnoCode) {
            return pair.win32;
        }
    }
    // 0 is also Win32's code for success, so it must be tested for before the result is used as an
    // error.
    return 0;
}

}  // namespace sys
