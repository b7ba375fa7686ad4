// SPDX-License-Identifier: MIT
#include "platform/sys/AppendFile.h"

#include <cerrno>

#include "platform/sys/LocalFiles.h"

namespace sys {

AppendFile::~AppendFile() {
    Close();
}

AppendFile::Move AppendFile::MoveTo(const std::string& to) {
    // Only the file that was written is moved: a file put under its name meanwhile by
    // someone else stays where it is.
    Move result = Move::Failed;
    if (!NamesOpenFile()) {
        result = Move::Replaced;
    } else if (MoveFile(path_, to)) {
        result = Move::Moved;
    }
    int saved = errno;
    Close();
    errno = saved;
    return result;
}

void AppendFile::CloseDroppingEmpty() {
    if (IsOpen() && Length() == 0 && NamesOpenFile()) {
        static_cast<void>(RemoveFile(path_));
    }
    Close();
}

}  // namespace sys
