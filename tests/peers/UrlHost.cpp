// SPDX-License-Identifier: MIT
#include "peers/UrlHost.h"

std::string UrlHost(const std::string& address) {
    return address.find(':') == std::string::npos ? address : "[" + address + "]";
}
