// A program that links a library the loader cannot find, as an engine build does on a system
// that lacks one of its libraries.
extern "C" int zindleAbsentAnswer();

int main() {
    return zindleAbsentAnswer() == 42 ? 0 : 1;
}
