#pragma once

#include <QString>
#include <QStringList>

namespace zindle {

// One engine build: its release tag, the archive's file name in that release, its major version.
struct EngineSpec {
    QString version;
    QString zipName;
    int major = 3;

    // The command line with which this build imports the project at `projectPath`.
    QStringList importArgs(const QString& projectPath) const;

    friend bool operator==(const EngineSpec&, const EngineSpec&) = default;
};

} // namespace zindle
