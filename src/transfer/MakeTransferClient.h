// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>

#include "transfer/TransferClient.h"

namespace transfer {

// The protocols of an item record (DownloadItem::Protocol): 0 is HTTP, any other value FTP.
constexpr std::int32_t kProtocolHttp = 0;
constexpr std::int32_t kProtocolFtp = 1;

// The one place that chooses the client by protocol: an HttpClient for kProtocolHttp, an
// FtpClient for any other value. Null when there is no memory for it.
std::unique_ptr<TransferClient> MakeTransferClient(std::int32_t protocol);

}  // namespace transfer
