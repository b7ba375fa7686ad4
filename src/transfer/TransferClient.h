// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/sys/AppendFile.h"
#include "platform/sys/SocketAddress.h"
#include "transfer/Channel.h"
#include "transfer/ParsedUrl.h"
#include "transfer/ProxyServer.h"
#include "transfer/TransferError.h"

namespace transfer {

class DownloadItem;
class TransferEvents;

// The protocol-independent part of a transfer: URL splitting, connections, requests,
// time-limited waits, the temporary file and its resume offset, receiving the body,
// the retry loop, the final move into place, progress notifications and error recording.
// The protocol clients override the virtual steps. One object serves one Download or one
// QueryFileInfo and is used by one thread at a time; only Cancel may come from another.
//
// Sizes and byte counts are 64-bit, so files of 2 GiB and more are handled.
class TransferClient {
public:
    // Attempts of one download, the failed ones counted in Retries.
    static constexpr std::int32_t kMaxRetries = 10;
    static constexpr std::size_t kChunkSize = 512;
    // A request longer than this is refused rather than grown without bound.
    static constexpr std::size_t kMaxRequestSize = 64 * 1024;

    TransferClient();
    virtual ~TransferClient();
    TransferClient(const TransferClient&) = delete;
    TransferClient& operator=(const TransferClient&) = delete;

    virtual int QueryFileInfo(const std::string& url, const std::string& user,
                              const std::string& password, std::int64_t& size,
                              std::string& documentType, const std::string& transferType);
    // Downloads into the temporary file with resume and retries and moves it to the final
    // path once it holds `size` bytes (the server is asked for the size when it is 0).
    // Returns the bytes of the file on disk at the end.
    virtual std::int64_t Download(const std::string& url, const std::string& finalPath,
                                  const std::string& tempPath, std::int64_t size,
                                  const std::string& user, const std::string& password,
                                  const std::string& transferType, DownloadItem* item);
    // Safe from any thread: no further attempt, and the body loop stops after its chunk.
    virtual void Cancel();

    // The process-wide count of started socket users.
    static std::int32_t SocketStartCount();

    // The run's state, as the transfer itself keeps it.
    // The error the last attempt (or the size query) ended with.
    const TransferError& Error() const { return error_; }
    // The file is in place: moved to the final path, or found there already.
    bool Completed() const { return completed_; }
    // Cancel was called, or a failure stopped the transfer for good.
    bool Cancelled() const { return cancelled_.load(); }
    // Another attempt follows the current one.
    bool KeepTrying() const { return keepTrying_.load(); }
    // Failed attempts of the current download.
    std::int32_t Retries() const { return retries_; }
    // Bytes of the temporary file, counted while the body is received.
    std::int64_t BytesPresent() const { return bytesPresent_; }
    // The file's size: the item's, or the server's when the item gives none.
    std::int64_t ExpectedSize() const { return expectedSize_; }
    // The first byte the current attempt asks for, as text.
    const std::string& ResumeOffset() const { return resumeOffset_; }

    std::string Url;
    // The URL's scheme in lower case, empty when it names none.
    std::string Scheme;
    std::string Host;
    // The URL's user information (ParsedUrl::UserInfo); only an FTP URL may have one.
    std::string UserInfo;
    std::string Path;
    std::string Request;
    Channel ControlSocket;
    Channel DataSocket;
    std::string Reply;
    std::int32_t TimeoutSeconds = 30;
    std::int32_t Port = 80;
    std::string User;
    std::string Password;
    std::string TransferType = "I";

    // The steps below are public so that the clients' parts can be driven one by one.
    [[nodiscard]] virtual int Attempt();
    [[nodiscard]] virtual int BuildRequest();
    [[nodiscard]] virtual int ReadReply(Channel& socket);
    [[nodiscard]] virtual bool CheckReply();
    [[nodiscard]] virtual int QuerySize(std::int64_t& size);
    [[nodiscard]] virtual int ParseSize(std::int64_t& size);
    [[nodiscard]] virtual int ReceiveBody(Channel& socket, std::int64_t& bytes,
                                          sys::AppendFile& file);
    virtual void EndAttempt();

    // The item protocol (MakeTransferClient.h) whose URL schemes the client speaks.
    virtual std::int32_t Protocol() const;

    void Reset();
    [[nodiscard]] int SetUrl(const std::string& url);
    [[nodiscard]] int ParseUrl();
    void SetCredentials(const std::string& user, const std::string& password);
    [[nodiscard]] int StartSockets();
    void StopSockets();
    // Opens the connection stack for Scheme and Host (a port in Host wins over
    // `defaultPort`; https defaults to 443) on ControlSocket, through `proxy` unless it is
    // nullptr. A proxy setting that cannot be used stops the run.
    [[nodiscard]] int ConnectHost(std::int32_t defaultPort, const ProxyServer* proxy = nullptr);
    // Scheme, Host and Path as one parsed URL.
    ParsedUrl Destination() const;
    // Records a proxy's refusal, `status` holding its status code and line; a refusal of
    // the request itself (4xx) stops the run.
    void FailProxyRefusal(const ProxyServer& proxy, const sys::SocketError& status);
    // A plain TCP connection to one address.
    [[nodiscard]] int ConnectAddress(Channel& socket, const sys::SocketAddress& address);
    [[nodiscard]] int SetRequestText(const std::string& text);
    [[nodiscard]] int AppendRequestText(const std::string& text);
    [[nodiscard]] std::int64_t SendRequest();
    [[nodiscard]] int WaitReadable(Channel& socket, std::int32_t seconds);
    using Deadline = std::chrono::steady_clock::time_point;
    // When one reply or header must have arrived whole: TimeoutSeconds from now, so that a
    // server trickling a few bytes at a time cannot hold an attempt longer than one wait.
    Deadline ReplyDeadline() const;
    // WaitReadable for the time left until `deadline`; a passed deadline is a timeout.
    [[nodiscard]] int WaitReadableUntil(Channel& socket, Deadline deadline);
    // Holds the temporary file and finds the final one; 0 when the attempt is to ask for
    // the bytes from ResumeOffset on.
    [[nodiscard]] int PrepareLocalFile();
    // Empties the open temporary file, so that the body is taken from the first byte.
    [[nodiscard]] int StartOver();
    void CloseConnections();
    void PumpMessage();
    // The bytes the next receive of the body may take: a chunk at most, and no more than
    // the file still misses.
    std::size_t ChunkRoom(std::int64_t bytes) const;
    // Reports a chunk; `meanwhile` as TransferEvents::OnChunkProgress.
    void NotifyProgress(std::int64_t total, std::int32_t chunk,
                        const std::function<void()>& meanwhile);
    void FailPlain(const std::string& message);
    void FailSystem(const std::string& message);

protected:
    // Written by the protocol clients' steps as well.
    TransferError error_;
    std::int64_t bytesPresent_ = 0;
    sys::AppendFile localFile_;

private:
    // Opens and holds the temporary file for the rest of the run, unless it is held.
    [[nodiscard]] int HoldLocalFile();
    // A final file of the expected size ends the run as complete; one of another size
    // fails it. -1 in both cases.
    [[nodiscard]] int FindFinalFile();
    // Moves the temporary file that was written to the final path.
    void MoveIntoPlace();

    // No chunk was received while the last report waited.
    static constexpr ssize_t kNoEarlyChunk = -2;
    static std::atomic<std::int32_t> socketStartCount_;

    bool completed_ = false;
    // Set from any thread by Cancel.
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> keepTrying_{true};
    std::int32_t retries_ = 0;
    std::int64_t expectedSize_ = 0;
    std::string resumeOffset_;
    std::string finalPath_;
    std::string tempPath_;
    // The item of the running download and the receiver of its notifications.
    DownloadItem* item_ = nullptr;
    TransferEvents* window_ = nullptr;
};

}  // namespace transfer
