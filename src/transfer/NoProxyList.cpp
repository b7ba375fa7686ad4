// SPDX-License-Identifier: MIT
#include "transfer/NoProxyList.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "platform/sys/SocketApi.h"
#include "platform/sys/TrimmedText.h"

namespace transfer {
namespace {

constexpr const char* kBlanks = " \t";

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The address a numeric host stands for, so that different spellings of one IPv6 address
// compare equal; empty for a name.
std::string AddressBytes(const std::string& host) {
    unsigned char buffer[sizeof(in6_addr)];
    if (::inet_pton(AF_INET, host.c_str(), buffer) == 1) {
        return std::string(reinterpret_cast<char*>(buffer), sizeof(in_addr));
    }
    if (::inet_pton(AF_INET6, host.c_str(), buffer) == 1) {
        return std::string(reinterpret_cast<char*>(buffer), sizeof(in6_addr));
    }
    return {};
}

// A name without the dot of a fully qualified spelling ("example.com.").
std::string WithoutFinalDot(std::string name) {
    if (!name.empty() && name.back() == '.') {
        name.pop_back();
    }
    return name;
}

bool ReadPort(const std::string& text, std::int32_t& port) {
    if (text.empty() || text.size() > 5 ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) {
        return false;
    }
    port = std::stoi(text);
    return port > 0 && port <= 65535;
}

}  // namespace

NoProxyList NoProxyList::Parse(const std::string& text) {
    NoProxyList list;
    std::istringstream entries(text);
    std::string item;
    while (std::getline(entries, item, ',')) {
        Entry entry;
        std::string trimmed = sys::Trimmed(item, kBlanks);
        if (trimmed == "*") {
            list.everyHost_ = true;
        } else if (ReadEntry(Lowered(trimmed), entry)) {
            list.entries_.push_back(std::move(entry));
        }
    }
    return list;
}

bool NoProxyList::ReadEntry(const std::string& text, Entry& entry) {
    std::string host = text;
    std::string port;
    if (!host.empty() && host.front() == '[') {
        auto close = host.find(']');
        if (close == std::string::npos) {
            return false;
        }
        port = close + 1 < host.size() && host[close + 1] == ':' ? host.substr(close + 2) : "";
        host = host.substr(1, close - 1);
    } else if (std::count(host.begin(), host.end(), ':') == 1) {
        // More than one colon is an IPv6 address without a port.
        auto colon = host.find(':');
        port = host.substr(colon + 1);
        host.resize(colon);
    }
    if (!port.empty() && !ReadPort(port, entry.port)) {
        return false;
    }
    if (!host.empty() && host.front() == '.') {
        host.erase(0, 1);
    }
    entry.host = WithoutFinalDot(host);
    return !entry.host.empty();
}

bool NoProxyList::Covers(const std::string& host, std::int32_t port) const {
    if (everyHost_) {
        return true;
    }
    std::string name = WithoutFinalDot(Lowered(host));
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return (entry.port == 0 || entry.port == port) && HostMatches(entry.host, name);
    });
}

bool NoProxyList::HostMatches(const std::string& pattern, const std::string& host) {
    std::string patternAddress = AddressBytes(pattern);
    std::string hostAddress = AddressBytes(host);
    if (!patternAddress.empty() || !hostAddress.empty()) {
        // Addresses match only themselves: a name is not looked up, and a domain suffix of
        // an address means nothing.
        return patternAddress == hostAddress;
    }
    return host == pattern ||
           (host.size() > pattern.size() &&
            host.compare(host.size() - pattern.size(), pattern.size(), pattern) == 0 &&
            host[host.size() - pattern.size() - 1] == '.');
}

}  // namespace transfer
