#include "download/NetworkModule.h"

#include "process/PlatformError.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace zindle::NetworkModule {

namespace {

using Entry = const NetworkFunctions* (*)();

// Beside the program first, so that a program moved with its module keeps working; then where
// the build put it.
const NetworkFunctions* open(QString& error) {
    QStringList candidates;
    if (QCoreApplication::instance())
        candidates << QDir(QCoreApplication::applicationDirPath())
                          .filePath(QStringLiteral(ZINDLE_NETWORK_MODULE_NAME));
    candidates << QStringLiteral(ZINDLE_NETWORK_MODULE_PATH);
    // Never unloaded: objects it made may live until the program's end.
    static QLibrary library;
    for (const QString& path : candidates) {
        library.setFileName(path);
        if (!library.load()) {
            error = library.errorString();
            continue;
        }
        if (const auto entry = reinterpret_cast<Entry>(library.resolve(ZINDLE_NETWORK_ENTRY)))
            return entry();
        error = library.errorString();
        library.unload();
    }
    return nullptr;
}

} // namespace

const NetworkFunctions& get() {
    static QString error;
    static const NetworkFunctions* const functions = open(error);
    if (!functions)
        throw PlatformError(
            QStringLiteral("The launcher's network module is missing (%1).").arg(error));
    return *functions;
}

} // namespace zindle::NetworkModule
