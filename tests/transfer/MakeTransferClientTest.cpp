// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "transfer/FtpClient.h"
#include "transfer/HttpClient.h"
#include "transfer/MakeTransferClient.h"

namespace {

// Checks the concrete type of the client made for a protocol number: the HTTP constant gives an
// HttpClient, while unknown numbers such as 5 and -1 give an FtpClient rather than null.
TEST(MakeTransferClientTest, HttpForProtocolZeroAndFtpForAnyOther) {
    auto http = transfer::MakeTransferClient(transfer::kProtocolHttp);
    EXPECT_NE(dynamic_cast<transfer::HttpClient*>(http.get()), nullptr);
    for (std::int32_t protocol : {transfer::kProtocolFtp, 5, -1}) {
        auto ftp = transfer::MakeTransferClient(protocol);
        EXPECT_NE(dynamic_cast<transfer::FtpClient*>(ftp.get()), nullptr) << protocol;
    }
}

}  // namespace
