// A library that is built but never installed, so that a program linking it cannot start.
extern "C" int zindleAbsentAnswer() {
    return 42;
}
