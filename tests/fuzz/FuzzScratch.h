#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace zindle::fuzz {

// The application object some of the code needs, made once for the fuzzer's whole run.
inline void ensureApplication() {
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    (void)app;
}

// A folder of its own for the run, emptied before each input.
inline const QString& scratch() {
    static QTemporaryDir dir;
    static const QString path = dir.path();
    return path;
}

inline QString freshFolder(const QString& name) {
    QDir folder(scratch() + QLatin1Char('/') + name);
    folder.removeRecursively();
    QDir().mkpath(folder.path());
    return folder.path();
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::abort();
}

inline QByteArray bytesOf(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// A finding that is not a crash: the fuzzer reports it as one, with its input.
inline void require(bool condition) {
    if (!condition)
        __builtin_trap();
}

} // namespace zindle::fuzz
