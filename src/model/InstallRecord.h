#pragma once

#include "download/ArchiveValidators.h"

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <optional>

namespace zindle {

// What the installed game was downloaded from, kept in the install folder beside it: the
// address, what the server said about the archive, when it was installed, and the last answer
// to the question whether the archive has changed since.
struct InstallRecord {
    QUrl url;
    ArchiveValidators archive;
    QDateTime installedAt; // UTC
    // When the game host last answered that question (the download itself is the first
    // answer), and whether that answer was that the archive has changed.
    QDateTime answeredAt; // UTC
    bool changed = false;

    // The record in the install folder, or nothing when there is none or it is not one of ours.
    static std::optional<InstallRecord> read();
    // Replaces the record in the install folder, whole or not at all; throws PlatformError.
    void write() const;
};

} // namespace zindle
