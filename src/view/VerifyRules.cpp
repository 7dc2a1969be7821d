/*
 * Puts the result of an installation check into words and decides whether it passed and whether a
 * repair is worth offering. The report runs through the game and then the engine, and gives each a
 * head line followed by its files; the summary and the two verdicts rest on whether there is a
 * game and on isDamaged. All of it works on the InstallCheck alone and changes nothing.
 */
#include "view/VerifyRules.h"

#include <QCoreApplication>
#include <QFile>

namespace zindle::VerifyRules {

namespace {

// Works on its own copy. The test for an empty name keeps the access to the first character within
// bounds.
QString capitalised(QString name) {
    if (!name.isEmpty())
        name[0] = name.at(0).toUpper();
    return name;
}

// The count is handed over as n, so that a translation can choose its plural form; %Ln writes it
// in the locale's way.
QString filesText(qsizetype count) {
    return QCoreApplication::translate("Verify", "%Ln files", nullptr, int(count));
}

// Both placeholders are filled by one call of arg, so a path that itself contains "%2" is left as
// it is. The two leading spaces mark a file's line, and the settings dialog relies on them to
// leave such lines out.
void appendFiles(QStringList& lines, const QString& word, const QList<QByteArray>& paths) {
    for (const QByteArray& path : paths)
        lines.append(
            QStringLiteral("  ") +
            QCoreApplication::translate("Verify", "%1: %2").arg(word, QFile::decodeName(path)));
}

// The cases go from the least known to the most: a part that is not installed or not recorded gets
// its sentence before any list of files is looked at.
QString headLine(const InstallCheck::Part& part) {
    const QString name = capitalised(part.name);
    if (!part.installed)
        return QCoreApplication::translate("Verify", "%1: not installed.").arg(name);
    if (!part.recorded)
        return QCoreApplication::translate("Verify",
                                           "%1: not recorded (installed before its files were "
                                           "listed), so it cannot be checked.")
            .arg(name);
    // Holds only the kinds of difference that occurred: two changed files and one missing give "2
    // changed, 1 missing". Empty therefore means that nothing differs, which the branches below
    // test.
    QStringList counts;
    if (!part.changed.isEmpty())
        counts.append(QCoreApplication::translate("Verify", "%Ln changed", nullptr,
                                                  int(part.changed.size())));
    if (!part.missing.isEmpty())
        counts.append(QCoreApplication::translate("Verify", "%Ln missing", nullptr,
                                                  int(part.missing.size())));
    if (!part.unexpected.isEmpty())
        counts.append(QCoreApplication::translate("Verify", "%Ln unexpected", nullptr,
                                                  int(part.unexpected.size())));
    const QString countsText = counts.join(QStringLiteral(", "));
    // Only a repair that touched files gets here. With two files restored, none removed, no
    // difference left and ten checked, the line says "repaired (2 files restored, 0 files
    // removed), now all 10 files intact".
    if (!part.restored.isEmpty() || !part.removed.isEmpty()) {
        const QString restored = filesText(part.restored.size());
        const QString removed = filesText(part.removed.size());
        if (counts.isEmpty())
            return QCoreApplication::translate(
                       "Verify", "%1: repaired (%2 restored, %3 removed), now all %4 intact.")
                .arg(name, restored, removed, filesText(part.checkedFiles));
        return QCoreApplication::translate("Verify",
                                           "%1: repaired (%2 restored, %3 removed), still %4.")
            .arg(name, restored, removed, countsText);
    }
    if (counts.isEmpty())
        return QCoreApplication::translate("Verify", "%1: all %2 intact.")
            .arg(name, filesText(part.checkedFiles));
    return QCoreApplication::translate("Verify", "%1: %2.").arg(name, countsText);
}

// What a repair did is listed before what is still wrong. An empty list adds no line.
void appendPart(QStringList& lines, const InstallCheck::Part& part) {
    lines.append(headLine(part));
    //: A file's state, before its path in the list of what the check found.
    appendFiles(lines, QCoreApplication::translate("Verify", "restored"), part.restored);
    //: A file's state, before its path.
    appendFiles(lines, QCoreApplication::translate("Verify", "removed"), part.removed);
    //: A file's state, before its path.
    appendFiles(lines, QCoreApplication::translate("Verify", "changed"), part.changed);
    //: A file's state, before its path.
    appendFiles(lines, QCoreApplication::translate("Verify", "missing"), part.missing);
    //: A file's state, before its path.
    appendFiles(lines, QCoreApplication::translate("Verify", "unexpected"), part.unexpected);
}

} // namespace

// The engine is reported only beside a game; an engine on its own gives an empty report.
QStringList reportLines(const InstallCheck& check) {
    QStringList lines;
    if (!check.game)
        return lines;
    appendPart(lines, *check.game);
    if (check.engine)
        appendPart(lines, *check.engine);
    return lines;
}

// The missing game is dealt with first, so the sentences about intact files are never said of an
// empty installation.
QString summary(const InstallCheck& check) {
    if (!check.game)
        return QCoreApplication::translate("Verify",
                                           "No game is installed, so there is nothing to verify.");
    if (check.isDamaged())
        return check.afterRepair
                   ? QCoreApplication::translate(
                         "Verify", "Some files are still damaged or missing after the repair.")
                   : QCoreApplication::translate("Verify", "Some files are damaged or missing.");
    if (check.afterRepair)
        return QCoreApplication::translate("Verify",
                                           "Repaired: every recorded file is intact now.");
    return QCoreApplication::translate("Verify", "Every recorded file is intact.");
}

// An engine without a record offers a repair even when isDamaged is false, but only when a game is
// there too. A game without a record does not count in this second condition.
bool offersRepair(const InstallCheck& check) {
    return check.isDamaged() || (check.game && check.engine && !check.engine->recorded);
}

// When isDamaged is false, an unrecorded engine does not stop a check from passing, so this and
// offersRepair can both be true.
bool passed(const InstallCheck& check) {
    return check.game && !check.isDamaged();
}

} // namespace zindle::VerifyRules
