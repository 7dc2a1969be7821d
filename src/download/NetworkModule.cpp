#include "download/NetworkModule.h"

#include "platform/SystemLibrary.h"
#include "process/PlatformError.h"

#include <QCoreApplication>
#include <QDir>

namespace zindle::NetworkModule {

namespace {

// Beside the program first, so that a program moved with its module keeps working; then where
// the build put it. Objects the module made may live until the program's end, so it is never
// unloaded (closing a SystemLibrary leaves the library loaded).
const NetworkFunctions* open() {
    QStringList candidates;
    if (QCoreApplication::instance())
        candidates << QDir(QCoreApplication::applicationDirPath())
                          .filePath(QStringLiteral(ZINDLE_NETWORK_MODULE_NAME));
    candidates << QStringLiteral(ZINDLE_NETWORK_MODULE_PATH);
    QString error;
    for (const QString& path : candidates) {
        try {
            SystemLibrary library(path);
            const NetworkFunctions* (*entry)() = nullptr;
            library.bind(entry, ZINDLE_NETWORK_ENTRY);
            return entry();
        } catch (const PlatformError& failure) {
            error = failure.description();
        }
    }
    throw PlatformError(
        QStringLiteral("The launcher's network module is missing (%1).").arg(error));
}

} // namespace

const NetworkFunctions& get() {
    static const NetworkFunctions* const functions = open();
    return *functions;
}

} // namespace zindle::NetworkModule
