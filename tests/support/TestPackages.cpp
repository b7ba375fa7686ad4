// SPDX-License-Identifier: MIT
#include "support/TestPackages.h"

#include "platform/sys/MemorySource.h"

// Reads packages back and builds small ones. The packed files are read from the same source right
// after the header, as many as the header counts, and their contents are dropped. TestPackage
// starts with one packed file and a count of 1; adding to Files does not change that count.
bool ReadWholePackage(std::string_view bytes, package::Package& package, std::string& error,
                      std::uint64_t* left) {
    sys::MemorySource source(bytes);
    if (!package.Read(source, error)) {
        return false;
    }
    for (std::int32_t i = 0; i < package.PackedFileCount; ++i) {
        std::string data;
        if (!package.ReadPackedFile(source, data, error)) {
            return false;
        }
    }
    if (left != nullptr) {
        *left = source.Remaining();
    }
    return true;
}

std::string PatternedBody(char fill, std::size_t size) {
    std::string body(size, fill);
    // Offset 0 gets 'a', 997 gets 'j' (997 % 26 = 9) and 1994 gets 's'.
    for (std::size_t i = 0; i < size; i += 997) {
        body[i] = static_cast<char>('a' + i % 26);
    }
    return body;
}

TestPackage::TestPackage() {
    Header.Version = 3;
    Header.Title = "Verlo test";
    Header.Revision = "1";
    Header.SkinIniName = "skin.ini";
    Files.push_back({"skin.ini", "[SCREEN]\nMain=main.jpg\n"});
    Header.PackedFileCount = 1;
}

transfer::DownloadItem& TestPackage::AddItem(const std::string& url) {
    Header.Items.push_back(std::make_unique<transfer::DownloadItem>());
    transfer::DownloadItem& item = *Header.Items.back();
    item.Url = url;
    // Runs after the item was added, so the first item gets index 0.
    item.Index = static_cast<std::int32_t>(Header.Items.size() - 1);
    return item;
}
