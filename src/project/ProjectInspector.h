#pragma once

#include "project/ControlLine.h"
#include "project/ProjectInfo.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zindle::ProjectInspector {

// The folder that directly holds "project.godot" inside `folder` (itself, or at most three
// folders down), or nothing.
std::optional<QString> findProjectRoot(const QString& folder);

// Everything the launcher knows about the project at `root`; never fails.
ProjectInfo inspect(const QString& root);

// The helpers below are exposed for tests; the launcher only calls the two above.

// The raw value of the first line assigning `key` in a project file's text.
std::optional<QString> value(const QString& key, const QString& text);

QList<ControlLine> parseControls(const QString& projectText);
QList<QStringList> captures(const QString& pattern, const QString& text);
std::optional<QString> keyName(qint64 code);
QString buttonName(qint64 index);

QString readReadme(const QString& root);
QString firstSentence(const QString& text);
QString licenseSummary(const QString& root);

} // namespace zindle::ProjectInspector
