#include "base/Cancellation.h"
#include "base/PlatformError.h"
#include "download/RepoDownloader.h"
#include "download/ZipDirectory.h"
#include "platform/ByteCountFormatter.h"
#include "process/LogStore.h"
#include "process/ProcessFailure.h"

#include "AwaitTask.h"
#include "SmallFilesystem.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "ZipWriter.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <climits>
#include <optional>
#include <sys/stat.h>

using namespace zindle;
using test::ZipEntry;

Q_DECLARE_METATYPE(QList<zindle::test::ZipEntry>)

using zindle::test::randomBytes;
using zindle::test::readFile;
using zindle::test::writeFile;

namespace {

// Every path below `root`, relative, symbolic links not followed.
QStringList tree(const QString& root) {
    QStringList paths;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.append(QDir(root).relativeFilePath(it.next()));
    paths.sort();
    return paths;
}

quint32 crc32(const QByteArray& bytes) {
    quint32 crc = 0xffffffff;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

// Little-endian fields in the order given, each as wide as its byte count says.
QByteArray fields(std::initializer_list<std::pair<quint64, int>> values) {
    QByteArray out;
    for (const auto& [value, width] : values)
        for (int i = 0; i < width; ++i)
            out.append(char((value >> (8 * i)) & 0xff));
    return out;
}

// A stored one-entry zip written the way a writer does for an entry past 4 GiB: every size and
// offset in the Zip64 records, the classic fields saying only that they are there.
QByteArray zip64Archive(const QByteArray& name, const QByteArray& contents) {
    const quint64 size = quint64(contents.size());
    const quint64 max32 = 0xffffffff;
    QByteArray zip = fields({{0x04034b50, 4},
                             {45, 2},
                             {0, 2},
                             {0, 2},
                             {0, 2},
                             {0x21, 2},
                             {crc32(contents), 4},
                             {max32, 4},
                             {max32, 4},
                             {quint64(name.size()), 2},
                             {20, 2}}) +
                     name + fields({{1, 2}, {16, 2}, {size, 8}, {size, 8}}) + contents;
    const quint64 directoryAt = quint64(zip.size());
    zip += fields({{0x02014b50, 4},
                   {45 | (3 << 8), 2},
                   {45, 2},
                   {0, 2},
                   {0, 2},
                   {0, 2},
                   {0x21, 2},
                   {crc32(contents), 4},
                   {max32, 4},
                   {max32, 4},
                   {quint64(name.size()), 2},
                   {28, 2},
                   {0, 2},
                   {0, 2},
                   {0, 2},
                   {0100644ULL << 16, 4},
                   {max32, 4}}) +
           name + fields({{1, 2}, {24, 2}, {size, 8}, {size, 8}, {0, 8}});
    const quint64 directorySize = quint64(zip.size()) - directoryAt;
    const quint64 recordAt = quint64(zip.size());
    zip += fields({{0x06064b50, 4},
                   {44, 8},
                   {45, 2},
                   {45, 2},
                   {0, 4},
                   {0, 4},
                   {1, 8},
                   {1, 8},
                   {directorySize, 8},
                   {directoryAt, 8}});
    zip += fields({{0x07064b50, 4}, {0, 4}, {recordAt, 8}, {1, 4}});
    zip += fields({{0x06054b50, 4},
                   {0, 2},
                   {0, 2},
                   {0xffff, 2},
                   {0xffff, 2},
                   {max32, 4},
                   {max32, 4},
                   {0, 2}});
    return zip;
}

// The unpack failure's sentence: its start, then the reason that the log's last line gives after
// the name of what it is about (the reason's first letter lowered).
bool namesTheLoggedReason(const QString& failure, const QStringList& log) {
    const QString start = QStringLiteral("Unpacking the download failed: ");
    if (!failure.startsWith(start) || !failure.endsWith(QLatin1Char('.')) || log.isEmpty())
        return false;
    QString reason = failure.mid(start.size());
    reason.chop(1);
    return reason.size() > 3 && log.last().endsWith(reason, Qt::CaseInsensitive) &&
           log.last().contains(QStringLiteral(": ") + reason, Qt::CaseInsensitive);
}

} // namespace

class UnzipTest : public QObject {
    Q_OBJECT

private:
    // A private folder holding the archive, the destination and a bystander folder beside it
    // that no archive may reach.
    struct Fixture {
        QTemporaryDir root;
        QString zip = root.filePath(QStringLiteral("download.zip"));
        QString destination = root.filePath(QStringLiteral("dest"));
        QString outside = root.filePath(QStringLiteral("outside"));
        QString bystander = root.filePath(QStringLiteral("outside/keep.txt"));
        LogStore log;

        Fixture() {
            QDir().mkpath(outside);
            writeFile(bystander, "untouched");
        }

        // Runs unzip to the end; the log's queued lines are delivered before returning.
        void unzip() {
            struct Settle {
                ~Settle() { QCoreApplication::processEvents(); }
            } settle;
            test::awaitTask(RepoDownloader::unzip(zip, destination, log));
        }

        // Runs unzip, which is to fail: the failure's message, or a word that there was none.
        QString failure() {
            try {
                unzip();
            } catch (const ProcessFailure& failure) {
                return failure.message();
            }
            return QStringLiteral("unzip succeeded");
        }

        // Whether the log's last line is a complaint about `subject`.
        bool lastLineIsAbout(const QString& subject) const {
            return !log.lines().isEmpty() &&
                   log.lines().last().startsWith(subject + QStringLiteral(": "));
        }

        QByteArray logLines() const { return log.lines().join(QLatin1Char('|')).toLocal8Bit(); }

        // Everything outside the destination is as the fixture made it.
        QStringList outsideTree() const {
            QStringList paths = tree(root.path());
            paths.removeIf([](const QString& p) { return p.startsWith(QLatin1String("dest/")); });
            return paths;
        }
    };

    static QStringList untouchedOutside() {
        return {QStringLiteral("dest"), QStringLiteral("download.zip"), QStringLiteral("outside"),
                QStringLiteral("outside/keep.txt")};
    }

private Q_SLOTS:
    // The unpacker asks the cancellation before every entry: a cancelled one writes nothing.
    void aCancelledUnpackingStopsBeforeTheNextEntry() {
        Fixture f;
        QVERIFY(test::ZipWriter::write(f.zip, {ZipEntry::file(QStringLiteral("a.txt"), "a"),
                                               ZipEntry::file(QStringLiteral("b.txt"), "b")}));
        const auto cancellation = std::make_shared<Cancellation>();
        cancellation->cancel();
        try {
            test::awaitTask(RepoDownloader::unzip(f.zip, f.destination, f.log, cancellation));
            QFAIL("the unpacking was not cancelled");
        } catch (const PlatformError& error) {
            QVERIFY(error.isCancellation());
        }
        QCoreApplication::processEvents();
        QVERIFY(tree(f.destination).isEmpty());
        QVERIFY(f.log.lines().isEmpty());
    }

    void unpacksEveryEntryWithFoldersAndPermissions() {
        Fixture f;
        const QByteArray big = randomBytes(3 * 1024 * 1024 + 5);
        QVERIFY(test::ZipWriter::write(
            f.zip, {
                       ZipEntry::directory(QStringLiteral("Godot/")),
                       ZipEntry::executable(QStringLiteral("Godot/bin/godot"), "#!/bin/sh\n"),
                       // No folder entries for these: the folders come from the paths.
                       ZipEntry::file(QStringLiteral("Godot/data/deep/er/big.pck"), big),
                       ZipEntry::file(QStringLiteral("Godot/readme.txt"), "read me", 0600),
                       ZipEntry::file(QStringLiteral("Godot/empty"), {}),
                       ZipEntry::directory(QStringLiteral("Godot/empty-folder/")),
                       ZipEntry::symlink(QStringLiteral("Godot/latest"), QStringLiteral("bin")),
                   }));
        f.unzip();

        const QString top = f.destination + QStringLiteral("/Godot");
        QCOMPARE(
            tree(f.destination),
            (QStringList{"Godot", "Godot/bin", "Godot/bin/godot", "Godot/data", "Godot/data/deep",
                         "Godot/data/deep/er", "Godot/data/deep/er/big.pck", "Godot/empty",
                         "Godot/empty-folder", "Godot/latest", "Godot/readme.txt"}));
        QVERIFY(readFile(top + QStringLiteral("/data/deep/er/big.pck")) == big);
        QCOMPARE(readFile(top + QStringLiteral("/bin/godot")), QByteArray("#!/bin/sh\n"));
        QCOMPARE(QFileInfo(top + QStringLiteral("/empty")).size(), 0);
        QVERIFY(QFileInfo(top + QStringLiteral("/empty-folder")).isDir());

        const QFileInfo program(top + QStringLiteral("/bin/godot"));
        QVERIFY(program.isExecutable());
        QVERIFY(program.permissions().testFlag(QFileDevice::ExeOwner));
        const QFileInfo readme(top + QStringLiteral("/readme.txt"));
        QVERIFY(!readme.isExecutable());
        QVERIFY(!readme.permissions().testFlag(QFileDevice::ReadOther));

        const QFileInfo link(top + QStringLiteral("/latest"));
        QVERIFY(link.isSymLink());
        QCOMPARE(link.symLinkTarget(), QFileInfo(top + QStringLiteral("/bin")).filePath());
        QCOMPARE(f.outsideTree(), untouchedOutside());
        QVERIFY(f.log.lines().isEmpty());
    }

    // The archive and the destination given relative to the working directory are found, and
    // the working directory is the same afterwards.
    void relativePathsAndTheWorkingDirectory() {
        Fixture f;
        QVERIFY(test::ZipWriter::write(f.zip, {ZipEntry::file(QStringLiteral("a/x"), "x")}));
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(f.root.path()));
        try {
            test::awaitTask(RepoDownloader::unzip(QStringLiteral("download.zip"),
                                                  QStringLiteral("dest"), f.log));
        } catch (...) {
            QDir::setCurrent(before);
            throw;
        }
        const QString after = QDir::currentPath();
        QDir::setCurrent(before);
        QCOMPARE(after, QFileInfo(f.root.path()).canonicalFilePath());
        QCOMPARE(readFile(f.destination + QStringLiteral("/a/x")), QByteArray("x"));
    }

    void replacesWhatTheDestinationHeld() {
        Fixture f;
        QVERIFY(QDir().mkpath(f.destination + QStringLiteral("/old/folder")));
        QVERIFY(writeFile(f.destination + QStringLiteral("/old/folder/file"), "old"));
        QVERIFY(writeFile(f.destination + QStringLiteral("/new.txt"), "old contents"));
        QVERIFY(test::ZipWriter::write(
            f.zip, {ZipEntry::file(QStringLiteral("new.txt"), "new contents")}));
        f.unzip();
        QCOMPARE(tree(f.destination), QStringList{QStringLiteral("new.txt")});
        QCOMPARE(readFile(f.destination + QStringLiteral("/new.txt")), QByteArray("new contents"));
    }

    void createsAMissingDestinationWithItsParents() {
        Fixture f;
        f.destination = f.root.filePath(QStringLiteral("a/b/c"));
        QVERIFY(test::ZipWriter::write(f.zip, {ZipEntry::file(QStringLiteral("x"), "x")}));
        f.unzip();
        QCOMPARE(readFile(f.destination + QStringLiteral("/x")), QByteArray("x"));
    }

    void storedEntriesUnpackToo() {
        Fixture f;
        const QByteArray contents = randomBytes(2 * 1024 * 1024);
        QVERIFY(test::ZipWriter::write(f.zip, {ZipEntry::file(QStringLiteral("a.bin"), contents)},
                                       test::ZipWriter::Compression::Store));
        f.unzip();
        QVERIFY(readFile(f.destination + QStringLiteral("/a.bin")) == contents);
    }

    // Entries many times the size of one read, and the entries around them, arrive whole and
    // in their places.
    void largeEntriesArriveWholeInTheirPlaces() {
        Fixture f;
        const QByteArray huge = randomBytes(21 * 1024 * 1024 + 3);
        const QByteArray stored = randomBytes(9 * 1024 * 1024 + 1);
        QVERIFY(test::ZipWriter::write(f.zip, {ZipEntry::file(QStringLiteral("before.txt"), "b"),
                                               ZipEntry::file(QStringLiteral("huge.bin"), huge),
                                               ZipEntry::file(QStringLiteral("middle.txt"), "m"),
                                               ZipEntry::file(QStringLiteral("stored.bin"), stored),
                                               ZipEntry::file(QStringLiteral("after.txt"), "a")}));
        f.unzip();
        QCOMPARE(tree(f.destination),
                 (QStringList{"after.txt", "before.txt", "huge.bin", "middle.txt", "stored.bin"}));
        QVERIFY(readFile(f.destination + QStringLiteral("/huge.bin")) == huge);
        QVERIFY(readFile(f.destination + QStringLiteral("/stored.bin")) == stored);
        QCOMPARE(readFile(f.destination + QStringLiteral("/before.txt")), QByteArray("b"));
        QCOMPARE(readFile(f.destination + QStringLiteral("/middle.txt")), QByteArray("m"));
        QCOMPARE(readFile(f.destination + QStringLiteral("/after.txt")), QByteArray("a"));
        QVERIFY(f.log.lines().isEmpty());
    }

    // An entry that cannot be written ends the unpacking there: nothing after it is written,
    // and its complaint is the log's last line.
    void anEntryThatCannotBeWrittenEndsTheUnpacking() {
        Fixture f;
        // No file system takes a name of 300 bytes.
        const QString tooLong = QStringLiteral("folder/") + QString(300, QLatin1Char('n'));
        QVERIFY(test::ZipWriter::write(
            f.zip, {ZipEntry::file(QStringLiteral("before.txt"), "written"),
                    ZipEntry::file(tooLong, "cannot be written"),
                    ZipEntry::file(QStringLiteral("after.bin"), randomBytes(12 * 1024 * 1024))}));
        QVERIFY2(namesTheLoggedReason(f.failure(), f.log.lines()), qPrintable(f.failure()));
        QVERIFY2(f.lastLineIsAbout(tooLong), f.logLines().constData());
        QCOMPARE(readFile(f.destination + QStringLiteral("/before.txt")), QByteArray("written"));
        QVERIFY(!QFileInfo::exists(f.destination + QStringLiteral("/after.bin")));
        QCOMPARE(f.outsideTree(), untouchedOutside());
    }

    // Damage in a later entry leaves the earlier ones written in full.
    void damageAfterGoodEntriesKeepsThemWhole() {
        Fixture f;
        const QByteArray first = randomBytes(12 * 1024 * 1024);
        QVERIFY(test::ZipWriter::write(
            f.zip, {ZipEntry::file(QStringLiteral("first.bin"), first),
                    ZipEntry::file(QStringLiteral("second.bin"), randomBytes(300000))}));
        QByteArray zip = readFile(f.zip);
        // The second entry's data begins after the first's, near the end of the archive.
        const qsizetype damaged = zip.size() - 200000;
        for (qsizetype i = damaged; i < damaged + 100; ++i)
            zip[i] = char(~zip[i]);
        QVERIFY(writeFile(f.zip, zip));
        QVERIFY2(namesTheLoggedReason(f.failure(), f.log.lines()), qPrintable(f.failure()));
        QVERIFY(readFile(f.destination + QStringLiteral("/first.bin")) == first);
        QVERIFY2(f.lastLineIsAbout(QStringLiteral("second.bin")), f.logLines().constData());
    }

    void destinationThatCannotBeCreatedIsThePlatformsError() {
        Fixture f;
        QVERIFY(writeFile(f.root.filePath(QStringLiteral("file")), "in the way"));
        f.destination = f.root.filePath(QStringLiteral("file/dest"));
        QVERIFY(test::ZipWriter::write(f.zip, {ZipEntry::file(QStringLiteral("x"), "x")}));
        try {
            f.unzip();
            QFAIL("unzip succeeded");
        } catch (const PlatformError& error) {
            QVERIFY(!error.isCancellation());
            QVERIFY(!error.description().isEmpty());
        }
    }

    void damagedArchiveFails_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("exists");

        QByteArray zip;
        {
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("z.zip"));
            QVERIFY(test::ZipWriter::write(
                path, {ZipEntry::file(QStringLiteral("a.bin"), randomBytes(200000))}));
            zip = readFile(path);
        }
        QByteArray corrupted = zip;
        for (qsizetype i = 1000; i < 1100; ++i)
            corrupted[i] = char(~corrupted[i]);

        QTest::newRow("not a zip") << QByteArray("<html>404 Not Found</html>\n") << true;
        QTest::newRow("empty file") << QByteArray() << true;
        QTest::newRow("truncated") << zip.left(zip.size() / 2) << true;
        QTest::newRow("corrupted data") << corrupted << true;
        QTest::newRow("missing") << QByteArray() << false;
    }

    void damagedArchiveFails() {
        QFETCH(QByteArray, contents);
        QFETCH(bool, exists);
        Fixture f;
        if (exists)
            QVERIFY(writeFile(f.zip, contents));
        QVERIFY2(namesTheLoggedReason(f.failure(), f.log.lines()), qPrintable(f.failure()));
        if (contents.startsWith("<html>"))
            QCOMPARE(f.failure(),
                     QStringLiteral("Unpacking the download failed: unrecognized archive format."));
        // The reader's complaint, as one line per complaint.
        QVERIFY(!f.log.lines().isEmpty());
        for (const QString& line : f.log.lines()) {
            QVERIFY2(line.contains(QLatin1String(": ")), qPrintable(line));
            QVERIFY2(!line.contains(QLatin1Char('\n')), qPrintable(line));
        }
    }

    void hostileEntryIsRefused_data() {
        QTest::addColumn<QList<ZipEntry>>("entries");
        QTest::addColumn<QString>("refusedEntry");

        // The fixture's folder is the same for every row: the bystander's absolute path is known
        // only in the test function, so "@OUTSIDE@" stands for it here.
        QTest::newRow("absolute path")
            << QList<ZipEntry>{ZipEntry::file(QStringLiteral("ok.txt"), "fine"),
                               ZipEntry::file(QStringLiteral("@OUTSIDE@/evil.txt"), "evil")}
            << QStringLiteral("@OUTSIDE@/evil.txt");
        QTest::newRow("leading ..")
            << QList<ZipEntry>{ZipEntry::file(QStringLiteral("../outside/evil.txt"), "evil")}
            << QStringLiteral("../outside/evil.txt");
        QTest::newRow(".. inside") << QList<ZipEntry>{ZipEntry::file(
                                          QStringLiteral("a/b/../../../outside/evil.txt"), "evil")}
                                   << QStringLiteral("a/b/../../../outside/evil.txt");
        QTest::newRow("through a link to an absolute folder")
            << QList<ZipEntry>{ZipEntry::symlink(QStringLiteral("link"),
                                                 QStringLiteral("@OUTSIDE@")),
                               ZipEntry::file(QStringLiteral("link/evil.txt"), "evil")}
            << QStringLiteral("link/evil.txt");
        QTest::newRow("through a link upwards")
            << QList<ZipEntry>{ZipEntry::symlink(QStringLiteral("a/up"), QStringLiteral("../..")),
                               ZipEntry::file(QStringLiteral("a/up/outside/evil.txt"), "evil")}
            << QStringLiteral("a/up/outside/evil.txt");
        QTest::newRow("through a link to a folder inside")
            << QList<ZipEntry>{ZipEntry::directory(QStringLiteral("real/")),
                               ZipEntry::symlink(QStringLiteral("alias"), QStringLiteral("real")),
                               ZipEntry::file(QStringLiteral("alias/evil.txt"), "evil")}
            << QStringLiteral("alias/evil.txt");
    }

    void hostileEntryIsRefused() {
        QFETCH(QList<ZipEntry>, entries);
        QFETCH(QString, refusedEntry);
        Fixture f;
        const QString outside = QFileInfo(f.outside).canonicalFilePath();
        refusedEntry.replace(QStringLiteral("@OUTSIDE@"), outside);
        for (ZipEntry& entry : entries) {
            entry.path.replace(QStringLiteral("@OUTSIDE@"), outside);
            entry.linkTarget.replace(QStringLiteral("@OUTSIDE@"), outside);
        }
        QVERIFY(test::ZipWriter::write(f.zip, entries));
        QVERIFY2(namesTheLoggedReason(f.failure(), f.log.lines()), qPrintable(f.failure()));
        QVERIFY2(f.lastLineIsAbout(refusedEntry), f.logLines().constData());
        QCOMPARE(f.outsideTree(), untouchedOutside());
        QCOMPARE(readFile(f.bystander), QByteArray("untouched"));
        QVERIFY(!QFileInfo::exists(f.destination + QStringLiteral("/real/evil.txt")));
    }

    // Only files, folders and links come out; names the launcher could not later find, open and
    // delete are refused before anything of them is made.
    void entriesThatCouldNotBeHandledAreRefused_data() {
        QTest::addColumn<QList<ZipEntry>>("entries");
        QTest::addColumn<QString>("reason");
        const ZipEntry first = ZipEntry::file(QStringLiteral("first.txt"), "fine");
        ZipEntry notUtf8 = ZipEntry::file(QStringLiteral("odd"), "x");
        notUtf8.rawPath = "odd/\xff\xfe\xfd\xfc";
        QTest::newRow("a name that is not UTF-8")
            << QList<ZipEntry>{first, notUtf8} << "a name that is not valid UTF-8 is refused";
        QStringList parts;
        for (int i = 0; i < 17; ++i)
            parts << QString(250, QLatin1Char('a' + i));
        QTest::newRow("a path over the system's limit")
            << QList<ZipEntry>{first,
                               ZipEntry::file(QStringLiteral("odd/") + parts.join(u'/'), "x")}
            << "a path longer than 4096 bytes is refused";
        QTest::newRow("a name over the system's limit")
            << QList<ZipEntry>{first,
                               ZipEntry::file(QStringLiteral("odd/") + QString(256, u'n'), "x")}
            << "a name longer than 255 bytes is refused";
    }
    void entriesThatCouldNotBeHandledAreRefused() {
        QFETCH(QList<ZipEntry>, entries);
        QFETCH(QString, reason);
        Fixture f;
        QVERIFY(test::ZipWriter::write(f.zip, entries, test::ZipWriter::Compression::Store));
        QVERIFY2(namesTheLoggedReason(f.failure(), f.log.lines()), qPrintable(f.failure()));
        // A name libarchive cannot give as text is named by its place in the archive.
        const QString name =
            entries.last().rawPath.isEmpty() ? entries.last().path : QStringLiteral("entry 2");
        QCOMPARE(f.log.lines().last(), name + QStringLiteral(": ") + reason);
        // Nothing of the refused entry was made.
        QCOMPARE(tree(f.destination), QStringList{QStringLiteral("first.txt")});
    }

    // Names at the edge of those refused are unpacked whole: a part exactly as long as the
    // system allows, in the middle of a path and at its end; several scripts; and a name that
    // begins with a byte-order mark, which is valid UTF-8.
    void namesAtTheLimitsAreUnpacked() {
        Fixture f;
        const QString longest(NAME_MAX, u'n');
        const QStringList names{QStringLiteral("odd/") + longest + u'/' + longest,
                                QStringLiteral("odd/h\u00e9\u4e2d\U0001F600.txt"),
                                QStringLiteral("\uFEFFmarked.txt")};
        QList<ZipEntry> entries;
        for (const QString& name : names)
            entries.append(ZipEntry::file(name, name.toUtf8()));
        QVERIFY(test::ZipWriter::write(f.zip, entries));
        f.unzip();
        for (const QString& name : names)
            QCOMPARE(readFile(f.destination + u'/' + name), name.toUtf8());
        QVERIFY2(f.log.lines().isEmpty(), f.logLines().constData());
    }

    // An archive that gives an entry the type of a pipe, a device or a socket: whether the
    // library reads that type (some versions do not, and make a plain file), no such node is
    // ever made, and a refusal names the entry.
    void specialEntriesNeverComeOutAsSuch_data() {
        QTest::addColumn<QList<ZipEntry>>("entries");
        QTest::addColumn<QString>("reason");
        const ZipEntry first = ZipEntry::file(QStringLiteral("first.txt"), "fine");
        using Type = ZipEntry::Type;
        QTest::newRow("a named pipe")
            << QList<ZipEntry>{first, ZipEntry::special(QStringLiteral("odd"), Type::Fifo)}
            << "a named pipe is refused; only files, folders and links are unpacked";
        QTest::newRow("a device")
            << QList<ZipEntry>{first,
                               ZipEntry::special(QStringLiteral("odd"), Type::CharacterDevice)}
            << "a device is refused; only files, folders and links are unpacked";
        QTest::newRow("a socket")
            << QList<ZipEntry>{first, ZipEntry::special(QStringLiteral("odd"), Type::Socket)}
            << "a socket is refused; only files, folders and links are unpacked";
    }
    void specialEntriesNeverComeOutAsSuch() {
        QFETCH(QList<ZipEntry>, entries);
        QFETCH(QString, reason);
        Fixture f;
        QVERIFY(test::ZipWriter::write(f.zip, entries, test::ZipWriter::Compression::Store));
        const QString failure = f.failure();
        struct stat info;
        const QByteArray odd = QFile::encodeName(f.destination + QStringLiteral("/odd"));
        if (failure == QLatin1String("unzip succeeded")) {
            QVERIFY(::lstat(odd.constData(), &info) == 0 && S_ISREG(info.st_mode));
        } else {
            QVERIFY2(namesTheLoggedReason(failure, f.log.lines()), qPrintable(failure));
            QCOMPARE(f.log.lines().last(), QStringLiteral("odd: ") + reason);
            QVERIFY(::lstat(odd.constData(), &info) != 0);
        }
    }

    // An archive whose directory and local header announce 1,000 bytes for an entry that
    // inflates to a megabyte: the unpacking stops as soon as the written bytes pass that,
    // whether the sizes come from the directory or, with its end record damaged, from the
    // entries' headers.
    void anArchiveInflatingPastItsAnnouncedSizesIsStopped_data() {
        QTest::addColumn<bool>("endRecordDamaged");
        QTest::newRow("the directory announces") << false;
        QTest::newRow("the headers announce") << true;
    }
    void anArchiveInflatingPastItsAnnouncedSizesIsStopped() {
        QFETCH(bool, endRecordDamaged);
        Fixture f;
        QVERIFY(test::ZipWriter::write(
            f.zip, {ZipEntry::file(QStringLiteral("big.bin"), QByteArray(1'000'000, 0))}));
        QFile zip(f.zip);
        QVERIFY(zip.open(QIODevice::ReadWrite));
        QByteArray bytes = zip.readAll();
        const auto announce = [&](const QByteArray& signature, qsizetype sizeOffset) {
            const qsizetype at = bytes.indexOf(signature);
            QVERIFY(at >= 0);
            const char little[4] = {char(0xe8), char(0x03), 0, 0}; // 1000
            bytes.replace(at + sizeOffset, 4, QByteArray(little, 4));
        };
        announce("PK\x01\x02", 24); // the central directory's uncompressed size
        announce("PK\x03\x04", 22); // the local header's
        if (endRecordDamaged)
            bytes[bytes.lastIndexOf("PK\x05\x06") + 2] = 'X';
        QVERIFY(zip.seek(0) && zip.write(bytes) == bytes.size());
        zip.close();
        // libarchive 3.6 hands over what the entry inflates to, and our count stops it; newer
        // releases refuse to read past the announced size themselves. Either way the entry is
        // named and nothing past the announced size is written.
        const QString failure = f.failure();
        QVERIFY2(namesTheLoggedReason(failure, f.log.lines()), qPrintable(failure));
        if (failure.contains(QLatin1String("holds more than")))
            QCOMPARE(f.log.lines().last(),
                     QStringLiteral("big.bin: the archive holds more than the 1 kB its directory "
                                    "announces; unpacking stopped"));
        else
            QVERIFY2(f.log.lines().last().startsWith(QLatin1String("big.bin: ")),
                     qPrintable(f.log.lines().last()));
        QFileInfo written(f.destination + QStringLiteral("/big.bin"));
        QVERIFY(!written.exists() || written.size() <= 1000);
    }

    // The free-space check adds up what the central directory announces, without a pass over
    // the entries: plain and Zip64 directories, and more entries than the classic end record
    // can count.
    void theDirectoryAnnouncesTheEntriesSizes_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("total");
        QTest::newRow("no entries") << "empty" << qint64(0);
        QTest::newRow("files, a folder and a link") << "mixed" << qint64(300'000 + 12 + 7);
        QTest::newRow("stored") << "stored" << qint64(300'000);
        QTest::newRow("70,000 entries, Zip64 end record") << "many" << qint64(70'000);
        QTest::newRow("Zip64 sizes") << "zip64" << qint64(5000);
    }
    void theDirectoryAnnouncesTheEntriesSizes() {
        QFETCH(QString, kind);
        QFETCH(qint64, total);
        Fixture f;
        QList<ZipEntry> entries;
        if (kind == QLatin1String("mixed"))
            entries = {ZipEntry::directory(QStringLiteral("top/")),
                       ZipEntry::file(QStringLiteral("top/big.bin"), randomBytes(300'000)),
                       ZipEntry::file(QStringLiteral("top/small.gd"), "extends Node"),
                       ZipEntry::symlink(QStringLiteral("top/link"), QStringLiteral("big.bin"))};
        else if (kind == QLatin1String("stored"))
            entries = {ZipEntry::file(QStringLiteral("a.bin"), randomBytes(300'000))};
        else if (kind == QLatin1String("many"))
            for (int i = 0; i < 70'000; ++i)
                entries << ZipEntry::file(QStringLiteral("d%1/f%2").arg(i / 1000).arg(i), "x");
        if (kind == QLatin1String("zip64"))
            QVERIFY(writeFile(f.zip, zip64Archive("huge.bin", randomBytes(5000))));
        else
            QVERIFY(test::ZipWriter::write(f.zip, entries,
                                           kind == QLatin1String("stored")
                                               ? test::ZipWriter::Compression::Store
                                               : test::ZipWriter::Compression::Deflate));
        QCOMPARE(ZipDirectory::announcedSize(f.zip), std::optional<qint64>(total));
        // The archives are real ones: they unpack whole.
        f.unzip();
        qint64 unpacked = 0;
        for (const QString& path : tree(f.destination))
            if (const QFileInfo info(f.destination + QLatin1Char('/') + path);
                info.isFile() && !info.isSymLink())
                unpacked += info.size();
        // A link's size is its target's length.
        QCOMPARE(unpacked + (kind == QLatin1String("mixed") ? 7 : 0), total);
    }

    // A file whose directory cannot be read announces nothing; the unpacking then takes the
    // sizes from the entries' own headers, or its length.
    void anUnreadableDirectoryAnnouncesNothing_data() {
        QTest::addColumn<QString>("damage");
        QTest::newRow("empty file") << "empty";
        QTest::newRow("not a zip") << "random";
        QTest::newRow("cut before the directory") << "cut";
        QTest::newRow("end record damaged") << "end";
        QTest::newRow("an entry of the directory damaged") << "entry";
        QTest::newRow("directory placed past the end") << "offset";
        QTest::newRow("Zip64 locator missing") << "locator";
    }
    void anUnreadableDirectoryAnnouncesNothing() {
        QFETCH(QString, damage);
        Fixture f;
        QVERIFY(test::ZipWriter::write(
            f.zip, {ZipEntry::file(QStringLiteral("a.bin"), randomBytes(2000)),
                    ZipEntry::file(QStringLiteral("b.bin"), randomBytes(2000))}));
        QByteArray zip =
            damage == QLatin1String("locator") ? zip64Archive("a", "abc") : readFile(f.zip);
        const qsizetype end = zip.lastIndexOf("PK\x05\x06");
        if (damage == QLatin1String("empty"))
            zip.clear();
        else if (damage == QLatin1String("random"))
            zip = randomBytes(5000);
        else if (damage == QLatin1String("cut"))
            zip.truncate(zip.indexOf("PK\x01\x02"));
        else if (damage == QLatin1String("end"))
            zip[end] = 'X';
        else if (damage == QLatin1String("entry"))
            zip[zip.lastIndexOf("PK\x01\x02") + 2] = 'X';
        else if (damage == QLatin1String("offset"))
            zip.replace(end + 16, 4, fields({{quint64(zip.size()) + 10, 4}}));
        else if (damage == QLatin1String("locator"))
            zip[zip.lastIndexOf("PK\x06\x07") + 2] = 'X';
        QVERIFY(writeFile(f.zip, zip));
        QCOMPARE(ZipDirectory::announcedSize(f.zip), std::nullopt);
    }

    // A small file system mounted for the test: an archive announcing more than is free is
    // refused before anything is written, and space running out while writing is said as such.
    void aFullDiskIsSaidPlainly_data() {
        QTest::addColumn<QList<ZipEntry>>("entries");
        QTest::addColumn<QString>("needed");
        // 10 MB of zeros: a small archive, far more than the 1 MB disk.
        QTest::newRow("announced sizes over the free space")
            << QList<ZipEntry>{ZipEntry::file(QStringLiteral("big.bin"), QByteArray(10'000'000, 0))}
            << "10 MB";
        // Each small file takes a page of its own: the bytes announced fit, the pages do not.
        QList<ZipEntry> many;
        for (int i = 0; i < 600; ++i)
            many << ZipEntry::file(QStringLiteral("f%1").arg(i), "x");
        QTest::newRow("space running out while writing") << many << "600 bytes";
    }
    void aFullDiskIsSaidPlainly() {
        QFETCH(QList<ZipEntry>, entries);
        QFETCH(QString, needed);
        test::SmallFilesystem small(1024 * 1024);
        if (!small.isMounted())
            QSKIP(qPrintable(small.skipReason()));
        Fixture f;
        const QString disk = small.path();
        f.destination = disk + QStringLiteral("/dest");
        QVERIFY(test::ZipWriter::write(f.zip, entries));
        const QString failure = f.failure();
        const QString start =
            QStringLiteral("There is not enough free space in %1: %2 are needed and ")
                .arg(f.destination, needed);
        QVERIFY2(failure.startsWith(start) && failure.endsWith(QStringLiteral(" are free.")),
                 qPrintable(failure));
        if (needed == QLatin1String("10 MB"))
            QCOMPARE(tree(f.destination), QStringList());
    }

    // An archive cut before its central directory announces no sizes: it is taken to need twice
    // its own length. On a 1 MiB disk, 600 kB of it is refused before anything is written; 300 kB
    // of it is unpacked as far as it goes, the first entry whole, like any damaged archive.
    void anArchiveWithoutItsDirectoryNeedsTwiceItsLength_data() {
        QTest::addColumn<int>("entryBytes");
        QTest::addColumn<bool>("refused");
        QTest::newRow("twice over the free space") << 300'000 << true;
        QTest::newRow("twice within the free space") << 150'000 << false;
    }
    void anArchiveWithoutItsDirectoryNeedsTwiceItsLength() {
        QFETCH(int, entryBytes);
        QFETCH(bool, refused);
        test::SmallFilesystem small(1024 * 1024);
        if (!small.isMounted())
            QSKIP(qPrintable(small.skipReason()));
        Fixture f;
        f.destination = small.path() + QStringLiteral("/dest");
        const QByteArray first = randomBytes(entryBytes);
        QVERIFY(test::ZipWriter::write(
            f.zip,
            {ZipEntry::file(QStringLiteral("first.bin"), first),
             ZipEntry::file(QStringLiteral("second.bin"), randomBytes(entryBytes))},
            test::ZipWriter::Compression::Store));
        QByteArray zip = readFile(f.zip);
        zip.truncate(zip.indexOf("PK\x01\x02"));
        QVERIFY(writeFile(f.zip, zip));

        const QString failure = f.failure();
        if (refused) {
            const QString start =
                QStringLiteral("There is not enough free space in %1: %2 are needed and ")
                    .arg(f.destination, ByteCountFormatter::format(2 * zip.size()));
            QVERIFY2(failure.startsWith(start) && failure.endsWith(QStringLiteral(" are free.")),
                     qPrintable(failure));
            QCOMPARE(tree(f.destination), QStringList());
        } else {
            QVERIFY2(namesTheLoggedReason(failure, f.log.lines()), qPrintable(failure));
            QVERIFY(readFile(f.destination + QStringLiteral("/first.bin")) == first);
        }
    }

    // Entries that meet a link without going through it: a folder entry where the archive made
    // a link replaces the link (so the folder's times and modes never reach the link's target),
    // and a name that differs from a link's only in case is another name on a case-sensitive
    // file system. Either way nothing outside the destination is touched, and what was written
    // lies in a real folder inside it.
    void entryMeetingALinkNeverFollowsIt_data() {
        QTest::addColumn<QList<ZipEntry>>("entries");
        QTest::addColumn<QString>("realFolder");

        QTest::newRow("a folder over a link")
            << QList<ZipEntry>{ZipEntry::symlink(QStringLiteral("link"),
                                                 QStringLiteral("@OUTSIDE@")),
                               ZipEntry::directory(QStringLiteral("link/"))}
            << QStringLiteral("link");
        QTest::newRow("through a link named in another case")
            << QList<ZipEntry>{ZipEntry::symlink(QStringLiteral("Link"),
                                                 QStringLiteral("@OUTSIDE@")),
                               ZipEntry::file(QStringLiteral("./link//evil.txt"), "evil")}
            << QStringLiteral("link");
    }

    void entryMeetingALinkNeverFollowsIt() {
        QFETCH(QList<ZipEntry>, entries);
        QFETCH(QString, realFolder);
        Fixture f;
        const QString outside = QFileInfo(f.outside).canonicalFilePath();
        for (ZipEntry& entry : entries)
            entry.linkTarget.replace(QStringLiteral("@OUTSIDE@"), outside);
        QVERIFY(test::ZipWriter::write(f.zip, entries));
        try {
            f.unzip();
            const QFileInfo folder(f.destination + QLatin1Char('/') + realFolder);
            QVERIFY(folder.isDir());
            QVERIFY(!folder.isSymLink());
        } catch (const ProcessFailure& failure) {
            // A file system that folds case refuses the second entry as written through the link.
            QVERIFY2(namesTheLoggedReason(failure.message(), f.log.lines()),
                     qPrintable(failure.message()));
        }
        QCOMPARE(f.outsideTree(), untouchedOutside());
        QCOMPARE(readFile(f.bystander), QByteArray("untouched"));
    }

    // A file entry of the same name as an earlier link replaces the link, not its target.
    void fileOverALinkReplacesTheLink() {
        Fixture f;
        QVERIFY(test::ZipWriter::write(f.zip,
                                       {ZipEntry::symlink(QStringLiteral("keep.txt"), f.bystander),
                                        ZipEntry::file(QStringLiteral("keep.txt"), "evil")}));
        try {
            f.unzip();
        } catch (const ProcessFailure&) {
            // Refusing the pair outright is as good as replacing the link.
        }
        QCOMPARE(readFile(f.bystander), QByteArray("untouched"));
        QCOMPARE(f.outsideTree(), untouchedOutside());
    }
};

ZINDLE_TEST_MAIN(UnzipTest)
#include "tst_unzip.moc"
