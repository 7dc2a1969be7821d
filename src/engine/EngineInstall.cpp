#include "engine/EngineManager.h"

#include "base/Cancellation.h"
#include "base/PlatformError.h"
#include "download/Http.h"
#include "download/RepoDownloader.h"
#include "platform/FileOperations.h"
#include "process/LogStore.h"
#include "process/ProcessFailure.h"
#include "process/RunProcess.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstdio>

namespace zindle::EngineManager {

namespace {

// A line for the log alone (on macOS), which stays in English.
const QString quarantineNote = QStringLiteral(
    "Removing the macOS download-warning flag (quarantine) from the engine. This is safe here "
    "because the file is the official Godot build and its checksum was verified.");
QString programMissing() {
    return QCoreApplication::translate("Engine", "The Godot app was not found after unpacking.");
}

// A rename within one folder, so that the engine folder is either the old one or the new one.
void rename(const QString& from, const QString& to) {
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw PlatformError(
            QCoreApplication::translate("Engine", "Could not put the engine in place: %1")
                .arg(qt_error_string(errno)));
}

// Replaces `destination` with `staging`. The old folder is moved aside first and only removed
// once the new one is in place; if that fails, the old one is put back.
void moveStagingIntoPlace(const QString& staging, const QString& destination) {
    const QString previous = destination + QStringLiteral(".previous");
    FileOperations::removePath(previous);
    const bool replacing = FileOperations::somethingAt(destination);
    if (replacing)
        rename(destination, previous);
    try {
        rename(staging, destination);
    } catch (const PlatformError&) {
        if (replacing)
            std::rename(QFile::encodeName(previous).constData(),
                        QFile::encodeName(destination).constData());
        throw;
    }
    FileOperations::removePath(previous);
}

QString stagingFolder(const QString& destination) {
    return destination + QStringLiteral(".staging");
}

// Made outside the coroutine, which cannot hold an initializer list (gcc12-coroutines).
QStringList quarantineArguments(const PlatformProfile& profile, const QString& folder) {
    QStringList arguments = profile.quarantineArguments;
    arguments.append(folder);
    return arguments;
}

} // namespace

QCoro::Task<void> install(QString zip, EngineSpec spec, LogStore& log, PlatformProfile profile,
                          std::shared_ptr<const Cancellation> cancellation) {
    const QString destination = engineFolder(spec);
    // executable() looks only at Engine/{version}, so a half-unpacked or unusable build in the
    // staging folder never counts as installed.
    const QString staging = stagingFolder(destination);
    try {
        co_await RepoDownloader::unzip(zip, staging, log, cancellation);

        // Only a platform with the download-warning flag has a tool to remove it; elsewhere
        // nothing is run and nothing said.
        if (!profile.quarantineProgram.isEmpty()) {
            log.append(quarantineNote);
            // The mark may be absent or the tool missing; neither changes the install.
            try {
                co_await runProcess(profile.quarantineProgram,
                                    quarantineArguments(profile, staging), nullptr, log);
            } catch (const std::exception&) {
            }
        }

        if (!findProgram(staging, profile))
            throw ProcessFailure(programMissing());
        // The last moment a cancel undoes the install: past it the new build is in place whole.
        if (cancellation->isCancelled())
            Http::throwCancelled();
        moveStagingIntoPlace(staging, destination);
    } catch (...) {
        FileOperations::removePath(staging);
        throw;
    }
}

QCoro::Task<void> install(QString zip, EngineSpec spec, LogStore& log,
                          std::shared_ptr<const Cancellation> cancellation) {
    return install(std::move(zip), std::move(spec), log, PlatformProfile::current(),
                   std::move(cancellation));
}

QCoro::Task<void> install(QString zip, EngineSpec spec, LogStore& log) {
    return install(std::move(zip), std::move(spec), log, std::make_shared<const Cancellation>());
}

} // namespace zindle::EngineManager
