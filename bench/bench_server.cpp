// A loopback file server for the benchmarks: serves the files under one folder over plain HTTP
// to 127.0.0.1 only, with sendfile() so that the server is never what a download row measures.
//   bench_server ROOT     prints the port it listens on, then serves until it is terminated
// GET and HEAD only; every response carries Content-Length and closes the connection.

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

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

// A request path stays inside the served folder: no "..", no query.
bool safePath(const std::string& path) {
    return !path.empty() && path.front() == '/' && path.find("/../") == std::string::npos &&
           !path.ends_with("/..") && path.find('?') == std::string::npos;
}

void serve(int socket, const std::string& root) {
    const FileDescriptor connection(socket);
    const std::string head = readHead(socket);
    const std::size_t firstSpace = head.find(' ');
    // Without a first space, npos + 1 wraps to 0 and this search finds nothing either; the check
    // below covers both cases.
    const std::size_t secondSpace = head.find(' ', firstSpace + 1);
    if (firstSpace == std::string::npos || secondSpace == std::string::npos)
        return sendStatus(socket, "400 Bad Request");
    const std::string method = head.substr(0, firstSpace);
    // For "GET /a.bin HTTP/1.1" the spaces are at 3 and 10, so the path is the 10 - 3 - 1 = 6
    // characters from index 4.
    const std::string path = head.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    if (method != "GET" && method != "HEAD")
        return sendStatus(socket, "405 Method Not Allowed");
    if (!safePath(path))
        return sendStatus(socket, "404 Not Found");

    const FileDescriptor file(::open((root + path).c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info;
    // The order matters: fstat runs on an open descriptor, and info is read after fstat has filled
    // it. Folders are answered as missing too.
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return sendStatus(socket, "404 Not Found");

    if (!sendAll(socket, "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                         "Content-Length: " +
                             std::to_string(info.st_size) + "\r\nConnection: close\r\n\r\n"))
        return;
    if (method == "HEAD")
        return;
    off_t offset = 0;
    while (offset < info.st_size) {
        // sendfile advances offset itself, so n must not be added to it. A return of 0 means the
        // file has become shorter than its announced size; without leaving there, the loop would
        // spin forever.
        const ssize_t n = ::sendfile(socket, file.get(), &offset,
                                     static_cast<std::size_t>(info.st_size - offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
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
