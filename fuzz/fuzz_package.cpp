// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the package reader: header, items and every packed file
// record. Nothing may crash, hang or allocate what the input merely claims.
#include <cstddef>
#include <cstdint>
#include <string>

#include "package/Package.h"
#include "platform/sys/MemorySource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sys::MemorySource source(std::string_view(reinterpret_cast<const char*>(data), size));
    package::Package package;
    std::string error;
    if (!package.Read(source, error)) {
        return 0;
    }
    for (std::int32_t i = 0; i < package.PackedFileCount; ++i) {
        std::string bytes;
        if (!package.ReadPackedFile(source, bytes, error)) {
            break;
        }
    }
    return 0;
}
