/*
 * Checks how a project's README and licence are found and summed up, through firstSentence,
 * readReadme and licenseSummary of ProjectInspector. The table tests come in pairs: the function
 * ending in _data fills the rows, and Qt Test runs the slot of the same name once per row. The
 * folder tests build a fresh Repository, let place() turn a list of Placed entries into files,
 * folders, pipes or links, and then query root(). The folder above root() belongs to the test as
 * well, because the search falls back to it.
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

// A failed QVERIFY2 returns from this helper alone. The calling slot goes on, but the test is
// already marked as failed.
void writeFile(const QString& folder, const QString& relativePath, const QByteArray& bytes = {}) {
    QVERIFY2(zindle::test::writeFile(QDir(folder).filePath(relativePath), bytes),
             qPrintable(relativePath));
}

// A repository folder with the project one level down, in "game".
struct Repository {
    // Deletes the folder and all it holds when the Repository goes out of scope, so rows leave
    // nothing behind for one another.
    QTemporaryDir top;
    QString root() const { return top.filePath(QStringLiteral("game")); }
    // The root exists even when no file is placed in it, so a row without files tests an empty
    // folder, not a missing one.
    Repository() { QDir().mkpath(root()); }
};

// Describes a file to place: "root/NAME" or "top/NAME", with its content.
struct Placed {
    QString where;
    // Some values are orders instead of content: "<folder>", "<fifo>" and "<huge>" must match
    // exactly, while "<link>" is followed by the link's target.
    QByteArray content;
};
using Placement = QList<Placed>;

// Entries are placed in list order. A failing check leaves the function at once, so the entries
// after it are not placed.
void place(const Repository& repository, const Placement& files) {
    for (const Placed& file : files) {
        // A prefix other than "root/" selects the parent folder, whatever it says.
        const QString folder = file.where.startsWith(QLatin1String("root/"))
                                   ? repository.root()
                                   : repository.top.path();
        // Takes all that follows the first slash: "root/docs/a.md" gives "docs/a.md".
        const QString name = file.where.section(QLatin1Char('/'), 1);
        // The link branch below stores its target as written, so a relative one is resolved from
        // the link's own folder: "../secret" in "game" means "secret" in the parent.
        if (file.content == "<folder>")
            QVERIFY(QDir().mkpath(QDir(folder).filePath(name)));
        else if (file.content == "<fifo>")
            QCOMPARE(::mkfifo(QFile::encodeName(QDir(folder).filePath(name)).constData(), 0600), 0);
        else if (file.content.startsWith("<link>"))
            QVERIFY(
                QFile::link(QString::fromUtf8(file.content.mid(6)), QDir(folder).filePath(name)));
        else if (file.content == "<huge>") {
            // The real text stays at the start of the file, so a reader that took just the first
            // part would return it and fail the row.
            writeFile(folder, name, "An enormous README.\n");
            QFile huge(QDir(folder).filePath(name));
            // One byte above the limit. The added bytes are zeros, which are valid UTF-8, so the
            // row turns on the size and not on the encoding.
            QVERIFY(huge.resize(zindle::ProjectText::maxFileSize + 1));
        } else
            writeFile(folder, name, file.content);
    }
}

} // namespace

// Lets QTest keep a Placement in a table column, and must come before the first addColumn or
// QFETCH that uses it.
Q_DECLARE_METATYPE(Placement)

class ReadmeLicenceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rows pin down these steps: skip lines that are blank or begin with "#", "!" or "-" after
    // trimming, take the first line left, replace links by their text, cut after the first full
    // stop followed by a space, and limit the length to 300.
    void firstSentence_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("headings, badge and rule are skipped")
            << "# Grix Ridar\n\n![build](https://ci/badge.svg)\n---\n\nA fast racing game.\nMore.\n"
            << "A fast racing game.";
        QTest::newRow("two sentences") << "Race the hills. Beat the clock.\n"
                                       << "Race the hills.";
        QTest::newRow("one sentence ending the line") << "Race the hills.\nSecond line.\n"
                                                      << "Race the hills.";
        QTest::newRow("no full stop") << "Race the hills\n"
                                      << "Race the hills";
        // The first full stop followed by a space ends the sentence, whatever the word before it.
        // The one inside "e.g." has a letter after it and does not count.
        QTest::newRow("abbreviation cuts the line") << "A game, e.g. a racer. Fun.\n"
                                                    << "A game, e.g.";
        QTest::newRow("version number does not cut") << "Made with Godot 3.5.3 and love. Yes.\n"
                                                     << "Made with Godot 3.5.3 and love.";
        QTest::newRow("full stop before a tab does not cut") << "One.\tTwo\n"
                                                             << "One.\tTwo";
        QTest::newRow("link keeps its text")
            << "A game made with [Godot](https://godotengine.org).\n"
            << "A game made with Godot.";
        QTest::newRow("two links") << "By [Ann](a) and [Bo](b) for [fun]().\n"
                                   << "By Ann and Bo for fun.";
        // Backslash and dollar references in the link text must not be expanded, as they would be
        // if the text served as a regular expression's replacement pattern.
        QTest::newRow("link text is inserted as written") << "Use [\\1 and $1 $0](x) here\n"
                                                          << "Use \\1 and $1 $0 here";
        // The first match is "[[a](b)" with the text "[a". What remains then reads "[a](c)", which
        // looks like a link but is left alone.
        QTest::newRow("inserted text is not searched again") << "[[a](b)](c)\n"
                                                             << "[a](c)";
        // Links are replaced before the cut: the line becomes "See. Here now" and ends after
        // "See."
        QTest::newRow("link text with a sentence end") << "[See. Here](x) now\n"
                                                       << "See.";
        // Lines are skipped before links are replaced. This one starts with "[" and is kept,
        // although its result starts with "!". The match ends at the first closing bracket, so the
        // inner target is the one that disappears.
        QTest::newRow("badge inside a link")
            << "[![Build](https://ci/badge.svg)](https://ci/job) A racer.\n"
            << "![Build](https://ci/job) A racer.";
        QTest::newRow("bracket without a target stays") << "[x] done. Next\n"
                                                        << "[x] done.";
        // An asterisk does not mark a line to skip, unlike a hyphen.
        QTest::newRow("asterisk line") << "*Bold* claim. More\n"
                                       << "*Bold* claim.";
        QTest::newRow("quote line") << "> Quoted\n"
                                    << "> Quoted";
        QTest::newRow("HTML line") << "<p align=\"center\">Hi</p>\n"
                                   << "<p align=\"center\">Hi</p>";
        QTest::newRow("indented heading is skipped") << "   # Title\n\tBody text.\n"
                                                     << "Body text.";
        // The no-break space and the em space count as white space too, so the second line is
        // blank.
        QTest::newRow("white-space lines are skipped") << " \t \n\u00a0\u2003\nText\n"
                                                       << "Text";
        QTest::newRow("horizontal spaces are trimmed") << "\u00a0\t Text \u3000\n"
                                                       << "Text";
        QTest::newRow("list items are skipped") << "- item\n-- rule\nText\n"
                                                << "Text";
        QTest::newRow("only headings") << "# One\n## Two\n###\n"
                                       << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("only blank lines") << "\n\n\n"
                                          << "";
        QTest::newRow("CRLF") << "# Title\r\n\r\nA racer. More.\r\nNext\r\n"
                              << "A racer.";
        QTest::newRow("CRLF line with no full stop") << "\r\nA racer\r\n"
                                                     << "A racer";
        QTest::newRow("last line without line feed") << "# T\nA racer"
                                                     << "A racer";
        // Exactly at the limit: 300 characters come back without an ellipsis.
        const QString longest(300, QLatin1Char('a'));
        QTest::newRow("300 characters are kept whole") << longest << longest;
        // The sentence would have 302 characters, 300 times "a" and then "b.". The result has 301,
        // as the ellipsis is added after the 300 that are kept.
        QTest::newRow("longer is cut at 300 with an ellipsis")
            << QString(longest + QStringLiteral("b. Next.")) << QString(longest + QChar(0x2026));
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

    // The rows fix the order of search: all names in the root come before those in the parent, and
    // README.md comes before README. A candidate that cannot be used is passed over and does not
    // end the search.
    void readmeCandidates_data() {
        QTest::addColumn<Placement>("files");
        QTest::addColumn<QString>("readme");
        QTest::newRow("none") << Placement{} << "";
        QTest::newRow("README.md over README")
            << Placement{{"root/README", "plain"}, {"root/README.md", "markdown"}} << "markdown";
        QTest::newRow("readme.md over README.txt")
            << Placement{{"root/README.txt", "txt"}, {"root/readme.md", "lower"}} << "lower";
        QTest::newRow("README.txt last") << Placement{{"root/README.txt", "txt"}} << "txt";
        QTest::newRow("parent folder fallback") << Placement{{"top/README.md", "top"}} << "top";
        QTest::newRow("any name in the root beats the parent")
            << Placement{{"top/README.md", "top"}, {"root/README.txt", "root"}} << "root";
        // The byte E9 opens a sequence of three bytes in UTF-8, and here nothing follows it, so
        // the content is invalid.
        QTest::newRow("not UTF-8 is passed over")
            << Placement{{"root/README.md", "caf\xe9"}, {"root/README", "next"}} << "next";
        QTest::newRow("a folder is passed over")
            << Placement{{"root/README.md", "<folder>"}, {"top/README.md", "top"}} << "top";
        // Opening a pipe to read normally blocks until a writer appears, and none ever does here.
        // A reader that opened it that way would hang the test.
        QTest::newRow("a pipe is passed over without waiting")
            << Placement{{"root/README.md", "<fifo>"}, {"root/README", "plain"}} << "plain";
        QTest::newRow("an oversized file is passed over")
            << Placement{{"root/README.md", "<huge>"}, {"root/README", "plain"}} << "plain";
        QTest::newRow("a link inside the folder is followed")
            << Placement{{"root/docs.md", "linked"}, {"root/README.md", "<link>docs.md"}}
            << "linked";
        // The target lies in the parent folder, which is itself searched for a README. A link from
        // the root into it still counts as leading outside.
        QTest::newRow("a link out of the folder is passed over")
            << Placement{{"top/secret", "secret"},
                         {"root/README.md", "<link>../secret"},
                         {"root/README", "plain"}}
            << "plain";
        QTest::newRow("a link to a system file is passed over")
            << Placement{{"root/README.md", "<link>/etc/hostname"}} << "";
        QTest::newRow("a broken link is passed over")
            << Placement{{"root/README.md", "<link>missing"}, {"top/README", "top"}} << "top";
        // The mark is the three bytes EF BB BF. A hex escape in C++ takes in all hex digits after
        // it, so the text that follows must begin with another character, such as "T".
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
        // The superuser can read a file without any permissions, so the README.md below would be
        // returned and the comparison would fail.
        if (geteuid() == 0)
            QSKIP("file permissions do not bind the superuser");
        Repository repository;
        place(repository, {{"root/README.md", "locked"}, {"root/README", "open"}});
        // Permissions are removed after the file is written. The temporary folder can still delete
        // it, since that depends on the permissions of the folder.
        QVERIFY(QFile::setPermissions(QDir(repository.root()).filePath(QStringLiteral("README.md")),
                                      QFileDevice::Permissions()));
        QCOMPARE(ProjectInspector::readReadme(repository.root()), QStringLiteral("open"));
    }

    // Known phrases are matched without regard to case, in a fixed order: public domain, MIT,
    // Apache, GPL. A text with none of them is summed up by its file name and its first line that
    // is not empty.
    void licenceText_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("summary");
        QTest::newRow("MIT") << QByteArray("MIT License\n\nCopyright (c) 2024 Someone\n\n"
                                           "Permission is hereby granted, free of charge, to any "
                                           "person obtaining a copy\n")
                             << "MIT License";
        QTest::newRow("MIT in upper case")
            << QByteArray("PERMISSION IS HEREBY GRANTED, FREE OF CHARGE, TO ANY PERSON\n")
            << "MIT License";
        // Both phrases occur and the MIT one stands first in the text, so the order of the checks
        // decides and not the position.
        QTest::newRow("public domain before MIT")
            << QByteArray("Permission is hereby granted, free of charge.\nThis is free and "
                          "unencumbered software released into the public domain.\n")
            << "Unlicense (public domain)";
        // The phrase alone decides; the version on the next line has no influence on the summary.
        QTest::newRow("Apache, any version")
            << QByteArray("                     APACHE LICENSE\n  Version 1.1, 2000\n")
            << "Apache License 2.0";
        QTest::newRow("MIT before Apache")
            << QByteArray("Apache License mention.\npermission is hereby granted, free of charge\n")
            << "MIT License";
        QTest::newRow("GPL") << QByteArray("    GNU GENERAL PUBLIC LICENSE\n Version 3\n")
                             << "GNU GPL";
        // The text mentions the general licence by its full name, and that is enough for a match.
        // The next row lacks that name, because "Lesser" stands inside the phrase.
        QTest::newRow("LGPL naming the general licence")
            << QByteArray("GNU LESSER GENERAL PUBLIC LICENSE\nsupplements the GNU General Public "
                          "License, version 3\n")
            << "GNU GPL";
        QTest::newRow("LGPL not naming it") << QByteArray("GNU Lesser General Public License\n")
                                            << "See LICENSE: GNU Lesser General Public License";
        // Phrases are compared character by character, so a line break or a second space where one
        // space is expected prevents the match.
        QTest::newRow("phrase broken across lines")
            << QByteArray("permission is hereby granted,\nfree of charge\n")
            << "See LICENSE: permission is hereby granted,";
        QTest::newRow("phrase with a double space")
            << QByteArray("Apache  License\n") << "See LICENSE: Apache  License";
        // Empty lines at the start are dropped, but the quoted line keeps its spaces and tab,
        // unlike the result of firstSentence.
        QTest::newRow("unrecognised text, first line untrimmed")
            << QByteArray("\n\n   Grix Licence v1  \t\nYou may race.\n")
            << "See LICENSE:    Grix Licence v1  \t";
        // A line of three spaces is not empty, so it is quoted: four spaces follow the colon, one
        // from the summary's own form and three from the line.
        QTest::newRow("white-space line is a line")
            << QByteArray("\n   \nGrix Licence\n") << "See LICENSE:    ";
        QTest::newRow("CRLF") << QByteArray("\r\nGrix Licence v1\r\nRace.\r\n")
                              << "See LICENSE: Grix Licence v1";
        // "Apache" without "License" after it is no match, so the check goes on to the GPL phrase.
        QTest::newRow("CRLF phrase")
            << QByteArray("Apache\r\nGNU General Public License\r\n") << "GNU GPL";
        QTest::newRow("only line breaks") << QByteArray("\r\n\n\r\n") << "See LICENSE: LICENSE";
        // The limit applies to the quoted line and not to the whole summary, which has 13 + 300 +
        // 1 = 314 characters.
        QTest::newRow("a huge first line is cut at 300 characters")
            << QByteArray(1'000'000, 'L') + "\n"
            << QStringLiteral("See LICENSE: ") + QString(300, QLatin1Char('L')) + QChar(0x2026);
    }
    void licenceText() {
        QFETCH(QByteArray, text);
        QFETCH(QString, summary);
        Repository repository;
        // The file is called LICENSE in all rows, which is why the expected summaries name it.
        place(repository, {{"root/LICENSE", text}});
        QCOMPARE(ProjectInspector::licenseSummary(repository.root()), summary);
    }

    void licenceCandidates_data() {
        QTest::addColumn<Placement>("files");
        QTest::addColumn<QString>("summary");
        const QByteArray mit = "Permission is hereby granted, free of charge, to any person\n";
        QTest::newRow("none") << Placement{} << "No licence file found in the repository";
        // An empty file still counts as found. With no line to quote, its own name takes that
        // place.
        QTest::newRow("empty COPYING") << Placement{{"root/COPYING", ""}} << "See COPYING: COPYING";
        // The files are listed out of order on purpose of the check: the result must follow from
        // their names, not from when they were created.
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
        QTest::newRow("root before parent")
            << Placement{{"top/LICENSE", mit}, {"root/UNLICENSE", "Un"}} << "See UNLICENSE: Un";
        QTest::newRow("not UTF-8 skipped")
            << Placement{{"root/LICENSE", "Copyright \xa9 2024\n"}, {"root/COPYING", "Next"}}
            << "See COPYING: Next";
        QTest::newRow("not UTF-8 everywhere")
            << Placement{{"root/LICENSE", "\xff\xfe"}, {"top/LICENSE.md", "caf\xe9"}}
            << "No licence file found in the repository";
        // Empty content ends the search, whereas unreadable or invalid content lets it go on to
        // COPYING.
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

    // Cutting such a path at its last slash would give "game" again instead of its parent. The
    // root holds no files here, so both results must come from the folder above.
    void rootWithTrailingSeparatorStillFallsBackToItsParent() {
        Repository repository;
        place(repository, {{"top/README.md", "Top text."}, {"top/LICENSE", "Top licence"}});
        const QString root = repository.root() + QLatin1Char('/');
        QCOMPARE(ProjectInspector::readReadme(root), QStringLiteral("Top text."));
        QCOMPARE(ProjectInspector::licenseSummary(root),
                 QStringLiteral("See LICENSE: Top licence"));
    }
};

// The moc include after this line is needed because a class with Q_OBJECT is defined in a source
// file, and the generated code must see that definition first.
ZINDLE_TEST_MAIN(ReadmeLicenceTest)
#include "tst_readmelicence.moc"
