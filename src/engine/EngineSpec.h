#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

namespace zindle {

// One engine build: its release tag, the archive's file name in that release, its major version.
struct EngineSpec {
    QString version;
    QString zipName;
    int major = 3;

    // The command line with which this build imports the project at `projectPath`. A Godot 3
    // editor, which imports in a window of its own, opens windowed at `editorWindow` (in the
    // screen's pixels) when one is given.
    QStringList importArgs(const QString& projectPath,
                           const std::optional<QRect>& editorWindow = std::nullopt) const;

    friend bool operator==(const EngineSpec&, const EngineSpec&) = default;
};

} // namespace zindle
