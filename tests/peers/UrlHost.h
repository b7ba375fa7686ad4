// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// A numeric address as a URL writes it: an IPv6 address in brackets.
std::string UrlHost(const std::string& address);
