/*
 * Tests the file helpers against real files in temporary folders: looking up a path, bounded
 * reading, measuring, deleting trees and hashing from a descriptor. Most tests build a small tree
 * from a list of names, call one helper and then look at what is left or returned. The awkward
 * cases are made with system calls where Qt's own could not make them, and hashes are compared
 * with Qt's implementation. One removal test mounts a file system when run as the superuser.
 */
#include "platform/FileOperations.h"

#include "base/PlatformError.h"
#include "platform/FileDigest.h"

#include "TestEnvironment.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <numeric>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace FileOperations = zindle::FileOperations;
using zindle::FileDigest;

namespace {

// The same algorithm in Qt's own implementation, which the digests are compared with.
QCryptographicHash::Algorithm qtAlgorithm(int algorithm) {
    // The data rows carry the algorithm as an int, so it is compared in that form. Whatever is not
    // SHA-256 is taken as SHA-512.
    return algorithm == int(FileDigest::Algorithm::sha256) ? QCryptographicHash::Sha256
                                                           : QCryptographicHash::Sha512;
}

// Lays out `items` below `root`: "name/" is a folder, "name->target" a symbolic link to `target`
// (relative to `root`), any other name a small file.
void create(const QString& root, const QStringList& items) {
    for (const QString& item : items) {
        // For "d/file->outside/keep" the arrow is at 6, so the name is "d/file" and the target,
        // from position 8, is "outside/keep". Without an arrow the index is -1 and the whole item
        // is the name.
        const qsizetype arrow = item.indexOf(QStringLiteral("->"));
        const QString name = arrow < 0 ? item : item.left(arrow);
        const QString path = root + QLatin1Char('/') + name;
        if (name.endsWith(QLatin1Char('/'))) {
            QVERIFY(QDir().mkpath(path));
            continue;
        }
        // Parent folders are made on demand, so "d/e/f/g" needs no entries of its own for "d/",
        // "d/e/" and "d/e/f/".
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        if (arrow >= 0) {
            // The target is not required to exist, which is how "l->gone" makes a dangling link.
            QVERIFY2(QFile::link(root + QLatin1Char('/') + item.mid(arrow + 2), path),
                     qPrintable(path));
            continue;
        }
        QFile file(path);
        QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
        file.write("x");
    }
}

} // namespace

class FileOperationsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void somethingAt_data() {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("expected");

        QTest::newRow("a file") << QStringList{"f"} << "f" << true;
        QTest::newRow("a folder") << QStringList{"d/"} << "d" << true;
        QTest::newRow("a link to a folder") << QStringList{"d/", "l->d"} << "l" << true;
        // The link itself counts as something, even with no target. QFile::exists() follows links
        // and would say false here.
        QTest::newRow("a dangling link") << QStringList{"l->gone"} << "l" << true;
        QTest::newRow("nothing") << QStringList{"f"} << "g" << false;
        // A path that runs through a regular file is reported as absent, not as an error.
        QTest::newRow("below a file") << QStringList{"f"} << "f/g" << false;
    }

    void somethingAt() {
        QFETCH(QStringList, items);
        QFETCH(QString, path);
        QFETCH(bool, expected);
        const QTemporaryDir root;
        create(root.path(), items);
        QCOMPARE(FileOperations::somethingAt(root.filePath(path)), expected);
    }

    void readRegularFileNeverWaitsAndKeepsItsBound_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("read");
        QTest::newRow("a small file") << "file" << true;
        QTest::newRow("a file at the bound") << "bound" << true;
        QTest::newRow("a file past the bound") << "large" << false;
        QTest::newRow("a link to a file") << "link" << true;
        QTest::newRow("a FIFO nobody writes to") << "fifo" << false;
        QTest::newRow("a folder") << "folder" << false;
        QTest::newRow("a device") << "device" << false;
        QTest::newRow("nothing") << "missing" << false;
    }

    void readRegularFileNeverWaitsAndKeepsItsBound() {
        QFETCH(QString, kind);
        QFETCH(bool, read);
        // With a bound of 100 the contents are 5, 100 and 101 bytes long: the bound itself is
        // still allowed, and one byte more makes the read give nothing instead of a shortened
        // content.
        constexpr qint64 bound = 100;
        const QTemporaryDir root;
        QString path = root.filePath(QStringLiteral("f"));
        const QByteArray content(kind == QLatin1String("large")   ? bound + 1
                                 : kind == QLatin1String("bound") ? bound
                                                                  : 5,
                                 'x');
        // Opening a FIFO for reading in the usual way blocks until a writer comes. None comes
        // here, so a helper that waited would hang the test.
        if (kind == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path));
        } else if (kind == QLatin1String("device")) {
            // This device never reaches an end of file, so only a refusal by kind or by size can
            // finish.
            path = QStringLiteral("/dev/zero");
        } else if (kind != QLatin1String("missing")) {
            // The content goes into "target". The link row then reads it through "f", the plain
            // rows read "target" directly, and for "missing" nothing is created at "f".
            QFile file(root.filePath(QStringLiteral("target")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
            file.close();
            if (kind == QLatin1String("link"))
                QVERIFY(QFile::link(file.fileName(), path));
            else
                path = file.fileName();
        }
        const std::optional<QByteArray> got = FileOperations::readRegularFile(path, bound);
        QCOMPARE(got.has_value(), read);
        if (read)
            QCOMPARE(*got, content);
    }

    // Removing `path` leaves nothing there, and `kept` (outside it) untouched.
    void removePath_data() {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("kept");

        QTest::newRow("a file") << QStringList{"f", "g"} << "f" << QStringList{"g"};
        QTest::newRow("a folder tree")
            << QStringList{"d/a", "d/.hidden", "d/e/f/g", "d/empty/", "other"} << "d"
            << QStringList{"other"};
        // Deleting must take the link and not follow it, or the file kept outside would be lost.
        QTest::newRow("a link to a folder, not the folder")
            << QStringList{"outside/keep", "l->outside"} << "l" << QStringList{"outside/keep"};
        QTest::newRow("a dangling link") << QStringList{"l->gone"} << "l" << QStringList{};
        // The same rule inside a tree: links to a folder and to a file are met while descending,
        // and both targets must survive.
        QTest::newRow("a folder holding links to outside")
            << QStringList{"outside/keep", "d/in", "d/folder->outside", "d/file->outside/keep"}
            << "d" << QStringList{"outside/keep"};
        QTest::newRow("nothing there") << QStringList{"f"} << "missing" << QStringList{"f"};
    }

    void removePath() {
        QFETCH(QStringList, items);
        QFETCH(QString, path);
        QFETCH(QStringList, kept);
        const QTemporaryDir root;
        create(root.path(), items);

        QVERIFY(FileOperations::removePath(root.filePath(path)));
        // Asked through somethingAt() because it also sees a dangling link, which an existence
        // check that follows links would miss.
        QVERIFY(!FileOperations::somethingAt(root.filePath(path)));
        for (const QString& item : kept)
            QVERIFY2(QFile::exists(root.filePath(item)), qPrintable(item));
    }

    // Names that are not UTF-8 and a path far beyond the system's limit, made with the
    // system's own calls, are measured and deleted like any other.
    void oddNamesAndOverlongPathsAreMeasuredAndDeleted() {
        const QTemporaryDir root;
        const QString top = root.filePath(QStringLiteral("Game"));
        QVERIFY(QDir().mkpath(top));
        // Everything below is made relative to a descriptor, because the full path grows too long
        // to be given to a single call.
        const int topFd = ::open(QFile::encodeName(top).constData(), O_RDONLY | O_DIRECTORY);
        QVERIFY(topFd >= 0);
        const QByteArray block(65536, 'z');
        const auto writeAt = [&](int dir, const char* name) {
            const int fd = ::openat(dir, name, O_WRONLY | O_CREAT | O_TRUNC, 0600);
            QVERIFY(fd >= 0);
            QCOMPARE(::write(fd, block.constData(), size_t(block.size())), block.size());
            ::close(fd);
        };
        // Bytes that do not form valid UTF-8. Such a name may be lost in a conversion to QString
        // and back, so the helper has to reach the file by its raw bytes.
        writeAt(topFd, "\xff\xfe\xfd\xfc");
        QCOMPARE(::mkdirat(topFd, "\xff\xfe", 0700), 0);
        // Twenty folders of 250 bytes: a path of over 5000 bytes.
        int dir = ::dup(topFd);
        const QByteArray longName(250, 'n');
        for (int level = 0; level < 20; ++level) {
            // Each level adds 250 bytes and a slash, so 20 levels give 20 * 251 = 5020 bytes,
            // above Linux's usual limit of 4096.
            QCOMPARE(::mkdirat(dir, longName.constData(), 0700), 0);
            const int next = ::openat(dir, longName.constData(), O_RDONLY | O_DIRECTORY);
            QVERIFY(next >= 0);
            ::close(dir);
            dir = next;
        }
        writeAt(dir, "deep");
        ::close(dir);
        ::close(topFd);

        const qint64 size = FileOperations::allocatedSize(top);
        // Two files of 65536 bytes make at least 131072. The upper limit of 262144 leaves as much
        // again for the space the folders take up, yet would show files counted twice.
        QVERIFY2(size >= 2 * block.size() && size < 4 * block.size(),
                 qPrintable(QString::number(size)));
        QString problem;
        QVERIFY2(FileOperations::removePath(top, &problem), qPrintable(problem));
        QVERIFY(!FileOperations::somethingAt(top));
    }

    // Something that resists: the removal says so, naming it and the system's reason.
    void aRemovalThatLeavesSomethingIsAFailureThatSaysWhat() {
        const QTemporaryDir root;
        const QString top = root.filePath(QStringLiteral("Game"));
        const QString locked = top + QStringLiteral("/locked");
        // "a" and "z" stand on either side of "locked", so in name order one comes before the
        // obstacle and one after it.
        create(root.path(), {"Game/a", "Game/locked/", "Game/z"});
        QString reason;
        if (::geteuid() == 0) {
            // Permissions do not bind the superuser; a read-only file system does.
            QCOMPARE(QProcess::execute(QStringLiteral("mount"),
                                       {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                        QStringLiteral("-o"), QStringLiteral("size=1m"),
                                        QStringLiteral("tmpfs"), locked}),
                     0);
            // The file has to be written between the two mounts: the new file system hides
            // whatever was in the folder before, and after the remount nothing can be created.
            create(root.path(), {"Game/locked/kept"});
            QCOMPARE(
                QProcess::execute(QStringLiteral("mount"),
                                  {QStringLiteral("-o"), QStringLiteral("remount,ro"), locked}),
                0);
            reason = QStringLiteral("Read-only file system");
        } else {
            create(root.path(), {"Game/locked/kept"});
            // Read and execute without write lets the folder be listed and entered, but its
            // entries cannot be removed.
            QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            reason = QStringLiteral("Permission denied");
        }
        // Declared after the temporary folder and so run before its destructor, which could not
        // clear the tree while it is still locked. It also runs when a check below returns early.
        const auto unlock = qScopeGuard([&] {
            if (::geteuid() == 0)
                QProcess::execute(QStringLiteral("umount"), {locked});
            else
                QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner);
        });
        QString problem;
        QVERIFY(!FileOperations::removePath(top, &problem));
        // The problem names the file that resisted, not the folders above it that could not go
        // either as a consequence.
        QCOMPARE(problem, QStringLiteral("%1/kept could not be deleted: %2.").arg(locked, reason));
        QVERIFY(FileOperations::somethingAt(locked + QStringLiteral("/kept")));
        // What could go, went.
        QVERIFY(!FileOperations::somethingAt(top + QStringLiteral("/a")));
        // Both neighbours are gone, so a failure does not end the removal, in whichever order the
        // entries were visited.
        QVERIFY(!FileOperations::somethingAt(top + QStringLiteral("/z")));
    }

    // A file is hashed from where its descriptor stands, to its end or for at most a length,
    // in blocks no larger than one (each told as it is hashed), by either algorithm.
    void fileDigestOfAFile_data() {
        QTest::addColumn<int>("algorithm");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<qint64>("from");
        QTest::addColumn<qint64>("length");
        const qint64 block = FileDigest::blockSize;
        for (const int algorithm :
             {int(FileDigest::Algorithm::sha256), int(FileDigest::Algorithm::sha512)}) {
            const char* name =
                algorithm == int(FileDigest::Algorithm::sha256) ? "SHA-256" : "SHA-512";
            // A length of -1 stands for "to the end of the file". Here there is nothing to read,
            // so the digest is that of empty input.
            QTest::addRow("%s, empty", name) << algorithm << qint64(0) << qint64(0) << qint64(-1);
            QTest::addRow("%s, one block", name) << algorithm << block << qint64(0) << qint64(-1);
            QTest::addRow("%s, blocks and a byte", name)
                << algorithm << 5 * block + 1 << qint64(0) << qint64(-1);
            // Starts half a block in, so two and a half blocks are hashed and the reads do not
            // line up with the file's own block boundaries.
            QTest::addRow("%s, from the middle", name)
                << algorithm << 3 * block << block / 2 << qint64(-1);
            QTest::addRow("%s, a part", name)
                << algorithm << 3 * block << qint64(0) << 2 * block - 5;
            // The file has block + 7 bytes and reading starts at 3, so only block + 4 are left of
            // the 4 * block asked for. The end of the file ends the hashing without an error.
            QTest::addRow("%s, more than there is", name)
                << algorithm << block + 7 << qint64(3) << 4 * block;
        }
    }

    void fileDigestOfAFile() {
        QFETCH(int, algorithm);
        QFETCH(qint64, size);
        QFETCH(qint64, from);
        QFETCH(qint64, length);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("file"));
        QByteArray bytes(size, Qt::Uninitialized);
        for (qint64 i = 0; i < size; ++i)
            bytes[i] = static_cast<char>((i * 7 + 3) % 251);
        {
            // The inner scope closes the file, so its buffered bytes are on hand before it is
            // opened again by descriptor.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(bytes), size);
        }
        // The reference slice is cut as addFile() is expected to read: to the end for a negative
        // length, otherwise no further than the file goes.
        const QByteArray expected =
            bytes.mid(from, length < 0 ? -1 : std::min(length, size - from));
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(fd >= 0);
        const auto closer = qScopeGuard([fd] { ::close(fd); });
        // addFile() gets no offset of its own; it begins wherever the descriptor stands.
        QCOMPARE(::lseek(fd, from, SEEK_SET), off_t(from));

        FileDigest digest{FileDigest::Algorithm(algorithm)};
        QList<qint64> blocks;
        const qint64 hashed = digest.addFile(fd, QFile::encodeName(path), length,
                                             [&](qint64 block) { blocks << block; });
        QCOMPARE(hashed, qint64(expected.size()));
        // The reported blocks have to add up to the returned total, so a caller can base progress
        // on them without a gap or a double count.
        QCOMPARE(std::accumulate(blocks.begin(), blocks.end(), qint64(0)), hashed);
        for (const qint64 block : blocks)
            QVERIFY(block > 0 && block <= FileDigest::blockSize);
        QCOMPARE(digest.finish(), QCryptographicHash::hash(expected, qtAlgorithm(algorithm)));
        // Started again, it knows nothing of the file.
        digest.restart();
        digest.add("abc", 3);
        QCOMPARE(digest.finish(), QCryptographicHash::hash("abc", qtAlgorithm(algorithm)));
    }

    // What a block's handler throws stops the reading there; a read that fails names the file.
    void fileDigestStopsAndFails() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("file"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Ten blocks, so stopping at the second leaves plenty unread.
            QVERIFY(file.write(QByteArray(10 * FileDigest::blockSize, 'x')) > 0);
        }
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(fd >= 0);
        const auto closer = qScopeGuard([fd] { ::close(fd); });
        FileDigest digest(FileDigest::Algorithm::sha512);
        int blocks = 0;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 digest.addFile(fd, QFile::encodeName(path), -1, [&](qint64) {
                                     if (++blocks == 2)
                                         throw std::runtime_error("stop");
                                 }));
        QCOMPARE(blocks, 2);
        // The descriptor stands right after the second block: the handler runs before the next
        // block is read, and its exception leaves through addFile() with no further reading.
        QCOMPARE(::lseek(fd, 0, SEEK_CUR), off_t(2 * FileDigest::blockSize));

        // Opening a folder for reading succeeds on Linux and only the read itself fails, so this
        // reaches the error path inside addFile().
        const int folder = ::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(folder >= 0);
        const auto closeFolder = qScopeGuard([folder] { ::close(folder); });
        try {
            digest.addFile(folder, QFile::encodeName(dir.path()), -1);
            QFAIL("a folder was hashed");
        } catch (const zindle::PlatformError& error) {
            // Only the start is compared, since the system's reason follows it. The path in it
            // comes from the second argument, as a descriptor carries no name.
            QVERIFY2(
                error.description().startsWith(dir.path() + QStringLiteral(" could not be read: ")),
                qPrintable(error.description()));
        }
    }
};

ZINDLE_TEST_MAIN(FileOperationsTest)
#include "tst_fileoperations.moc"
