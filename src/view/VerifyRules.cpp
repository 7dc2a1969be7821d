#include "view/VerifyRules.h"

#include <QFile>

namespace zindle::VerifyRules {

namespace {

QString capitalised(QString name) {
    if (!name.isEmpty())
        name[0] = name.at(0).toUpper();
    return name;
}

QString filesText(qsizetype count) {
    return count == 1 ? QStringLiteral("1 file") : QStringLiteral("%1 files").arg(count);
}

void appendFiles(QStringList& lines, const QString& word, const QList<QByteArray>& paths) {
    for (const QByteArray& path : paths)
        lines.append(QStringLiteral("  ") + word + QStringLiteral(": ") + QFile::decodeName(path));
}

QString headLine(const InstallCheck::Part& part) {
    const QString name = capitalised(part.name);
    if (!part.installed)
        return name + QStringLiteral(": not installed.");
    if (!part.recorded)
        return name + QStringLiteral(": not recorded (installed before its files were listed), so "
                                     "it cannot be checked.");
    QStringList counts;
    if (!part.changed.isEmpty())
        counts.append(QStringLiteral("%1 changed").arg(part.changed.size()));
    if (!part.missing.isEmpty())
        counts.append(QStringLiteral("%1 missing").arg(part.missing.size()));
    if (!part.unexpected.isEmpty())
        counts.append(QStringLiteral("%1 unexpected").arg(part.unexpected.size()));
    QString line = name + QStringLiteral(": ");
    if (!part.restored.isEmpty() || !part.removed.isEmpty()) {
        line += QStringLiteral("repaired (%1 restored, %2 removed)")
                    .arg(filesText(part.restored.size()), filesText(part.removed.size()));
        line +=
            counts.isEmpty()
                ? QStringLiteral(", now all %1 intact.").arg(filesText(part.checkedFiles))
                : QStringLiteral(", still ") + counts.join(QStringLiteral(", ")) + QLatin1Char('.');
        return line;
    }
    if (counts.isEmpty())
        return line + QStringLiteral("all %1 intact.").arg(filesText(part.checkedFiles));
    return line + counts.join(QStringLiteral(", ")) + QLatin1Char('.');
}

void appendPart(QStringList& lines, const InstallCheck::Part& part) {
    lines.append(headLine(part));
    appendFiles(lines, QStringLiteral("restored"), part.restored);
    appendFiles(lines, QStringLiteral("removed"), part.removed);
    appendFiles(lines, QStringLiteral("changed"), part.changed);
    appendFiles(lines, QStringLiteral("missing"), part.missing);
    appendFiles(lines, QStringLiteral("unexpected"), part.unexpected);
}

} // namespace

QStringList reportLines(const InstallCheck& check) {
    QStringList lines;
    if (!check.game)
        return lines;
    appendPart(lines, *check.game);
    if (check.engine)
        appendPart(lines, *check.engine);
    return lines;
}

QString summary(const InstallCheck& check) {
    if (!check.game)
        return QStringLiteral("No game is installed, so there is nothing to verify.");
    if (check.isDamaged())
        return check.afterRepair
                   ? QStringLiteral("Some files are still damaged or missing after the repair.")
                   : QStringLiteral("Some files are damaged or missing.");
    if (check.afterRepair)
        return QStringLiteral("Repaired: every recorded file is intact now.");
    return QStringLiteral("Every recorded file is intact.");
}

bool offersRepair(const InstallCheck& check) {
    return check.isDamaged() || (check.game && check.engine && !check.engine->recorded);
}

bool passed(const InstallCheck& check) {
    return check.game && !check.isDamaged();
}

} // namespace zindle::VerifyRules
