#include "project/ProjectInspector.h"

#include "project/ProjectText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <md4c.h>

namespace zindle::ProjectInspector {

namespace {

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

// A file name's place among the candidates, or nothing when it is none: lower ranks first.
using Rank = std::optional<int>;

Rank readmeRank(const QString& name) {
    const QString lower = name.toLower();
    const std::array<QLatin1StringView, 5> endings{
        QLatin1StringView(".md"), QLatin1StringView(".markdown"), QLatin1StringView(""),
        QLatin1StringView(".txt"), QLatin1StringView(".rst")};
    for (std::size_t i = 0; i < endings.size(); ++i) {
        if (lower == QLatin1StringView("readme") + endings[i])
            return int(i);
    }
    return std::nullopt;
}

QStringList readmePrefixes() {
    return {QStringLiteral("readme")};
}

QStringList licencePrefixes() {
    return {QStringLiteral("licen"), QStringLiteral("copying"), QStringLiteral("unlicense")};
}

// "LICENSE" or "LICENCE", then "COPYING", then "UNLICENSE"; each alone first, then with ".md"
// or ".txt", then with any other suffix ("LICENSE-MIT", "COPYING.LESSER").
Rank licenceRank(const QString& name) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(licen[cs]e|copying|unlicense)([-._][a-z0-9._-]{1,24})?$)"));
    const QRegularExpressionMatch match = pattern.match(name.toLower());
    if (!match.hasMatch())
        return std::nullopt;
    const QString stem = match.captured(1);
    const int base = stem == QLatin1StringView("copying")     ? 1
                     : stem == QLatin1StringView("unlicense") ? 2
                                                              : 0;
    const QString suffix = match.captured(2);
    const int ending = suffix.isEmpty() ? 0
                       : suffix == QLatin1StringView(".md") || suffix == QLatin1StringView(".txt")
                           ? 1
                           : 2;
    return base * 3 + ending;
}

// The readable candidates of the first folder near `root` that has any, best first: by rank,
// then by name, capitals first, so the order is the same on every file system.
QList<Document> documentsNear(const QString& root, const QStringList& prefixes,
                              Rank (*rank)(const QString&), qsizetype limit) {
    QStringList patterns;
    for (const QString& prefix : prefixes)
        patterns.append(prefix + QLatin1Char('*'));
    for (const QString& folder : foldersNear(root)) {
        QList<std::pair<int, QString>> names;
        // Links and special files are listed too: reading decides what counts. The name
        // patterns ignore letter case.
        for (const QString& name : QDir(folder).entryList(patterns, QDir::Files | QDir::System)) {
            if (const Rank place = rank(name))
                names.append({*place, name});
        }
        std::sort(names.begin(), names.end());
        QList<Document> documents;
        for (const auto& [place, name] : names) {
            if (documents.size() == limit)
                break;
            if (auto text = ProjectText::readFile(folder, name))
                documents.append({name, *text});
        }
        if (!documents.isEmpty())
            return documents;
    }
    return {};
}

// Runs of white space of any kind become one space, and none is left at either end.
QString withSpacesCollapsed(QStringView text) {
    QString result;
    result.reserve(text.size());
    bool pendingSpace = false;
    for (const QChar c : text) {
        if (c.isSpace()) {
            pendingSpace = !result.isEmpty();
            continue;
        }
        if (pendingSpace)
            result += QLatin1Char(' ');
        pendingSpace = false;
        result += c;
    }
    return result;
}

// The first sentence of a paragraph's plain text: up to the first full stop followed by a
// space, shortened for the window.
QString sentenceOf(const QString& paragraph) {
    const qsizetype stop = paragraph.indexOf(QLatin1StringView(". "));
    return ProjectText::shortened(stop < 0 ? paragraph : paragraph.left(stop + 1));
}

// ---- Markdown -------------------------------------------------------------------------------
//
// md4c reads the README: a CommonMark parser packaged by Debian that hands its caller events
// (block entered, text, block left) instead of building a tree, so the first paragraph is
// found and its plain text gathered while the parse runs, and the parse stops there. Its GitHub
// dialect knows tables, which a plain CommonMark parser would take for a paragraph of pipes.

// A character reference by its name, for the few that READMEs use; others stay as written.
QString entityText(const QString& entity) {
    static const QHash<QString, QString> named{
        {QStringLiteral("&amp;"), QStringLiteral("&")},
        {QStringLiteral("&lt;"), QStringLiteral("<")},
        {QStringLiteral("&gt;"), QStringLiteral(">")},
        {QStringLiteral("&quot;"), QStringLiteral("\"")},
        {QStringLiteral("&apos;"), QStringLiteral("'")},
        {QStringLiteral("&nbsp;"), QStringLiteral(" ")},
        {QStringLiteral("&copy;"), QStringLiteral("\u00a9")},
        {QStringLiteral("&reg;"), QStringLiteral("\u00ae")},
        {QStringLiteral("&trade;"), QStringLiteral("\u2122")},
        {QStringLiteral("&hellip;"), QStringLiteral("\u2026")},
        {QStringLiteral("&mdash;"), QStringLiteral("\u2014")},
        {QStringLiteral("&ndash;"), QStringLiteral("\u2013")},
    };
    if (entity.startsWith(QLatin1StringView("&#"))) {
        const bool hex = entity.size() > 2 && (entity.at(2) == u'x' || entity.at(2) == u'X');
        bool ok = false;
        const uint code =
            QStringView(entity).sliced(hex ? 3 : 2).chopped(1).toUInt(&ok, hex ? 16 : 10);
        if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return QStringLiteral("\ufffd");
        const auto character = char32_t(code);
        return QString::fromUcs4(&character, 1);
    }
    return named.value(entity, entity);
}

struct MarkdownReader {
    int depth = 0;      // blocks open inside the document
    int imageDepth = 0; // images open: their alternative text is not prose
    int linkDepth = 0;
    bool inParagraph = false;
    // Whether the paragraph holds words outside its links: a row of links alone ("Website |
    // Docs | Discord") is the README's navigation, not its description.
    bool hasLinks = false;
    bool wordsOutsideLinks = false;
    QString paragraph;
    QString found;

    static MarkdownReader& of(void* userdata) { return *static_cast<MarkdownReader*>(userdata); }

    // Every callback asks md4c to stop once the paragraph is found; md4c 0.4 does not always
    // heed a block's end asking it, so the events after it are ignored here as well.
    bool done() const { return !found.isEmpty(); }

    static int enterBlock(MD_BLOCKTYPE type, void*, void* userdata) {
        MarkdownReader& reader = of(userdata);
        if (reader.done())
            return 1;
        if (type == MD_BLOCK_DOC)
            return 0;
        // Only a paragraph directly in the document is prose: one inside a quote, a list or a
        // table is not.
        if (type == MD_BLOCK_P && reader.depth == 0) {
            reader.inParagraph = true;
            reader.paragraph.clear();
            reader.hasLinks = false;
            reader.wordsOutsideLinks = false;
        }
        ++reader.depth;
        return 0;
    }

    static int leaveBlock(MD_BLOCKTYPE type, void*, void* userdata) {
        MarkdownReader& reader = of(userdata);
        if (reader.done())
            return 1;
        if (type == MD_BLOCK_DOC)
            return 0;
        --reader.depth;
        if (type != MD_BLOCK_P || !reader.inParagraph)
            return 0;
        reader.inParagraph = false;
        // A paragraph of badges, images and inline HTML alone leaves nothing to read.
        if (reader.hasLinks && !reader.wordsOutsideLinks)
            return 0;
        reader.found = withSpacesCollapsed(reader.paragraph);
        return reader.found.isEmpty() ? 0 : 1;
    }

    static int enterSpan(MD_SPANTYPE type, void*, void* userdata) {
        MarkdownReader& reader = of(userdata);
        if (type == MD_SPAN_IMG)
            ++reader.imageDepth;
        if (type == MD_SPAN_A) {
            ++reader.linkDepth;
            reader.hasLinks = true;
        }
        return 0;
    }

    static int leaveSpan(MD_SPANTYPE type, void*, void* userdata) {
        MarkdownReader& reader = of(userdata);
        if (type == MD_SPAN_IMG)
            --reader.imageDepth;
        if (type == MD_SPAN_A)
            --reader.linkDepth;
        return 0;
    }

    static int text(MD_TEXTTYPE type, const MD_CHAR* text, MD_SIZE size, void* userdata) {
        MarkdownReader& reader = of(userdata);
        if (reader.done())
            return 1;
        if (!reader.inParagraph || reader.imageDepth > 0)
            return 0;
        const QString part = QString::fromUtf8(text, qsizetype(size));
        if (reader.linkDepth == 0 && type != MD_TEXT_HTML &&
            std::any_of(part.cbegin(), part.cend(), [](QChar c) { return c.isLetterOrNumber(); }))
            reader.wordsOutsideLinks = true;
        switch (type) {
        case MD_TEXT_NORMAL:
        case MD_TEXT_CODE:
        case MD_TEXT_LATEXMATH:
            reader.paragraph += part;
            break;
        case MD_TEXT_ENTITY:
            reader.paragraph += entityText(part);
            break;
        case MD_TEXT_NULLCHAR:
            reader.paragraph += QChar(0xFFFD);
            break;
        case MD_TEXT_BR:
        case MD_TEXT_SOFTBR:
            reader.paragraph += QLatin1Char(' ');
            break;
        default:
            // Inline HTML is markup, not prose.
            break;
        }
        return 0;
    }
};

QString markdownParagraph(const QString& text) {
    MarkdownReader reader;
    MD_PARSER parser{};
    parser.abi_version = 0;
    parser.flags = MD_DIALECT_GITHUB;
    parser.enter_block = &MarkdownReader::enterBlock;
    parser.leave_block = &MarkdownReader::leaveBlock;
    parser.enter_span = &MarkdownReader::enterSpan;
    parser.leave_span = &MarkdownReader::leaveSpan;
    parser.text = &MarkdownReader::text;
    const QByteArray bytes = text.toUtf8();
    md_parse(bytes.constData(), MD_SIZE(bytes.size()), &parser, &reader);
    return reader.found;
}

// ---- reStructuredText -----------------------------------------------------------------------

// A title's under- or overline, or a transition: one punctuation character repeated.
bool isAdornment(QStringView line) {
    const QStringView trimmed = line.trimmed();
    if (trimmed.size() < 2 || trimmed.size() != line.size())
        return false;
    const QChar first = trimmed.front();
    static const QString adornments = QStringLiteral("!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~");
    return adornments.contains(first) &&
           std::all_of(trimmed.begin(), trimmed.end(), [first](QChar c) { return c == first; });
}

// Blocks that are not prose: directives, comments and targets (".."), lists, field lists, line
// blocks, tables, doctests, and anything indented (quotes, literal blocks, a directive's body).
bool startsNonProse(const QString& line) {
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\s|\.\.(\s|$)|[-*+•‣⁃](\s|$)|(\d+|[a-zA-Z#]|[ivxlcdmIVXLCDM]+)[.)]\s|\((\d+|[a-zA-Z#])\)\s|:[^:\s][^:]*:(\s|$)|\|\s|\+[-=]|>>>))"));
    return pattern.match(line).hasMatch();
}

// Inline markup reduced to its text: emphasis, literals, roles, hyperlink references (the
// text of "`text <url>`_"), and substitutions, which READMEs use for badges, left out.
QString rstPlainText(const QString& paragraph) {
    QString text = paragraph;
    const std::array<std::pair<QString, QString>, 9> rules{{
        {QStringLiteral(R"(`([^`<]*?)\s*<[^>`]*>`__?)"), QStringLiteral("\\1")},
        {QStringLiteral(R"(:[\w:+.-]+:`([^`]*)`)"), QStringLiteral("\\1")},
        {QStringLiteral(R"(``([^`]+)``)"), QStringLiteral("\\1")},
        {QStringLiteral(R"(`([^`]+)`__?)"), QStringLiteral("\\1")},
        {QStringLiteral(R"(\*\*([^*]+)\*\*)"), QStringLiteral("\\1")},
        {QStringLiteral(R"(\*([^*\s][^*]*)\*)"), QStringLiteral("\\1")},
        {QStringLiteral(R"(\|[^|\s][^|]*\|_{0,2})"), QString()},
        {QStringLiteral(R"((\w)__?(?=[\s.,;:!?)]|$))"), QStringLiteral("\\1")},
        {QStringLiteral(R"(\\(.))"), QStringLiteral("\\1")},
    }};
    for (const auto& [pattern, replacement] : rules)
        text.replace(QRegularExpression(pattern), replacement);
    // "Paragraph::" introduces a literal block and reads as one colon.
    if (text.endsWith(QLatin1StringView(" ::")))
        text.chop(3);
    else if (text.endsWith(QLatin1StringView("::")))
        text.chop(1);
    return withSpacesCollapsed(text);
}

QString rstParagraph(const QString& text) {
    QStringList paragraph;
    bool skipping = false;
    QStringList lines = ProjectText::lines(text, ProjectText::EmptyLines::Keep);
    lines.append(QString());
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty()) {
            if (!paragraph.isEmpty()) {
                const QString plain = rstPlainText(paragraph.join(QLatin1Char(' ')));
                if (!plain.isEmpty())
                    return plain;
            }
            paragraph.clear();
            skipping = false;
            continue;
        }
        if (skipping)
            continue;
        // A title's lines are dropped with their adornment.
        if (isAdornment(line)) {
            paragraph.clear();
            continue;
        }
        if (paragraph.isEmpty() && startsNonProse(line)) {
            skipping = true;
            continue;
        }
        paragraph.append(line.trimmed());
    }
    return QString();
}

// ---- Licences -------------------------------------------------------------------------------

// A licence is known by phrases of its text or of the notice that points to it. Where texts
// mention other licences (the GPL names the LGPL and the AGPL, the MPL names all three), the
// phrase found first in the text tells which licence it is.
enum class Family {
    Mit,
    Apache,
    Gpl,
    Lgpl,
    Agpl,
    Mpl,
    Bsd,
    Isc,
    Zlib,
    Unlicense,
    Cc0,
    CcBy,
    CcBySa
};

struct Phrase {
    QLatin1StringView text;
    Family family;
};

const std::array<Phrase, 21> phrases{{
    {QLatin1StringView("permission is hereby granted, free of charge"), Family::Mit},
    {QLatin1StringView("mit license"), Family::Mit},
    {QLatin1StringView("apache license"), Family::Apache},
    {QLatin1StringView("gnu general public license"), Family::Gpl},
    {QLatin1StringView("gnu lesser general public license"), Family::Lgpl},
    {QLatin1StringView("gnu affero general public license"), Family::Agpl},
    {QLatin1StringView("mozilla public license"), Family::Mpl},
    {QLatin1StringView("redistribution and use in source and binary forms"), Family::Bsd},
    {QLatin1StringView("for any purpose with or without fee is hereby granted, provided that the "
                       "above copyright notice and this permission notice appear in all copies"),
     Family::Isc},
    {QLatin1StringView("altered source versions must be plainly marked as such"), Family::Zlib},
    {QLatin1StringView("free and unencumbered software released into the public domain"),
     Family::Unlicense},
    {QLatin1StringView("cc0 1.0"), Family::Cc0},
    {QLatin1StringView("creative commons zero"), Family::Cc0},
    {QLatin1StringView("attribution 4.0 international"), Family::CcBy},
    {QLatin1StringView("cc by 4.0"), Family::CcBy},
    {QLatin1StringView("cc-by-4.0"), Family::CcBy},
    {QLatin1StringView("attribution-sharealike 4.0 international"), Family::CcBySa},
    {QLatin1StringView("cc by-sa 4.0"), Family::CcBySa},
    {QLatin1StringView("cc-by-sa-4.0"), Family::CcBySa},
    {QLatin1StringView("gnu lesser general public licence"), Family::Lgpl},
    {QLatin1StringView("gnu general public licence"), Family::Gpl},
}};

// The version a licence's title or notice states just after its name ("Version 3, 29 June
// 2007", "either version 2.1 of the License", "v. 2.0"), or nothing.
std::optional<QString> statedVersion(const QString& text, qsizetype from) {
    static const QRegularExpression version(
        QStringLiteral(R"(\b(?:version|v\.?)\s?(\d+(?:\.\d+)?))"));
    const QRegularExpressionMatch match = version.match(text.mid(from, 160));
    return match.hasMatch() ? std::optional(match.captured(1)) : std::nullopt;
}

std::optional<QString> gnuName(const QString& family, const std::optional<QString>& version,
                               const QStringList& known) {
    if (!version)
        return family;
    for (const QString& each : known) {
        if (*version == each || *version == each + QLatin1StringView(".0"))
            return family + QLatin1StringView(" v") +
                   (each.contains(u'.') ? each : each + QLatin1StringView(".0"));
    }
    return std::nullopt;
}

// The usual name of the licence whose text this is (lower case, white space collapsed), or
// nothing.
std::optional<QString> licenceName(const QString& text) {
    const Phrase* first = nullptr;
    qsizetype firstAt = -1;
    for (const Phrase& phrase : phrases) {
        const qsizetype at = text.indexOf(phrase.text);
        if (at >= 0 && (firstAt < 0 || at < firstAt)) {
            first = &phrase;
            firstAt = at;
        }
    }
    if (!first)
        return std::nullopt;
    const std::optional<QString> version = statedVersion(text, firstAt + first->text.size());
    const bool versionOne = version && version->startsWith(u'1');
    switch (first->family) {
    case Family::Mit:
        return QStringLiteral("MIT License");
    case Family::Apache:
        return versionOne ? std::nullopt : std::optional(QStringLiteral("Apache License 2.0"));
    case Family::Mpl:
        return versionOne ? std::nullopt
                          : std::optional(QStringLiteral("Mozilla Public License 2.0"));
    case Family::Gpl:
        return gnuName(QStringLiteral("GNU GPL"), version,
                       {QStringLiteral("2"), QStringLiteral("3")});
    case Family::Lgpl:
        return gnuName(QStringLiteral("GNU LGPL"), version,
                       {QStringLiteral("2.1"), QStringLiteral("3")});
    case Family::Agpl:
        return gnuName(QStringLiteral("GNU AGPL"), version, {QStringLiteral("3")});
    case Family::Bsd:
        // The four-clause licence with its advertising clause is not one of those we name.
        if (text.contains(QLatin1StringView("advertising materials")))
            return std::nullopt;
        return text.contains(QLatin1StringView("neither the name")) ||
                       text.contains(QLatin1StringView("may be used to endorse or promote"))
                   ? QStringLiteral("BSD 3-Clause License")
                   : QStringLiteral("BSD 2-Clause License");
    case Family::Isc:
        return QStringLiteral("ISC License");
    case Family::Zlib:
        return QStringLiteral("zlib License");
    case Family::Unlicense:
        return QCoreApplication::translate("Licence", "Unlicense (public domain)");
    case Family::Cc0:
        return QCoreApplication::translate("Licence", "CC0 1.0 (public domain)");
    case Family::CcBy:
        return QStringLiteral("CC BY 4.0");
    case Family::CcBySa:
        return QStringLiteral("CC BY-SA 4.0");
    }
    return std::nullopt;
}

// Licence files beyond this many in one folder are not read.
constexpr qsizetype maxLicenceFiles = 8;

} // namespace

QString readReadme(const QString& root) {
    const QList<Document> readmes = documentsNear(root, readmePrefixes(), &readmeRank, 1);
    return readmes.isEmpty() ? QString() : readmes.first().text;
}

QString firstSentence(const QString& text, ReadmeFormat format) {
    return sentenceOf(format == ReadmeFormat::ReStructuredText ? rstParagraph(text)
                                                               : markdownParagraph(text));
}

QString oneLiner(const QString& root) {
    const QList<Document> readmes = documentsNear(root, readmePrefixes(), &readmeRank, 1);
    if (readmes.isEmpty())
        return QString();
    const Document& readme = readmes.first();
    return firstSentence(readme.text, readme.name.toLower().endsWith(QLatin1StringView(".rst"))
                                          ? ReadmeFormat::ReStructuredText
                                          : ReadmeFormat::Markdown);
}

QString licenseSummary(const QString& root) {
    const QList<Document> licences =
        documentsNear(root, licencePrefixes(), &licenceRank, maxLicenceFiles);
    if (licences.isEmpty())
        return noLicence();

    // Several files name several licences ("LICENSE-MIT" and "LICENSE-APACHE"; code and assets).
    QStringList names;
    for (const Document& licence : licences) {
        const auto name = licenceName(withSpacesCollapsed(licence.text).toLower());
        if (name && !names.contains(*name))
            names.append(*name);
    }
    // An LGPL project ships the GPL beside it, whose terms the LGPL adds to.
    if (std::any_of(names.cbegin(), names.cend(), [](const QString& name) {
            return name.startsWith(QLatin1StringView("GNU LGPL"));
        }))
        names.removeIf(
            [](const QString& name) { return name.startsWith(QLatin1StringView("GNU GPL")); });
    if (!names.isEmpty())
        return names.join(QStringLiteral(" / "));

    const Document& licence = licences.first();
    const QStringList lines = ProjectText::lines(licence.text, ProjectText::EmptyLines::Drop);
    return QCoreApplication::translate("Licence", "See %1: %2")
        .arg(licence.name, lines.isEmpty() ? licence.name : ProjectText::shortened(lines.first()));
}

} // namespace zindle::ProjectInspector
