// A loopback file server for the benchmarks: serves the files under one folder over plain HTTP
// to 127.0.0.1 only, with sendfile() so that the server is never what a download row measures.
//   bench_server ROOT     prints the port it listens on, then serves until it is terminated
// GET and HEAD only; every response carries Content-Length and closes the connection. Each file
// has an ETag (its size and time), and "Range: bytes=N-" is answered with 206 and the rest
// (416 past the end), unless an "If-Range" names another ETag.
//
// Two requests steer the server for the rows that cut downloads:
//   /.bench/cut-each-archive-once   from now on, the next GET of every .zip file is cut (the
//                                   connection closed) after 80 % of the file's bytes; it also
//                                   sets the count below to 0
//   /.bench/bytes-sent              the body bytes sent since then, as a decimal number
// and a path under /.bench/paced/N/ is the file at the rest of the path, sent at N MB/s at
// most, as a line of that speed would carry it. Under /.bench/link/N/R/ every request shares
// one line of N MB/s with R ms round trips: a response starts two round trips after its request
// came (a new connection's handshake, then the request), and its bytes wait their turn on the
// line behind every other response's (TCP's slow start is not modelled).

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <set>
#include <string>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Where a cut falls, as a share of the whole file.
constexpr long long cutPercent = 80;

std::atomic<long long> bytesSent{0};
// The archives still to be cut once each, by path, and whether cutting is armed.
std::mutex cutLock;
bool cutArmed = false;
std::set<std::string> alreadyCut;

// Whether this GET of `path` is the one to cut: the first of a .zip file since arming.
bool takeCut(const std::string& path) {
    const std::lock_guard<std::mutex> lock(cutLock);
    return cutArmed && path.ends_with(".zip") && alreadyCut.insert(path).second;
}

// The shared line: when it is next free, after every piece already given a time on it.
std::mutex lineLock;
std::chrono::steady_clock::time_point lineFree;

// When a piece of `bytes` may go out on the shared line of `pace` bytes per second.
std::chrono::steady_clock::time_point turnOnTheLine(long long bytes, long long pace) {
    const std::lock_guard<std::mutex> lock(lineLock);
    const auto start = std::max(std::chrono::steady_clock::now(), lineFree);
    lineFree = start + std::chrono::microseconds(bytes * 1'000'000 / pace);
    return start;
}

bool isNumber(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// Holds one descriptor and closes it when the scope ends, so the early returns in serve and main
// need no cleanup. A negative value from a failed open is accepted and skipped by the destructor.
// Copying is deleted because two owners would close the same number twice, and the second close
// could hit a descriptor another thread had just been given.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return m_fd; }

private:
    int m_fd;
};

bool sendAll(int socket, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // One send may take part of the bytes, so sent marks where the next call resumes.
        // MSG_NOSIGNAL turns a vanished peer into an error return; the default SIGPIPE would end
        // the process and every other connection with it.
        const ssize_t n = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

void sendStatus(int socket, const char* status) {
    sendAll(socket, std::string("HTTP/1.1 ") + status +
                        "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
}

// The request head up to its blank line, or nothing when the peer went away first.
std::string readHead(int socket) {
    std::string head;
    char buffer[4096];
    // The search covers the collected head, not the latest read, so a blank line split between two
    // reads is still found.
    while (head.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR)
            continue;
        // The limit is tested before appending, so head can reach 65536 + 4096 = 69632 bytes at
        // most. The empty result contains no space, which makes serve answer 400.
        if (n <= 0 || head.size() > 65536)
            return {};
        head.append(buffer, static_cast<std::size_t>(n));
    }
    return head;
}

// The value of header `name` (given in lower case) in the request head, or nothing.
std::string headerValue(const std::string& head, const std::string& name) {
    std::string lower = head;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::size_t at = lower.find("\r\n" + name + ":");
    if (at == std::string::npos)
        return {};
    std::size_t begin = at + 3 + name.size();
    const std::size_t end = head.find("\r\n", begin);
    while (begin < end && head[begin] == ' ')
        ++begin;
    return head.substr(begin, end - begin);
}

// The first byte a "bytes=N-" range asks for, or -1.
long long rangeStart(const std::string& range) {
    if (!range.starts_with("bytes=") || !range.ends_with("-") || range.size() < 8)
        return -1;
    const std::string digits = range.substr(6, range.size() - 7);
    if (digits.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::stoll(digits);
}

bool sendText(int socket, const std::string& text) {
    return sendAll(socket, "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                               std::to_string(text.size()) + "\r\nConnection: close\r\n\r\n" +
                               text);
}

// A request path stays inside the served folder: no "..", no query.
bool safePath(const std::string& path) {
    return !path.empty() && path.front() == '/' && path.find("/../") == std::string::npos &&
           !path.ends_with("/..") && path.find('?') == std::string::npos;
}

void serve(int socket, const std::string& root) {
    const FileDescriptor connection(socket);
    const std::string head = readHead(socket);
    const std::size_t firstSpace = head.find(' ');
    const std::size_t secondSpace = head.find(' ', firstSpace + 1);
    if (firstSpace == std::string::npos || secondSpace == std::string::npos)
        return sendStatus(socket, "400 Bad Request");
    const std::string method = head.substr(0, firstSpace);
    const std::string path = head.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    if (method != "GET" && method != "HEAD")
        return sendStatus(socket, "405 Method Not Allowed");
    if (path == "/.bench/cut-each-archive-once") {
        {
            const std::lock_guard<std::mutex> lock(cutLock);
            cutArmed = true;
            alreadyCut.clear();
        }
        bytesSent = 0;
        sendText(socket, "armed\n");
        return;
    }
    if (path == "/.bench/bytes-sent") {
        sendText(socket, std::to_string(bytesSent.load()) + "\n");
        return;
    }
    // The file's path, and the pace it is sent at in bytes per second (0: as fast as it goes).
    std::string filePath = path;
    long long pace = 0;
    bool sharedLine = false;
    std::chrono::milliseconds roundTrip{0};
    if (const std::string paced = "/.bench/paced/"; path.starts_with(paced)) {
        const std::size_t slash = path.find('/', paced.size());
        const std::string number = path.substr(paced.size(), slash - paced.size());
        if (slash == std::string::npos || !isNumber(number))
            return sendStatus(socket, "404 Not Found");
        pace = std::stoll(number) * 1000 * 1000;
        filePath = path.substr(slash);
    } else if (const std::string line = "/.bench/link/"; path.starts_with(line)) {
        const std::size_t rateEnd = path.find('/', line.size());
        const std::size_t tripEnd =
            rateEnd == std::string::npos ? rateEnd : path.find('/', rateEnd + 1);
        if (tripEnd == std::string::npos)
            return sendStatus(socket, "404 Not Found");
        const std::string rate = path.substr(line.size(), rateEnd - line.size());
        const std::string trip = path.substr(rateEnd + 1, tripEnd - rateEnd - 1);
        if (!isNumber(rate) || !isNumber(trip) || std::stoll(rate) == 0)
            return sendStatus(socket, "404 Not Found");
        pace = std::stoll(rate) * 1000 * 1000;
        sharedLine = true;
        roundTrip = std::chrono::milliseconds(std::stoll(trip));
        filePath = path.substr(tripEnd);
    }
    std::this_thread::sleep_for(2 * roundTrip);
    if (!safePath(filePath))
        return sendStatus(socket, "404 Not Found");

    const FileDescriptor file(::open((root + filePath).c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info;
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return sendStatus(socket, "404 Not Found");

    const std::string etag = "\"" + std::to_string(info.st_size) + "-" +
                             std::to_string(info.st_mtim.tv_sec) + "." +
                             std::to_string(info.st_mtim.tv_nsec) + "\"";
    const long long size = info.st_size;
    const std::string ifRange = headerValue(head, "if-range");
    long long start =
        ifRange.empty() || ifRange == etag ? rangeStart(headerValue(head, "range")) : -1;
    if (start >= size) {
        sendAll(socket, "HTTP/1.1 416 Range Not Satisfiable\r\nContent-Range: bytes */" +
                            std::to_string(size) +
                            "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        return;
    }
    std::string status = "200 OK";
    std::string range;
    if (start > 0) {
        status = "206 Partial Content";
        range = "Content-Range: bytes " + std::to_string(start) + "-" + std::to_string(size - 1) +
                "/" + std::to_string(size) + "\r\n";
    } else {
        start = 0;
    }
    if (!sendAll(socket, "HTTP/1.1 " + status +
                             "\r\nContent-Type: application/octet-stream\r\nETag: " + etag +
                             "\r\nAccept-Ranges: bytes\r\n" + range + "Content-Length: " +
                             std::to_string(size - start) + "\r\nConnection: close\r\n\r\n"))
        return;
    if (method == "HEAD")
        return;
    // A cut closes the connection once 80 % of the whole file is out, wherever the body began.
    const long long end =
        takeCut(filePath) ? std::max(start, size * cutPercent / 100) : static_cast<long long>(size);
    // A paced body goes in pieces of a tenth of a second's bytes, each one when it is due; on
    // the shared line in pieces of 64 KiB, so that responses at once take turns finely.
    const long long piece = sharedLine ? 64 * 1024 : pace > 0 ? std::max(pace / 10, 1LL) : end;
    const auto began = std::chrono::steady_clock::now();
    off_t offset = start;
    while (offset < end) {
        const long long count = std::min(end - offset, piece);
        if (sharedLine)
            std::this_thread::sleep_until(turnOnTheLine(count, pace));
        const ssize_t n = ::sendfile(socket, file.get(), &offset, static_cast<std::size_t>(count));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        bytesSent += n;
        if (pace > 0 && !sharedLine)
            std::this_thread::sleep_until(
                began + std::chrono::microseconds((offset - start) * 1'000'000 / pace));
    }
    ::shutdown(socket, SHUT_WR);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: bench_server ROOT\n", stderr);
        return 64;
    }
    const std::string root = argv[1];

    const FileDescriptor listener(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const int yes = 1;
    ::setsockopt(listener.get(), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, and getsockname below writes the chosen one back
    // into address for printing.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(listener.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener.get(), 64) != 0 ||
        ::getsockname(listener.get(), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        std::perror("bench_server");
        return 1;
    }
    std::printf("%d\n", ntohs(address.sin_port));
    // Standard output is buffered when it goes to a pipe, and the loop below keeps running, so
    // without the flush a waiting parent would not see the port.
    std::fflush(stdout);

    for (;;) {
        const int socket = ::accept4(listener.get(), nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            std::perror("bench_server");
            return 1;
        }
        // std::thread copies socket and root, so the detached thread refers to nothing in this
        // loop. From here serve owns the socket and closes it.
        std::thread(serve, socket, root).detach();
    }
}
