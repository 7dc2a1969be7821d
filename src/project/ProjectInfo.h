#pragma once

#include "project/ControlLine.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

namespace zindle {

// The licence line of a game that ships no licence file.
inline QString noLicence() {
    return QCoreApplication::translate("Licence", "No licence file found in the repository");
}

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
    QString licenseName = noLicence();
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
