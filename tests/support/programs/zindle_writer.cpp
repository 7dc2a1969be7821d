// A child process for the process tests. It carries out its arguments in order:
//   out:TEXT       writes TEXT to standard output at once (escapes: \n \r \t \\ \xHH)
//   err:TEXT       the same on standard error
//   repeat:N:TEXT  writes TEXT N times to standard output
//   sleep:MS       pauses, so that what was written before arrives in a read of its own
//   stdin          reads standard input to its end, then writes "stdin ended after N bytes\n"
//   onterm:TEXT    on SIGTERM, writes TEXT to standard output and then dies of that signal
//   exit:CODE      exits with CODE
//   signal:NUMBER  dies of the signal NUMBER
// Any other argument (an engine's options, say) is ignored; after the last one it exits with 0.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>

namespace {

std::string unescape(std::string_view text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            bytes += text[i];
            continue;
        }
        const char kind = text[++i];
        if (kind == 'n') {
            bytes += '\n';
        } else if (kind == 'r') {
            bytes += '\r';
        } else if (kind == 't') {
            bytes += '\t';
        } else if (kind == 'x' && i + 2 < text.size()) {
            bytes += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            bytes += kind;
        }
    }
    return bytes;
}

void writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0)
            std::exit(100);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

std::string termText;

void writeAndDie(int signal) {
    [[maybe_unused]] const ssize_t written =
        ::write(STDOUT_FILENO, termText.data(), termText.size());
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto colon = arg.find(':');
        const std::string_view command = arg.substr(0, colon);
        const std::string_view value = colon == arg.npos ? "" : arg.substr(colon + 1);
        if (command == "out") {
            writeAll(STDOUT_FILENO, unescape(value));
        } else if (command == "err") {
            writeAll(STDERR_FILENO, unescape(value));
        } else if (command == "repeat") {
            const auto second = value.find(':');
            const long count = std::stol(std::string(value.substr(0, second)));
            const std::string text = unescape(value.substr(second + 1));
            std::string block;
            for (long n = 0; n < count; ++n) {
                block += text;
                if (block.size() >= 65536) {
                    writeAll(STDOUT_FILENO, block);
                    block.clear();
                }
            }
            writeAll(STDOUT_FILENO, block);
        } else if (command == "sleep") {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::stol(std::string(value))));
        } else if (command == "stdin") {
            long total = 0;
            char buffer[4096];
            for (ssize_t n; (n = ::read(STDIN_FILENO, buffer, sizeof buffer)) > 0;)
                total += n;
            writeAll(STDOUT_FILENO, "stdin ended after " + std::to_string(total) + " bytes\n");
        } else if (command == "onterm") {
            termText = unescape(value);
            std::signal(SIGTERM, writeAndDie);
        } else if (command == "exit") {
            return std::stoi(std::string(value));
        } else if (command == "signal") {
            const int signal = std::stoi(std::string(value));
            std::signal(signal, SIG_DFL);
            std::raise(signal);
        }
    }
    return 0;
}
