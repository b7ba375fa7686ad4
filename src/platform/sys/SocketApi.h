// SPDX-License-Identifier: MIT
#pragma once

// The system's socket declarations: the BSD socket headers on POSIX systems, Winsock 2
// (with getaddrinfo, inet_ntop and pollfd) on Windows.
#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#endif
