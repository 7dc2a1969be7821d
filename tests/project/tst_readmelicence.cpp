/*
 * Checks what ProjectInspector reads out of a repository's README and licence files: the first
 * sentence of a text, the README it chooses, the one-line description and the licence summary. Qt
 * Test runs each function ending in _data first, then the test slot of the same name once for each
 * row it added. Apart from firstSentence, which works on a string alone, the tests build a
 * Repository in a temporary folder, fill it through place() and hand its root to the inspector.
 * The game folder is the project root and the folder above it is the fallback, so a row can put
 * files on either level.
 */
#include "project/ProjectInspector.h"
#include "project/ProjectText.h"

#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

namespace ProjectInspector = zindle::ProjectInspector;

namespace {

// A failing QVERIFY2 returns from this helper alone. The failure is recorded for the current row,
// but the calling code carries on, so later messages from the same row may be mere consequences.
// The relative path is the message because a row can place several files.
void writeFile(const QString& folder, const QString& relativePath, const QByteArray& bytes = {}) {
    QVERIFY2(zindle::test::writeFile(QDir(folder).filePath(relativePath), bytes),
             qPrintable(relativePath));
}

// A repository folder with the project one level down, in "game".
struct Repository {
    // The folder and all it holds are removed when the Repository goes out of scope, so each row
    // starts from an empty tree. As a member it is constructed before the constructor body runs,
    // which root() relies on there.
    QTemporaryDir top;
    QString root() const { return top.filePath(QStringLiteral("game")); }
    Repository() { QDir().mkpath(root()); }
};

// Describes a file to place: "root/NAME" or "top/NAME", with its content.
struct Placed {
    QString where;
    // Plain bytes are written as they are, so a row can hold text that is not valid UTF-8. Four
    // markers ask for something else: <folder>, <fifo> and <huge> must be the entire content,
    // while <link> is a prefix of six characters followed by the link's target.
    QByteArray content;
};
using Placement = QList<Placed>;

// Works through the list in order. A link target is stored just as written, so a relative one is
// resolved from the folder the link lies in: root/README.md with <link>docs.md leads to
// game/docs.md, and <link>../secret leads to the top folder.
void place(const Repository& repository, const Placement& files) {
    for (const Placed& file : files) {
        // The root/ prefix alone is tested, and whatever else a path begins with lands in the top
        // folder.
        const QString folder = file.where.startsWith(QLatin1String("root/"))
                                   ? repository.root()
                                   : repository.top.path();
        // Takes everything after the first slash, so root/README.md gives README.md and a deeper
        // path would keep its inner slashes.
        const QString name = file.where.section(QLatin1Char('/'), 1);
        if (file.content == "<folder>")
            QVERIFY(QDir().mkpath(QDir(folder).filePath(name)));
        else if (file.content == "<fifo>")
            QCOMPARE(::mkfifo(QFile::encodeName(QDir(folder).filePath(name)).constData(), 0600), 0);
        else if (file.content.startsWith("<link>"))
            QVERIFY(
                QFile::link(QString::fromUtf8(file.content.mid(6)), QDir(folder).filePath(name)));
        else if (file.content == "<huge>") {
            // The file must exist before resize can stretch it. The text at its start is valid and
            // would be returned if the size limit were ignored or only the beginning were read, so
            // the row can tell a skipped file from a truncated one.
            writeFile(folder, name, "An enormous README.\n");
            QFile huge(QDir(folder).filePath(name));
            // One byte over the limit is the smallest size that has to be refused. The added bytes
            // are zeros the file system supplies, so nothing large is built in memory.
            QVERIFY(huge.resize(zindle::ProjectText::maxFileSize + 1));
        } else
            writeFile(folder, name, file.content);
    }
}

} // namespace

// Test columns travel through Qt's meta-type system, which has to know Placement before addColumn
// and QFETCH use it. The macro specialises a Qt template, so it must stand outside the unnamed
// namespace and above the class.
Q_DECLARE_METATYPE(Placement)

class ReadmeLicenceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs a Markdown text with the sentence expected from it. Together they fix two
    // stages: blocks that are not prose are passed over and inline markup is reduced to its text,
    // then the result is cut after the first full stop that is followed by white space or the end.
    void firstSentence_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sentence");
        // The rule directly under the badge could also be read as the underline of a heading made
        // of the badge. Both readings are skipped, so the first prose is the line after the blank
        // one, and its line feed ends the sentence.
        QTest::newRow("headings, badge and rule are skipped")
            << "# Grix Ridar\n\n![build](https://ci/badge.svg)\n---\n\nA fast racing game.\nMore.\n"
            << "A fast racing game.";
        QTest::newRow("two sentences") << "Race the hills. Beat the clock.\n"
                                       << "Race the hills.";
        QTest::newRow("one sentence ending the line") << "Race the hills.\nSecond line.\n"
                                                      << "Race the hills.";
        QTest::newRow("no full stop") << "Race the hills\n"
                                      << "Race the hills";
        // The stop inside e.g. is followed by a letter and does not count, but the second one is
        // followed by a space and does. The rule knows no abbreviations, and this row pins that
        // result.
        QTest::newRow("abbreviation cuts the line") << "A game, e.g. a racer. Fun.\n"
                                                    << "A game, e.g.";
        // The stops in 3.5.3 are followed by digits, so the first one that counts is the one after
        // love.
        QTest::newRow("version number does not cut") << "Made with Godot 3.5.3 and love. Yes.\n"
                                                     << "Made with Godot 3.5.3 and love.";
        QTest::newRow("a tab is a space in prose") << "One.\tTwo\n"
                                                   << "One.";
        QTest::newRow("a full stop ending a line ends the sentence") << "One.\nTwo\n"
                                                                     << "One.";
        QTest::newRow("link keeps its text")
            << "A game made with [Godot](https://godotengine.org).\n"
            << "A game made with Godot.";
        // The third link has an empty target and still counts as a link, so its brackets vanish
        // like those of the others.
        QTest::newRow("two links") << "By [Ann](a) and [Bo](b) for [fun]().\n"
                                   << "By Ann and Bo for fun.";
        // In the C++ literal the doubled backslash is a single one, so the link text holds a
        // backslash with a digit and two dollar signs with digits. Passed as a replacement pattern
        // to a search and replace, these would be expanded; they have to come out unchanged.
        QTest::newRow("link text is inserted as written") << "Use [\\1 and $1 $0](x) here\n"
                                                          << "Use \\1 and $1 $0 here";
        // Markdown links cannot nest, so the inner pair becomes the link and leaves a. What
        // remains, [a](c), looks like a link again but must not be taken for one in a second pass.
        QTest::newRow("inserted text is not searched again") << "[[a](b)](c)\n"
                                                             << "[a](c)";
        // The cut is made on the rendered text, See. Here now, and not on the source, so a stop
        // within a link's text can end the sentence.
        QTest::newRow("link text with a sentence end") << "[See. Here](x) now\n"
                                                       << "See.";
        // The image leaves no text, not even its alternative text, and the link around it is then
        // empty. The space before the prose has to be trimmed as well.
        QTest::newRow("badge inside a link")
            << "[![Build](https://ci/badge.svg)](https://ci/job) A racer.\n"
            << "A racer.";
        QTest::newRow("bracket without a target stays") << "[x] done. Next\n"
                                                        << "[x] done.";
        QTest::newRow("emphasis is rendered to its text") << "*Bold* claim. More\n"
                                                          << "Bold claim.";
        QTest::newRow("a quote is not the game's description") << "> Quoted\n\nText\n"
                                                               << "Text";
        // In Markdown an HTML block opened by a tag such as p runs until a blank line. The blank
        // line here is what lets Text start a paragraph of its own.
        QTest::newRow("an HTML block is skipped") << "<p align=\"center\">Hi</p>\n\nText\n"
                                                  << "Text";
        // Up to three spaces may stand before a heading mark, and this row uses all three. With a
        // fourth the line would be code. No blank line is needed between a heading and the text
        // below it.
        QTest::newRow("indented heading is skipped") << "   # Title\nBody text.\n"
                                                     << "Body text.";
        // A leading tab is enough indentation for a code block. The blank line before it matters
        // too, since an indented line cannot interrupt a paragraph and would otherwise continue
        // it.
        QTest::newRow("an indented line is code") << "# Title\n\n\tcode\n\nBody.\n"
                                                  << "Body.";
        // Markdown counts just spaces and tabs as blank, so the second line, a no-break space and
        // an em space, belongs to the paragraph of Text. The result must lose those characters
        // too.
        QTest::newRow("white-space lines are skipped") << " \t \n\u00a0\u2003\nText\n"
                                                       << "Text";
        QTest::newRow("horizontal spaces are trimmed") << "\u00a0\t Text \u3000\n"
                                                       << "Text";
        // Two hyphens are too few for a rule, which needs three, and no list marker either, since
        // no space follows the first. The line is therefore prose and is kept with its hyphens.
        QTest::newRow("list items are skipped") << "- item\n\n-- not a rule\n"
                                                << "-- not a rule";
        // With no paragraph above it, the row of hyphens is a rule and cannot be a heading's
        // underline.
        QTest::newRow("a rule is skipped") << "***\n---\nText\n"
                                           << "Text";
        QTest::newRow("only headings") << "# One\n## Two\n###\n"
                                       << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("only blank lines") << "\n\n\n"
                                          << "";
        // The carriage returns must neither end up in the sentence nor keep the blank lines from
        // counting as blank.
        QTest::newRow("CRLF") << "# Title\r\n\r\nA racer. More.\r\nNext\r\n"
                              << "A racer.";
        QTest::newRow("CRLF line with no full stop") << "\r\nA racer\r\n"
                                                     << "A racer";
        QTest::newRow("last line without line feed") << "# T\nA racer"
                                                     << "A racer";
        // 300 is the greatest length, counted in UTF-16 units, that is returned without a cut. The
        // ellipsis is added on top, so a cut result can have 301. In the last row 299 letters are
        // followed by a character made of units 300 and 301; a cut after 300 would keep half of
        // it, so the result stops at 299 and then takes the ellipsis.
        const QString longest(300, QLatin1Char('a'));
        QTest::newRow("300 characters are kept whole") << longest << longest;
        // The first sentence is 300 letters a, then b and a full stop, 302 units in all. It is the
        // sentence that is measured, not the whole text, and the cut drops its last two units.
        QTest::newRow("longer is cut at 300 with an ellipsis")
            << QString(longest + QStringLiteral("b. Next.")) << QString(longest + QChar(0x2026));
        // Gives the same 301 units as a short overlong text would, but from 15 million characters.
        // Work that grew with the square of the length would make this row run for a very long
        // time.
        QTest::newRow("a 15 MB paragraph") << QString(15'000'000, QLatin1Char('w'))
                                           << QString(300, QLatin1Char('w')) + QChar(0x2026);
        // A character of two UTF-16 units at the cut is left out whole.
        QTest::newRow("no half character at the cut")
            << QString(QString(299, QLatin1Char('a')) + QStringLiteral("\U0001F3CE tail"))
            << QString(QString(299, QLatin1Char('a')) + QChar(0x2026));
    }
    void firstSentence() {
        QFETCH(QString, text);
        QFETCH(QString, sentence);
        QCOMPARE(ProjectInspector::firstSentence(text), sentence);
    }

    // Rows name the files to place and the full text readReadme should return. Where two files
    // compete, the contents differ, so the result shows which one was taken.
    void readmeCandidates_data() {
        QTest::addColumn<Placement>("files");
        QTest::addColumn<QString>("readme");
        QTest::newRow("none") << Placement{} << "";
        // The file that should lose is listed, and therefore created, first. Being found first on
        // disk must not decide the matter.
        QTest::newRow("README.md over README")
            << Placement{{"root/README", "plain"}, {"root/README.md", "markdown"}} << "markdown";
        QTest::newRow("readme.md over README.txt")
            << Placement{{"root/README.txt", "txt"}, {"root/readme.md", "lower"}} << "lower";
        QTest::newRow("README.txt last") << Placement{{"root/README.txt", "txt"}} << "txt";
        QTest::newRow("parent folder fallback") << Placement{{"top/README.md", "top"}} << "top";
        // The README with the weakest name in the project folder still wins over the strongest
        // name above it. The folder is decided before the name is.
        QTest::newRow("any name in the root beats the parent")
            << Placement{{"top/README.md", "top"}, {"root/README.txt", "root"}} << "root";
        // The last byte opens a three-byte UTF-8 sequence that never continues. The file is
        // dropped as a whole instead of being returned with replacement characters, and the search
        // goes on to the next name.
        QTest::newRow("not UTF-8 is passed over")
            << Placement{{"root/README.md", "caf\xe9"}, {"root/README", "next"}} << "next";
        // With no other README in the project folder, a name that turns out not to be a regular
        // file sends the search up to the parent.
        QTest::newRow("a folder is passed over")
            << Placement{{"root/README.md", "<folder>"}, {"top/README.md", "top"}} << "top";
        QTest::newRow("a pipe is passed over without waiting")
            << Placement{{"root/README.md", "<fifo>"}, {"root/README", "plain"}} << "plain";
        QTest::newRow("an oversized file is passed over")
            << Placement{{"root/README.md", "<huge>"}, {"root/README", "plain"}} << "plain";
        // What counts is where the link leads, not that it is a link: docs.md lies in the same
        // folder, so its text is returned.
        QTest::newRow("a link inside the folder is followed")
            << Placement{{"root/docs.md", "linked"}, {"root/README.md", "<link>docs.md"}}
            << "linked";
        // The target lies in the parent folder, which is itself searched for a README when the
        // project has none. Reaching it by a link from the project folder is still refused, and
        // the next name in the root is used.
        QTest::newRow("a link out of the folder is passed over")
            << Placement{{"top/secret", "secret"},
                         {"root/README.md", "<link>../secret"},
                         {"root/README", "plain"}}
            << "plain";
        QTest::newRow("a link to a system file is passed over")
            << Placement{{"root/README.md", "<link>/etc/hostname"}} << "";
        // A link without a target behaves like a file that is not there, so the parent folder gets
        // its turn.
        QTest::newRow("a broken link is passed over")
            << Placement{{"root/README.md", "<link>missing"}, {"top/README", "top"}} << "top";
        // The three bytes are the UTF-8 form of the byte-order mark. The T after them is not a
        // hexadecimal digit, so the C++ escape ends where it should.
        QTest::newRow("byte-order mark is dropped")
            << Placement{{"root/README.md", "\xef\xbb\xbfText"}} << "Text";
    }
    void readmeCandidates() {
        QFETCH(Placement, files);
        QFETCH(QString, readme);
        Repository repository;
        place(repository, files);
        QCOMPARE(ProjectInspector::readReadme(repository.root()), readme);
    }

    void unreadableReadmeIsPassedOver() {
        // The superuser can read a file whatever its mode says, so README.md would be returned and
        // the comparison below would fail for a reason unrelated to the inspector.
        if (geteuid() == 0)
            QSKIP("file permissions do not bind the superuser");
        Repository repository;
        place(repository, {{"root/README.md", "locked"}, {"root/README", "open"}});
        // Takes away all permissions, and must come after place(), which has to write the file.
        // Removing the temporary folder still works, because deleting a file depends on the rights
        // of its folder and not on its own.
        QVERIFY(QFile::setPermissions(QDir(repository.root()).filePath(QStringLiteral("README.md")),
                                      QFileDevice::Permissions()));
        QCOMPARE(ProjectInspector::readReadme(repository.root()), QStringLiteral("open"));
    }

    // Each text is stored as LICENSE in the project folder. A recognised licence gives its short
    // name; anything else gives See LICENSE: followed by the first line of the file that is not
    // empty.
    void licenceText_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("summary");
        QTest::newRow("MIT") << QByteArray("MIT License\n\nCopyright (c) 2024 Someone\n\n"
                                           "Permission is hereby granted, free of charge, to any "
                                           "person obtaining a copy\n")
                             << "MIT License";
        // The wording is matched without regard to letter case, and the permission sentence is
        // enough without a title.
        QTest::newRow("MIT in upper case")
            << QByteArray("PERMISSION IS HEREBY GRANTED, FREE OF CHARGE, TO ANY PERSON\n")
            << "MIT License";
        // The licence named first in a text is the one it is; later names are references.
        QTest::newRow("the licence named first decides")
            << QByteArray("This is free and unencumbered software released into the public "
                          "domain.\nPermission is hereby granted, free of charge.\n")
            << "Unlicense (public domain)";
        // Holds the same two sentences as the row before in the opposite order, and the answer
        // changes with them. The position in the text decides, not a fixed ranking of licences.
        QTest::newRow("MIT named first")
            << QByteArray("Permission is hereby granted, free of charge.\nThis is free and "
                          "unencumbered software released into the public domain.\n")
            << "MIT License";
        // The title matches but the version does not, so the name is withheld. In the expected
        // text one space belongs to the See LICENSE: prefix and the others are the line's own
        // indentation, which is kept.
        QTest::newRow("Apache 1.1 is not one we name")
            << QByteArray("                     APACHE LICENSE\n  Version 1.1, 2000\n")
            << "See LICENSE:                      APACHE LICENSE";
        // No version is given here, and the result is still 2.0. An Apache title without a number
        // counts as 2.0, whereas another number, as in the row above, rules it out.
        QTest::newRow("Apache named before MIT")
            << QByteArray("Apache License mention.\npermission is hereby granted, free of charge\n")
            << "Apache License 2.0";
        QTest::newRow("GPL") << QByteArray("    GNU GENERAL PUBLIC LICENSE\n Version 3\n")
                             << "GNU GPL v3.0";
        // The general licence is mentioned later and with the same version, so only the order of
        // the two names tells them apart.
        QTest::newRow("LGPL naming the general licence")
            << QByteArray("GNU LESSER GENERAL PUBLIC LICENSE\nsupplements the GNU General Public "
                          "License, version 3\n")
            << "GNU LGPL v3.0";
        // Without a number the LGPL is named without one, unlike the Apache licence, for which 2.0
        // is filled in.
        QTest::newRow("LGPL without a version")
            << QByteArray("GNU Lesser General Public License\n") << "GNU LGPL";
        QTest::newRow("GPL version 1 is not one we name")
            << QByteArray("GNU GENERAL PUBLIC LICENSE\nVersion 1, February 1989\n")
            << "See LICENSE: GNU GENERAL PUBLIC LICENSE";
        // A line feed within a phrase counts as a space, because licence texts are wrapped at
        // different widths.
        QTest::newRow("phrase broken across lines")
            << QByteArray("permission is hereby granted,\nfree of charge\n") << "MIT License";
        QTest::newRow("phrase with a double space")
            << QByteArray("Apache  License\n") << "Apache License 2.0";
        // Empty lines are passed over, but the chosen line keeps its leading spaces and the tab at
        // its end.
        QTest::newRow("unrecognised text, first line untrimmed")
            << QByteArray("\n\n   Grix Licence v1  \t\nYou may race.\n")
            << "See LICENSE:    Grix Licence v1  \t";
        // Only a line with no characters at all is passed over. The three spaces form the first
        // line, so the expected text ends in four: one from the prefix and three from the file.
        QTest::newRow("white-space line is a line")
            << QByteArray("\n   \nGrix Licence\n") << "See LICENSE:    ";
        QTest::newRow("CRLF") << QByteArray("\r\nGrix Licence v1\r\nRace.\r\n")
                              << "See LICENSE: Grix Licence v1";
        // Apache on its own is not the licence's name and must not join up with the words on the
        // next line. The GPL title and its version are then found across CRLF line ends.
        QTest::newRow("CRLF phrase")
            << QByteArray("Apache\r\nGNU General Public License\r\nVersion 2, June 1991\r\n")
            << "GNU GPL v2.0";
        // When no line has any content, the file's own name stands in for the first line.
        QTest::newRow("only line breaks") << QByteArray("\r\n\n\r\n") << "See LICENSE: LICENSE";
        // The limit of 300 applies to the quoted line alone. With the 13 characters of the prefix
        // and the ellipsis, the summary is 314 characters long.
        QTest::newRow("a huge first line is cut at 300 characters")
            << QByteArray(1'000'000, 'L') + "\n"
            << QStringLiteral("See LICENSE: ") + QString(300, QLatin1Char('L')) + QChar(0x2026);
    }
    void licenceText() {
        QFETCH(QByteArray, text);
        QFETCH(QString, summary);
        Repository repository;
        place(repository, {{"root/LICENSE", text}});
        QCOMPARE(ProjectInspector::licenseSummary(repository.root()), summary);
    }

    // Here the file names decide. Most contents are words that match no licence, so the summary
    // quotes them together with the name of the file they came from.
    void licenceCandidates_data() {
        QTest::addColumn<Placement>("files");
        QTest::addColumn<QString>("summary");
        const QByteArray mit = "Permission is hereby granted, free of charge, to any person\n";
        QTest::newRow("none") << Placement{} << "No licence file found in the repository";
        // An empty file is still a licence file that was found, so the summary points to it
        // instead of reporting that there is none.
        QTest::newRow("empty COPYING") << Placement{{"root/COPYING", ""}} << "See COPYING: COPYING";
        // The files are listed roughly from the least to the most preferred, so neither the order
        // of creation nor the last file written explains the result.
        QTest::newRow("LICENSE first") << Placement{{"root/COPYING", "Copying text"},
                                                    {"root/UNLICENSE", "Un"},
                                                    {"root/LICENSE.txt", "Txt"},
                                                    {"root/LICENSE.md", "Md"},
                                                    {"root/LICENSE", "Plain"}}
                                       << "See LICENSE: Plain";
        QTest::newRow("LICENSE.md before LICENSE.txt")
            << Placement{{"root/LICENSE.txt", "Txt"}, {"root/LICENSE.md", "Md"}}
            << "See LICENSE.md: Md";
        QTest::newRow("UNLICENSE last")
            << Placement{{"root/UNLICENSE", "Un"}} << "See UNLICENSE: Un";
        QTest::newRow("parent folder fallback") << Placement{{"top/LICENSE", mit}} << "MIT License";
        // The parent holds a text that would be recognised, the project folder one that is not.
        // The parent is consulted only when the project folder yields no usable file, so the
        // unrecognised one is reported.
        QTest::newRow("root before parent")
            << Placement{{"top/LICENSE", mit}, {"root/UNLICENSE", "Un"}} << "See UNLICENSE: Un";
        QTest::newRow("not UTF-8 skipped")
            << Placement{{"root/LICENSE", "Copyright \xa9 2024\n"}, {"root/COPYING", "Next"}}
            << "See COPYING: Next";
        // Files that cannot be decoded count as absent on both levels, which leads to the same
        // message as an empty repository.
        QTest::newRow("not UTF-8 everywhere")
            << Placement{{"root/LICENSE", "\xff\xfe"}, {"top/LICENSE.md", "caf\xe9"}}
            << "No licence file found in the repository";
        // Being empty does not disqualify a file. LICENSE.txt comes before COPYING and is reported
        // under its own name, although the later file has text to quote.
        QTest::newRow("empty file found before a later one")
            << Placement{{"root/LICENSE.txt", ""}, {"root/COPYING", "Later"}}
            << "See LICENSE.txt: LICENSE.txt";
        QTest::newRow("a link out of the folder is passed over")
            << Placement{{"root/LICENSE", "<link>/etc/passwd"}}
            << "No licence file found in the repository";
        QTest::newRow("a folder is passed over")
            << Placement{{"root/LICENSE", "<folder>"}, {"root/COPYING", "Copying"}}
            << "See COPYING: Copying";
    }
    void licenceCandidates() {
        QFETCH(Placement, files);
        QFETCH(QString, summary);
        Repository repository;
        place(repository, files);
        QCOMPARE(ProjectInspector::licenseSummary(repository.root()), summary);
    }

    // The openings of READMEs in the styles real game repositories use, read as a person would.
    void realReadmes_data() {
        // The file name is a column because its ending selects how the text is read: as Markdown,
        // as reStructuredText or as plain text. The same characters can be markup in one and prose
        // in another.
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("oneLiner");
        // Two HTML blocks, each ended by a blank line, and a paragraph holding nothing but linked
        // badges come before the prose. The stop after Engine is followed by a line feed, so the
        // second line is left out.
        QTest::newRow("centred HTML header and badges")
            << "README.md"
            << QByteArray("<p align=\"center\">\n  <img src=\"icon.png\" width=\"128\">\n</p>\n"
                          "<h1 align=\"center\">Kart Racer</h1>\n\n"
                          "[![Godot 3.5](https://img.shields.io/badge/Godot-3.5-blue)]"
                          "(https://godotengine.org) [![License: MIT](https://img.shields.io/badge/"
                          "License-MIT-yellow.svg)](LICENSE)\n\n"
                          "A small kart racing game made with the Godot Engine.\n"
                          "Race against AI drivers on three tracks.\n")
            << "A small kart racing game made with the Godot Engine.";
        // The paragraph has no full stop, so all of it is returned, with each line feed turned
        // into one space. It ends at the blank line, which keeps the Screenshots heading out.
        QTest::newRow("setext heading and a paragraph over three lines")
            << "Readme.md"
            << QByteArray("Sky Rally\n=========\n\nAn arcade racing game where you drift through\n"
                          "floating islands, collect boost orbs and\nbeat the clock\n\n"
                          "Screenshots\n-----------\n")
            << "An arcade racing game where you drift through floating islands, collect boost "
               "orbs and beat the clock";
        // An HTML comment block ends with the line that closes it, so the heading directly below
        // is seen as a heading. In the prose both entities are decoded: the named one to an
        // ampersand, the numeric one to the space between two words.
        QTest::newRow("comment, code fence, inline markup and an entity")
            << "README.md"
            << QByteArray("<!-- This file is generated. -->\n# Voxel Drift\n\n```bash\n"
                          "git clone https://example.invalid/voxel-drift\n```\n\n"
                          "**Voxel Drift** is a _procedural_ racer with `GDScript` physics "
                          "&amp; destructible&#x20;tracks.\n")
            << "Voxel Drift is a procedural racer with GDScript physics & destructible tracks.";
        // The pipe table has to be recognised as a table, or its first row would be the first
        // paragraph. In the prose the stop after Godot 4 is followed by a space and ends the
        // sentence.
        QTest::newRow("table, quote and list before the prose")
            << "README.markdown"
            << QByteArray("| Platform | Status |\n|----------|--------|\n| Linux    | works  |\n\n"
                          "> **Note**: this project needs Godot 4.3.\n\n- Fast\n- Fun\n\n"
                          "1. Download\n2. Play\n\n"
                          "This is a demo of vehicle physics in Godot 4. See the "
                          "[docs](https://docs.godotengine.org) for more.\n")
            << "This is a demo of vehicle physics in Godot 4.";
        // The first paragraph is empty once its badges are gone, so the search moves on to the
        // next. There the logo disappears with its alternative text, and the words beside it
        // remain.
        QTest::newRow("a paragraph of badges, then a logo beside the text")
            << "README.md"
            << QByteArray("[![Build](https://ci.invalid/b.svg)](https://ci.invalid)\n"
                          "[![Discord](https://img.invalid/d.svg)](https://discord.invalid)\n\n"
                          "![logo](logo.png) Neon Laps: a synthwave racer.\n")
            << "Neon Laps: a synthwave racer.";
        // A paragraph of links with nothing but a bar and a middle dot between them is passed
        // over. The next one also opens with a link but goes on with words of its own, which makes
        // it prose.
        QTest::newRow("a row of links is the README's navigation")
            << "README.md"
            << QByteArray("# Orbit Racer\n\n[Website](https://w.invalid) | "
                          "[Docs](https://d.invalid) \xc2\xb7 [Discord](https://c.invalid)\n\n"
                          "[Orbit Racer](https://w.invalid) is a racer in low orbit.\n")
            << "Orbit Racer is a racer in low orbit.";
        // Two spaces at a line's end are a hard break, which becomes a single space like an
        // ordinary line feed. The stop in the address is followed by a letter, so it does not end
        // the sentence.
        QTest::newRow("hard line break, link around bold text, autolink")
            << "README.md"
            << QByteArray("A [**3D**](https://x.invalid) racer  \nfor everyone, at "
                          "https://example.invalid/game\n")
            << "A 3D racer for everyone, at https://example.invalid/game";
        // The br tag is removed without leaving a space, so the stop after racer is followed
        // directly by a letter. The sentence therefore runs on to the stop after Really.
        QTest::newRow("inline HTML is dropped, its text kept")
            << "README.md" << QByteArray("<b>Grix</b> is a <i>fast</i> racer.<br>Really.\n")
            << "Grix is a fast racer.Really.";
        QTest::newRow("only headings and badges")
            << "README.md" << QByteArray("# Title\n\n![b](b.svg)\n") << "";
        // Plain text has no headings, so the title in capitals is simply the first paragraph and
        // is what gets returned.
        QTest::newRow("plain text README") << "README.txt"
                                           << QByteArray("DUNE BUGGY\n\nA desert racer for two "
                                                         "players.\nPress F1 for help.\n")
                                           << "DUNE BUGGY";
        // The image directive is skipped together with its indented option, and so are the title
        // between two lines and the contents directive. Once the bold marks are removed, the stop
        // after 3.5 is followed by a space, so the wiki link and the substitution fall behind the
        // cut.
        QTest::newRow("reStructuredText: image directive, overlined title, contents")
            << "README.rst"
            << QByteArray(".. image:: https://img.shields.io/badge/godot-3.5-blue.svg\n"
                          "   :target: https://godotengine.org\n\n"
                          "============\nRoad Rash 3D\n============\n\n.. contents::\n\n"
                          "A tribute to the classic motorbike racing games, written in GDScript\n"
                          "for **Godot 3.5**. See `the wiki <https://example.invalid/wiki>`_ "
                          "and |build|.\n")
            << "A tribute to the classic motorbike racing games, written in GDScript for Godot "
               "3.5.";
        // The field list is skipped. In reStructuredText a double colon at the end of a paragraph
        // announces a literal block and is shown as a single colon, which is why one colon
        // remains.
        QTest::newRow("reStructuredText: field list, literal block")
            << "readme.rst"
            << QByteArray("Drift King\n##########\n\n:Author: Someone\n:License: MIT\n\n"
                          "Drift King is a *top-down* racer::\n\n    godot --path .\n")
            << "Drift King is a top-down racer:";
        // The indented line belongs to the comment above it and is skipped with it. In the prose
        // the substitution leaves nothing, the reference loses its underscore, the literal its
        // backquotes and the role its name, so that just the readable words are left.
        QTest::newRow("reStructuredText: lists, comment, references and literals")
            << "README.rst"
            << QByteArray("Moto\n----\n\n* Fast\n* Free\n\n#. One\n\n.. a comment\n   more\n\n"
                          "|badge| Built with Godot_ and ``godot-cpp``, see :doc:`install`.\n\n"
                          ".. _Godot: https://godotengine.org\n")
            << "Built with Godot and godot-cpp, see install.";
    }
    void realReadmes() {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, text);
        QFETCH(QString, oneLiner);
        Repository repository;
        place(repository, {{QStringLiteral("root/") + fileName, text}});
        QCOMPARE(ProjectInspector::oneLiner(repository.root()), oneLiner);
    }

    // Fixes which file name counts as a README and which one wins, as seen through oneLiner. Each
    // text is a single short sentence that shows which file it came from.
    void readmeNames_data() {
        QTest::addColumn<Placement>("files");
        QTest::addColumn<QString>("oneLiner");
        QTest::newRow("any letter case") << Placement{{"root/ReadMe.MD", "Mixed."}} << "Mixed.";
        QTest::newRow("Markdown before reStructuredText")
            << Placement{{"root/README.rst", "Rst."}, {"root/readme.md", "Md."}} << "Md.";
        QTest::newRow("no ending before .txt")
            << Placement{{"root/README.txt", "Txt."}, {"root/Readme", "Plain."}} << "Plain.";
        // The two names differ only in letter case, so this row needs a file system that keeps
        // them apart. On one that ignores case, both would be the same file.
        QTest::newRow("capitals first among equal names")
            << Placement{{"root/readme.md", "Lower."}, {"root/README.md", "Upper."}} << "Upper.";
        // Beginning with README is not enough: the name has to end there or go on with a known
        // ending.
        QTest::newRow("other names are no README")
            << Placement{{"root/README-old.md", "Old."}, {"root/READMEFIRST", "First."}} << "";
        QTest::newRow("a reStructuredText README in the folder above")
            << Placement{{"top/README.rst", "Title\n=====\n\nFrom above."}} << "From above.";
    }
    void readmeNames() {
        QFETCH(Placement, files);
        QFETCH(QString, oneLiner);
        Repository repository;
        place(repository, files);
        QCOMPARE(ProjectInspector::oneLiner(repository.root()), oneLiner);
    }

    // The licences of real projects: whole texts as published (their opening and the passages
    // that tell them apart), and the short notices projects put in their place.
    void realLicences_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("summary");
        // These two conditions are word for word the same in the 2-, 3- and 4-clause rows below.
        // Only what surrounds them can decide between the variants.
        const QByteArray bsdConditions =
            "Redistribution and use in source and binary forms, with or without\n"
            "modification, are permitted provided that the following conditions are met:\n\n"
            "1. Redistributions of source code must retain the above copyright notice, this\n"
            "   list of conditions and the following disclaimer.\n\n"
            "2. Redistributions in binary form must reproduce the above copyright notice,\n"
            "   this list of conditions and the following disclaimer in the documentation\n"
            "   and/or other materials provided with the distribution.\n\n";
        QTest::newRow("MIT") << QByteArray("MIT License\n\nCopyright (c) 2023 Jane Doe\n\n"
                                           "Permission is hereby granted, free of charge, to any "
                                           "person obtaining a copy\nof this software and "
                                           "associated documentation files (the \"Software\")\n")
                             << "MIT License";
        // The title alone is enough, since the permission sentence is absent. The heading mark,
        // the word The and the bracketed short form around it do no harm.
        QTest::newRow("MIT as Markdown")
            << QByteArray("# The MIT License (MIT)\n\nCopyright \xc2\xa9 2019 Kart Team\n")
            << "MIT License";
        QTest::newRow("Apache 2.0")
            << QByteArray("\n                                 Apache License\n"
                          "                           Version 2.0, January 2004\n"
                          "                        http://www.apache.org/licenses/\n\n"
                          "   TERMS AND CONDITIONS FOR USE, REPRODUCTION, AND DISTRIBUTION\n")
            << "Apache License 2.0";
        QTest::newRow("Apache notice")
            << QByteArray("Copyright 2020 Someone\n\nLicensed under the Apache License, "
                          "Version 2.0 (the \"License\");\nyou may not use this file except in "
                          "compliance with the License.\n")
            << "Apache License 2.0";
        // The LGPL is named near the end, broken across two lines. It must not displace the title,
        // nor change the version taken from the line below the title.
        QTest::newRow("GPL 2.0")
            << QByteArray("                    GNU GENERAL PUBLIC LICENSE\n"
                          "                       Version 2, June 1991\n\n"
                          " Copyright (C) 1989, 1991 Free Software Foundation, Inc.,\n"
                          "library.  If this is what you want to do, use the GNU Lesser General\n"
                          "Public License instead of this License.\n")
            << "GNU GPL v2.0";
        QTest::newRow("GPL 3.0, which names the LGPL and the AGPL")
            << QByteArray("                    GNU GENERAL PUBLIC LICENSE\n"
                          "                       Version 3, 29 June 2007\n\n"
                          "  13. Use with the GNU Affero General Public License.\n"
                          "into a single combined work, and to convey the resulting work.\n"
                          "Public License instead of this License.  But first, please read\n"
                          "the GNU Lesser General Public License instead of this License.\n")
            << "GNU GPL v3.0";
        // In this notice the version does not follow the name directly. Several words and a line
        // feed lie between them, so the search for the number has to reach further than the next
        // word.
        QTest::newRow("GPL 3.0 notice")
            << QByteArray("Kart Racer\nCopyright (C) 2021 Someone\n\n"
                          "This program is free software: you can redistribute it and/or modify\n"
                          "it under the terms of the GNU General Public License as published by\n"
                          "the Free Software Foundation, either version 3 of the License, or\n"
                          "(at your option) any later version.\n")
            << "GNU GPL v3.0";
        // The text later speaks of version 2 of another licence. The number nearest after the
        // title is the one used, and its minor part must be kept to tell 2.1 from a plain 2.
        QTest::newRow("LGPL 2.1")
            << QByteArray("                  GNU LESSER GENERAL PUBLIC LICENSE\n"
                          "                       Version 2.1, February 1999\n\n"
                          "[This is the first released version of the Lesser GPL.  It also "
                          "counts\n as the successor of the GNU Library Public License, version "
                          "2, hence\n the version number 2.1.]\n")
            << "GNU LGPL v2.1";
        QTest::newRow("LGPL 3.0, which names the GPL")
            << QByteArray("                   GNU LESSER GENERAL PUBLIC LICENSE\n"
                          "                       Version 3, 29 June 2007\n\n"
                          "  This version of the GNU Lesser General Public License incorporates\n"
                          "the terms and conditions of version 3 of the GNU General Public\n"
                          "License, supplemented by the additional permissions listed below.\n")
            << "GNU LGPL v3.0";
        QTest::newRow("AGPL 3.0")
            << QByteArray("                    GNU AFFERO GENERAL PUBLIC LICENSE\n"
                          "                       Version 3, 19 November 2007\n\n"
                          "  The GNU Affero General Public License is a free, copyleft license\n")
            << "GNU AGPL v3.0";
        // Three GNU licences, each with its version, are listed as secondary ones. The Mozilla
        // title stands first and decides.
        QTest::newRow("MPL 2.0, which names the GNU licences")
            << QByteArray("Mozilla Public License Version 2.0\n"
                          "==================================\n\n1. Definitions\n--------------\n\n"
                          "1.12. \"Secondary License\"\n"
                          "    means either the GNU General Public License, Version 2.0, the GNU\n"
                          "    Lesser General Public License, Version 2.1, the GNU Affero General\n"
                          "    Public License, Version 3.0, or any later versions of those\n"
                          "    licenses.\n")
            << "Mozilla Public License 2.0";
        // The name is split by a line feed and the version is written v. 2.0 instead of Version
        // 2.0, and both forms have to be accepted.
        QTest::newRow("MPL 2.0 notice")
            << QByteArray("This Source Code Form is subject to the terms of the Mozilla Public\n"
                          "License, v. 2.0. If a copy of the MPL was not distributed with this\n"
                          "file, You can obtain one at https://mozilla.org/MPL/2.0/.\n")
            << "Mozilla Public License 2.0";
        QTest::newRow("BSD 2-clause") << QByteArray("BSD 2-Clause License\n\nCopyright (c) 2021, "
                                                    "Someone\n\n") +
                                             bsdConditions +
                                             "THIS SOFTWARE IS PROVIDED BY THE COPYRIGHT "
                                             "HOLDERS AND CONTRIBUTORS \"AS IS\"\n"
                                      << "BSD 2-Clause License";
        // No title says which BSD licence this is, so the third condition, about not using names
        // for endorsement, has to give the answer.
        QTest::newRow("BSD 3-clause opening with its copyright line")
            << QByteArray("Copyright (c) 2019, Someone\nAll rights reserved.\n\n") + bsdConditions +
                   "3. Neither the name of the copyright holder nor the names of its\n"
                   "   contributors may be used to endorse or promote products derived from\n"
                   "   this software without specific prior written permission.\n"
            << "BSD 3-Clause License";
        // Contains the same two conditions as the named variants, but the advertising clause makes
        // it a different licence. It must not pass for the 2-clause one, so the first line is
        // quoted instead.
        QTest::newRow("BSD 4-clause is not one we name")
            << QByteArray("Copyright (c) 1990 The Regents.\n\n") + bsdConditions +
                   "3. All advertising materials mentioning features or use of this software\n"
                   "   must display the following acknowledgement:\n"
            << "See LICENSE: Copyright (c) 1990 The Regents.";
        QTest::newRow("ISC")
            << QByteArray("ISC License\n\nCopyright (c) 2022 Someone\n\n"
                          "Permission to use, copy, modify, and/or distribute this software for "
                          "any\npurpose with or without fee is hereby granted, provided that the "
                          "above\ncopyright notice and this permission notice appear in all "
                          "copies.\n")
            << "ISC License";
        // The text never gives the licence's name, so it has to be recognised by its wording.
        QTest::newRow("zlib")
            << QByteArray("Copyright (c) 2020 Someone\n\nThis software is provided 'as-is', "
                          "without any express or implied\nwarranty.\n\n"
                          "2. Altered source versions must be plainly marked as such, and must "
                          "not be\n   misrepresented as being the original software.\n")
            << "zlib License";
        QTest::newRow("Unlicense")
            << QByteArray("This is free and unencumbered software released into the public "
                          "domain.\n\nAnyone is free to copy, modify, publish, use, compile, "
                          "sell, or\ndistribute this software\n")
            << "Unlicense (public domain)";
        QTest::newRow("CC0")
            << QByteArray("Creative Commons Legal Code\n\nCC0 1.0 Universal\n\n"
                          "    CREATIVE COMMONS CORPORATION IS NOT A LAW FIRM AND DOES NOT "
                          "PROVIDE\n")
            << "CC0 1.0 (public domain)";
        // The title says only Attribution 4.0 International, without the licence's short name; the
        // organisation is named further down.
        QTest::newRow("CC BY 4.0")
            << QByteArray("Attribution 4.0 International\n\n"
                          "=================================================================\n\n"
                          "Creative Commons Corporation (\"Creative Commons\") is not a law firm\n")
            << "CC BY 4.0";
        QTest::newRow("CC BY-SA 4.0")
            << QByteArray("Attribution-ShareAlike 4.0 International\n\n"
                          "=================================================================\n\n"
                          "Creative Commons Attribution-ShareAlike 4.0 International Public "
                          "License\n")
            << "CC BY-SA 4.0";
        // The title also contains ShareAlike 4.0 International, so a loose search would take it
        // for CC BY-SA. The NonCommercial part sits between and has to prevent that.
        QTest::newRow("CC BY-NC-SA is not one we name")
            << QByteArray("Attribution-NonCommercial-ShareAlike 4.0 International\n\n"
                          "Creative Commons Corporation (\"Creative Commons\") is not a law firm\n")
            << "See LICENSE: Attribution-NonCommercial-ShareAlike 4.0 International";
        QTest::newRow("assets notice")
            << QByteArray("The art is licensed under CC BY 4.0.\n") << "CC BY 4.0";
    }
    void realLicences() {
        QFETCH(QByteArray, text);
        QFETCH(QString, summary);
        Repository repository;
        place(repository, {{"root/LICENSE", text}});
        QCOMPARE(ProjectInspector::licenseSummary(repository.root()), summary);
    }

    // Covers the spellings of licence file names and, unlike the rows with a single file, how
    // several recognised files in one folder are combined into one summary.
    void licenceNames_data() {
        QTest::addColumn<Placement>("files");
        QTest::addColumn<QString>("summary");
        const QByteArray mit = "Permission is hereby granted, free of charge, to any person\n";
        const QByteArray apache = "Apache License\nVersion 2.0, January 2004\n";
        const QByteArray gpl3 = "GNU GENERAL PUBLIC LICENSE\nVersion 3, 29 June 2007\n";
        const QByteArray lgpl3 = "GNU LESSER GENERAL PUBLIC LICENSE\nVersion 3, 29 June 2007\n";
        QTest::newRow("LICENCE") << Placement{{"root/LICENCE", mit}} << "MIT License";
        QTest::newRow("License.txt") << Placement{{"root/License.txt", mit}} << "MIT License";
        QTest::newRow("copying.md") << Placement{{"root/copying.md", gpl3}} << "GNU GPL v3.0";
        QTest::newRow("COPYING.LESSER alone")
            << Placement{{"root/COPYING.LESSER", lgpl3}} << "GNU LGPL v3.0";
        // Version 3 of the LGPL is written as additions to the GPL, so such projects carry both
        // texts. Only the LGPL is named, because listing both would read like a choice between two
        // licences.
        QTest::newRow("an LGPL project ships the GPL beside it")
            << Placement{{"root/COPYING", gpl3}, {"root/COPYING.LESSER", lgpl3}} << "GNU LGPL v3.0";
        // Different licences are joined with a slash. The MIT file is placed first but named
        // second, so the order does not come from the placement.
        QTest::newRow("dual licence")
            << Placement{{"root/LICENSE-MIT", mit}, {"root/LICENSE-APACHE", apache}}
            << "Apache License 2.0 / MIT License";
        // Here MIT comes before CC BY, which is not alphabetical by licence. Together with the row
        // above, this shows that the order follows the files and not the names of the licences.
        QTest::newRow("code and assets")
            << Placement{{"root/LICENSE", mit},
                         {"root/LICENSE.assets", "Attribution 4.0 International\n"}}
            << "MIT License / CC BY 4.0";
        // Repeats are removed by licence, not by file, so two copies do not give MIT License
        // twice.
        QTest::newRow("the same licence twice is named once")
            << Placement{{"root/LICENSE", mit}, {"root/LICENSE.md", mit}} << "MIT License";
        // LICENSE comes first among the names, but its text is not recognised. A file is quoted
        // with See only when no file in the folder is recognised.
        QTest::newRow("a recognised file wins over an unrecognised one")
            << Placement{{"root/LICENSE", "Custom terms\n"}, {"root/LICENSE-MIT", mit}}
            << "MIT License";
        // A longer name counts only when a separator such as a hyphen or a full stop follows the
        // known word. An added letter or a prefix makes it a different name.
        QTest::newRow("other names are no licence")
            << Placement{{"root/LICENSES", mit}, {"root/MY_LICENSE", mit}, {"root/copyright", mit}}
            << "No licence file found in the repository";
    }
    void licenceNames() {
        QFETCH(Placement, files);
        QFETCH(QString, summary);
        Repository repository;
        place(repository, files);
        QCOMPARE(ProjectInspector::licenseSummary(repository.root()), summary);
    }

    // With a slash at the end, cutting a path at its last separator gives the project folder
    // itself instead of the folder above it. Both lookups would then search the same empty folder
    // twice and find nothing, so the separator has to be dealt with before the parent is worked
    // out.
    void rootWithTrailingSeparatorStillFallsBackToItsParent() {
        Repository repository;
        place(repository, {{"top/README.md", "Top text."}, {"top/LICENSE", "Top licence"}});
        const QString root = repository.root() + QLatin1Char('/');
        QCOMPARE(ProjectInspector::readReadme(root), QStringLiteral("Top text."));
        QCOMPARE(ProjectInspector::licenseSummary(root),
                 QStringLiteral("See LICENSE: Top licence"));
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the output of moc
// has to be included here, after the complete class. Without it the meta-object that Qt Test uses
// to find the slots would be undefined.
ZINDLE_TEST_MAIN(ReadmeLicenceTest)
#include "tst_readmelicence.moc"
