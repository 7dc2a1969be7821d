/*
 * Finds a project's README and licence file and draws short texts for display from them. Both
 * lookups go through firstDocument(), which tries a list of names in order of preference in the
 * folders that foldersNear() gives. firstSentence() works on text alone and touches no file, so it
 * can take what readReadme() returned. Nothing is cached: each lookup goes to the disk again.
 */
#include "project/ProjectInspector.h"

#include "project/ProjectText.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <array>

namespace zindle::ProjectInspector {

namespace {

const std::array<QString, 4> readmeNames{QStringLiteral("README.md"), QStringLiteral("readme.md"),
                                         QStringLiteral("README"), QStringLiteral("README.txt")};
const std::array<QString, 5> licenceNames{QStringLiteral("LICENSE"), QStringLiteral("LICENSE.md"),
                                          QStringLiteral("LICENSE.txt"), QStringLiteral("COPYING"),
                                          QStringLiteral("UNLICENSE")};

// Phrases of common licence texts, in lower case, tried in this order.
struct LicenceRule {
    QString phrase;
    QString summary;
};
const std::array<LicenceRule, 4> licenceRules{{
    {QStringLiteral("free and unencumbered software released into the public domain"),
     QStringLiteral("Unlicense (public domain)")},
    {QStringLiteral("permission is hereby granted, free of charge"), QStringLiteral("MIT License")},
    {QStringLiteral("apache license"), QStringLiteral("Apache License 2.0")},
    {QStringLiteral("gnu general public license"), QStringLiteral("GNU GPL")},
}};

struct Document {
    QString name;
    QString text;
};

// The project folder first, then the folder above it, where a repository keeps its README and
// licence when the project sits in a subfolder.
QStringList foldersNear(const QString& root) {
    const QString folder = QDir::cleanPath(root);
    const QString parent = QFileInfo(folder).path();
    // A file system root is its own parent, so it is listed only once.
    return parent == folder ? QStringList{folder} : QStringList{folder, parent};
}

template <std::size_t N>
std::optional<Document> firstDocument(const QString& root, const std::array<QString, N>& names) {
    // Folders form the outer loop, so a README.txt in the project folder wins over a README.md in
    // the folder above.
    for (const QString& folder : foldersNear(root)) {
        for (const QString& name : names) {
            if (auto text = ProjectText::readFile(folder, name))
                return Document{name, *text};
        }
    }
    return std::nullopt;
}

bool isHorizontalSpace(QChar c) {
    // The Unicode category also takes in the no-break space, which Markdown text may hold as
    // indentation.
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

QString trimmedHorizontally(const QString& line) {
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && isHorizontalSpace(line.at(begin)))
        ++begin;
    while (end > begin && isHorizontalSpace(line.at(end - 1)))
        --end;
    return line.sliced(begin, end - begin);
}

// Every Markdown link replaced by its text, in one pass from left to right: an inserted text
// is never searched again.
QString withLinksAsText(const QString& line) {
    const QRegularExpression link(QStringLiteral(R"(\[([^\]]*)\]\([^)]*\))"));
    QString result;
    // The end of the last link copied. In "See [docs](x) now" the link spans 4 to 13: "See " is
    // copied, then "docs", then " now" from 13 on.
    qsizetype copied = 0;
    auto matches = link.globalMatch(line);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        result += QStringView(line).sliced(copied, match.capturedStart() - copied);
        result += match.capturedView(1);
        copied = match.capturedEnd();
    }
    result += QStringView(line).sliced(copied);
    return result;
}

} // namespace

QString readReadme(const QString& root) {
    const auto readme = firstDocument(root, readmeNames);
    // A missing README and an empty one look the same to the caller.
    return readme ? readme->text : QString();
}

QString firstSentence(const QString& text) {
    for (const QString& rawLine : ProjectText::lines(text, ProjectText::EmptyLines::Drop)) {
        const QString line = trimmedHorizontally(rawLine);
        // Headings, images and badges, list items and rules say nothing about the game.
        if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(u'!') ||
            line.startsWith(u'-'))
            continue;
        const QString plain = withLinksAsText(line);
        // The space after the stop keeps "v1.2" whole. "A racing game. Free to play." has its stop
        // at 13 and gives "A racing game."; without a match the whole line is used.
        const qsizetype stop = plain.indexOf(QLatin1StringView(". "));
        return ProjectText::shortened(stop < 0 ? plain : plain.left(stop) + QLatin1Char('.'));
    }
    return QString();
}

QString licenseSummary(const QString& root) {
    const auto licence = firstDocument(root, licenceNames);
    if (!licence)
        return QStringLiteral("No licence file found in the repository");

    const QString lowered = licence->text.toLower();
    // The first rule that matches wins: a text holding both the MIT grant and the words "Apache
    // License" is summed up as MIT License.
    for (const LicenceRule& rule : licenceRules) {
        if (lowered.contains(rule.phrase))
            return rule.summary;
    }
    const QStringList lines = ProjectText::lines(licence->text, ProjectText::EmptyLines::Drop);
    // An unknown licence is shown by its first non-empty line; a COPYING without one gives "See
    // COPYING: COPYING".
    return QStringLiteral("See ") + licence->name + QStringLiteral(": ") +
           (lines.isEmpty() ? licence->name : ProjectText::shortened(lines.first()));
}

} // namespace zindle::ProjectInspector
