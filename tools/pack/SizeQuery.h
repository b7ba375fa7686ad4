// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

#include "transfer/DownloadItem.h"
#include "transfer/TransferError.h"

// One item's size query as the stub's status pass makes it: a fresh client of the item's
// protocol asks the item's URL with the item's user, password and transfer type.
class SizeQuery {
public:
    // False when the query failed; Error then holds the client's error.
    [[nodiscard]] bool Ask(const transfer::DownloadItem& item);

    std::int64_t Size = 0;
    // The HTTP Content-Type; FTP servers report none ("UNKNOWN").
    std::string DocumentType;
    transfer::TransferError Error;
    // The URL the last request went to: the item's, or where its redirections led.
    std::string FinalUrl;
};
