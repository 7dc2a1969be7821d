#pragma once

#include "project/ControlLine.h"

#include <QList>
#include <QString>

namespace zindle {

// What the launcher knows about the installed game project, read from its files.
struct ProjectInfo {
    QString root;                          // the folder that holds project.godot
    QString name = QStringLiteral("Grix"); // decoded, without the spaces around it
    // The engine's setting for a user-data folder of the game's own, beside the engine's.
    bool useCustomUserDir = false;
    QString customUserDirName;
    qint64 configVersion = 4;
    QString features;
    // A .csproj or .sln at the root and C# scripts in the project: a Godot 3 C# project, whose
    // project file names no features.
    bool csharpScripts = false;
    QString mainScene;
    bool hasSubmodules = false;
    QString licenseName = QStringLiteral("No licence file found in the repository");
    QString oneLiner;
    QList<ControlLine> controls;

    // The engine generation that wrote the project file: Godot 3 writes config version 4,
    // Godot 4 version 5.
    int engineMajor() const { return configVersion < 5 ? 3 : 4; }

    // A record made from a root alone, every other field at its default.
    static ProjectInfo placeholder(QString root) {
        ProjectInfo info;
        info.root = std::move(root);
        return info;
    }
};

} // namespace zindle
