// SPDX-License-Identifier: MIT
#include "transfer/MakeTransferClient.h"

#include <new>

#include "transfer/FtpClient.h"
#include "transfer/HttpClient.h"

namespace transfer {

std::unique_ptr<TransferClient> MakeTransferClient(std::int32_t protocol) {
    if (protocol == kProtocolHttp) {
        return std::unique_ptr<TransferClient>(new (std::nothrow) HttpClient());
    }
    return std::unique_ptr<TransferClient>(new (std::nothrow) FtpClient());
}

}  // namespace transfer
