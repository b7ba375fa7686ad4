#include "transfer/TransferClient.h"

#include <netinet/in.h>

#include <cerrno>
#include <new>

#include "platform/sys/LocalFiles.h"
#include "transfer/DownloadItem.h"
#include "transfer/TransferEvents.h"

namespace transfer {

std::atomic<std::int32_t> TransferClient::socketStartCount_{0};

namespace {

// The decimal number at the start of a port text, 0 when it starts with no digit. Values
// past the port range stay past it (and fail the connect) instead of wrapping around.
std::int32_t LeadingPort(const std::string& text) {
    std::int32_t port = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        port = port * 10 + (c - '0');
        if (port > 65535) {
            return 65536;
        }
    }
    return port;
}

}  // namespace

TransferClient::TransferClient() {
    Reset();
}

TransferClient::~TransferClient() {
    CloseConnections();
}

int TransferClient::QueryFileInfo(const std::string&, const std::string&, const std::string&,
                                  std::int64_t&, std::string&, const std::string&) {
    return -1;
}

std::int64_t TransferClient::Download(const std::string& url, const std::string& finalPath,
                                      const std::string& tempPath, std::int64_t size,
                                      const std::string& user, const std::string& password,
                                      const std::string& transferType, DownloadItem* item) {
    Reset();
    Item = item;
    Window = item != nullptr ? item->Window : nullptr;
    FinalPath = finalPath;
    TempPath = tempPath;
    TransferType = transferType;
    if (size != 0) {
        ExpectedSize = size;
    }
    if (SetUrl(url) != 0) {
        return BytesPresent;
    }
    Retries = 0;
    KeepTrying = true;
    SetCredentials(user, password);
    while (KeepTrying) {
        if (Cancelled) {
            break;
        }
        Error.Clear();
        if (ParseUrl() == 0 && StartSockets() == 0) {
            if (size == 0) {
                static_cast<void>(QuerySize(ExpectedSize));
                // The attempt opens a connection of its own; the URL parts stay.
                ControlSocket.Close();
                std::string().swap(Reply);
            }
            static_cast<void>(Attempt());
            StopSockets();
        }
        CloseConnections();
        EndAttempt();
    }
    return BytesPresent;
}

void TransferClient::Cancel() {
    KeepTrying = false;
    Cancelled = true;
}

std::int32_t TransferClient::SocketStartCount() {
    return socketStartCount_.load();
}

int TransferClient::Attempt() {
    return -1;
}

int TransferClient::BuildRequest() {
    return -1;
}

int TransferClient::ReadReply(sys::Socket&) {
    return -1;
}

bool TransferClient::CheckReply() {
    return false;
}

int TransferClient::QuerySize(std::int64_t&) {
    return -1;
}

int TransferClient::ParseSize(std::int64_t&) {
    return -1;
}

int TransferClient::ReceiveBody(sys::Socket& socket, std::int64_t& bytes, sys::AppendFile& file) {
    char buffer[kChunkSize];
    int result = 0;
    while (result == 0 && !Cancelled) {
        if (WaitReadable(socket, TimeoutSeconds) != 0) {
            result = -1;
            break;
        }
        ssize_t got = socket.Receive(buffer, sizeof buffer);
        if (got < 0) {
            Error.SetNetworkError("Read data error while downloading file.");
            result = -1;
            break;
        }
        if (got == 0) {
            break;
        }
        std::size_t written = file.Write(buffer, static_cast<std::size_t>(got));
        bytes += static_cast<std::int64_t>(written);
        if (written == static_cast<std::size_t>(got)) {
            NotifyProgress(bytes, static_cast<std::int32_t>(got));
        } else {
            FailSystem("Error while writing to file local file.");
            result = -1;
        }
        PumpMessage();
    }
    return Cancelled ? -1 : result;
}

void TransferClient::EndAttempt() {
    PumpMessage();
    if (BytesPresent >= ExpectedSize && BytesPresent != 0 && ExpectedSize != 0) {
        KeepTrying = false;
        // Only a file that is in place counts as complete; the whole temporary file stays
        // for the next run to move.
        Completed = sys::MoveFile(TempPath, FinalPath);
        if (!Completed) {
            FailSystem("Error while moving file " + TempPath + " to " + FinalPath);
        }
    } else if (KeepTrying) {
        ++Retries;
        if (Retries >= kMaxRetries) {
            FailSystem(
                "Maximum number of retries has been reached.  Check you internet connection and "
                "try again later.");
        }
    }
    PumpMessage();
}

void TransferClient::Reset() {
    // Cancelled keeps its value: a transfer object serves one run, and a cancel that
    // reaches it before the run starts must still stop that run. TimeoutSeconds keeps its
    // value as well: it is 30 from construction and the engine never changes it.
    Error.Clear();
    Completed = false;
    Url.clear();
    Host.clear();
    Path.clear();
    Request.clear();
    Reply.clear();
    ExpectedSize = 0;
    BytesPresent = 0;
    TransferType = "I";
    KeepTrying = true;
    Retries = 0;
    ResumeOffset.clear();
    FinalPath.clear();
    TempPath.clear();
}

int TransferClient::SetUrl(const std::string& url) {
    Url = url;
    return ParseUrl();
}

int TransferClient::ParseUrl() {
    std::string().swap(Host);
    std::string().swap(Path);
    std::string rest;
    try {
        auto scheme = Url.find("://");
        rest = scheme == std::string::npos ? Url : Url.substr(scheme + 3);
    } catch (const std::bad_alloc&) {
        errno = ENOMEM;
        FailSystem("Error while allocating buffer for url.");
        return -1;
    }
    auto slash = rest.find('/');
    if (slash == std::string::npos) {
        FailPlain("File name not specified.");
        return -1;
    }
    try {
        Host = rest.substr(0, slash);
        Path = rest.substr(slash);
    } catch (const std::bad_alloc&) {
        errno = ENOMEM;
        FailSystem("Error while allocating buffer for file path.");
        return -1;
    }
    return 0;
}

void TransferClient::SetCredentials(const std::string& user, const std::string& password) {
    User = user;
    Password = password;
}

int TransferClient::StartSockets() {
    if (!sys::Socket::IgnoreBrokenPipe()) {
        FailPlain("Error initialising WINSOCKET!");
        return -1;
    }
    socketStartCount_.fetch_add(1);
    return 0;
}

void TransferClient::StopSockets() {
    // Linux has no socket library to stop; the count only says who still uses sockets.
    std::int32_t current = socketStartCount_.load();
    while (!socketStartCount_.compare_exchange_weak(current, current > 1 ? current - 1 : 0)) {
    }
}

int TransferClient::ConnectHost(std::int32_t defaultPort) {
    ControlSocket.Close();
    std::string name = Host;
    std::int32_t port = defaultPort;
    auto colon = Host.find(':');
    if (colon != std::string::npos) {
        name = Host.substr(0, colon);
        port = LeadingPort(Host.substr(colon + 1));
    }
    std::uint32_t address = 0;
    if (!sys::Socket::ResolveIPv4(name, address)) {
        Error.SetNetworkError("Error connecting to host.");
        return -1;
    }
    return ConnectAddress(ControlSocket, address, AF_INET, port);
}

int TransferClient::ConnectAddress(sys::Socket& socket, std::uint32_t address, int family,
                                   std::int32_t port) {
    if (!socket.Create(family)) {
        Error.SetNetworkError("Error while creating a socket.");
        return -1;
    }
    if (!socket.Connect(address, port, TimeoutSeconds, &Cancelled)) {
        Error.SetNetworkError("Error while connecting to the socket.");
        socket.Close();
        return -1;
    }
    return 0;
}

int TransferClient::SetRequestText(const std::string& text) {
    Request.clear();
    return AppendRequestText(text);
}

int TransferClient::AppendRequestText(const std::string& text) {
    try {
        if (Request.size() + text.size() > kMaxRequestSize) {
            throw std::bad_alloc();
        }
        Request += text;
    } catch (const std::bad_alloc&) {
        std::string().swap(Request);
        errno = ENOMEM;
        FailSystem("Error while allocating request buffer.");
        return -1;
    }
    return 0;
}

std::int64_t TransferClient::SendRequest() {
    ssize_t sent = ControlSocket.Send(Request.data(), Request.size());
    if (sent < 1) {
        Error.SetNetworkError("Error sending data to host.");
    }
    return sent;
}

int TransferClient::WaitReadable(sys::Socket& socket, std::int32_t seconds) {
    switch (socket.WaitReadable(seconds)) {
        case sys::Socket::Wait::Ready:
            return 0;
        case sys::Socket::Wait::TimedOut:
            Error.SetNetworkError("Timeout occured while getting socket status.");
            return -1;
        case sys::Socket::Wait::Failed:
            break;
    }
    Error.SetNetworkError("Error while getting socket status.");
    return -1;
}

int TransferClient::PrepareLocalFile() {
    BytesPresent = 0;
    std::int64_t finalLength = 0;
    if (sys::ReadableFileLength(FinalPath, finalLength)) {
        KeepTrying = false;
        Completed = true;
        ResumeOffset = "0";
        return -1;
    }
    std::int64_t length = -1;
    if ((LocalFile.IsOpen() || LocalFile.Open(TempPath)) && (length = LocalFile.Length()) >= 0) {
        BytesPresent = length;
        ResumeOffset = std::to_string(length);
        if (length < ExpectedSize) {
            return 0;
        }
        LocalFile.Close();
        return -1;
    }
    FailSystem("Error while opening file " + TempPath);
    LocalFile.Close();
    ResumeOffset = "0";
    return -1;
}

void TransferClient::CloseConnections() {
    std::string().swap(Host);
    std::string().swap(Path);
    std::string().swap(Request);
    std::string().swap(Reply);
    ControlSocket.Close();
    DataSocket.Close();
}

void TransferClient::PumpMessage() {
    if (Window != nullptr) {
        Window->PumpMessage();
    }
}

void TransferClient::NotifyProgress(std::int64_t total, std::int32_t chunk) {
    if (Item == nullptr) {
        return;
    }
    Item->NotifyBytes = total;
    Item->NotifyChunk = chunk;
    if (Window != nullptr) {
        Window->SendNotification(TransferEvents::ITEM_PROGRESS, Item);
    }
}

void TransferClient::FailPlain(const std::string& message) {
    Error.SetMessage(message);
    Cancel();
}

void TransferClient::FailSystem(const std::string& message) {
    Error.SetSystemError(message);
    Cancel();
}

}  // namespace transfer
