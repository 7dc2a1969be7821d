// Prints COUNT numbered lines of 60 bytes each (line feed included) as fast as it can:
//   flood_writer COUNT
// Line n is n in eight digits, a space and 50 dots, so the order can be checked on arrival.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: flood_writer COUNT\n", stderr);
        return 64;
    }
    const long count = std::strtol(argv[1], nullptr, 10);
    if (count < 0 || count > 99999999) {
        std::fputs("flood_writer: COUNT must fit in eight digits\n", stderr);
        return 64;
    }
    constexpr int lineLength = 60;
    constexpr long linesPerWrite = 1024;
    std::vector<char> block(lineLength * linesPerWrite);
    for (long first = 1; first <= count; first += linesPerWrite) {
        const long last = std::min(count, first + linesPerWrite - 1);
        char* out = block.data();
        for (long n = first; n <= last; ++n) {
            long digits = n;
            for (int i = 7; i >= 0; --i, digits /= 10)
                out[i] = static_cast<char>('0' + digits % 10);
            out[8] = ' ';
            std::memset(out + 9, '.', lineLength - 10);
            out[lineLength - 1] = '\n';
            out += lineLength;
        }
        std::fwrite(block.data(), 1, static_cast<std::size_t>(out - block.data()), stdout);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
