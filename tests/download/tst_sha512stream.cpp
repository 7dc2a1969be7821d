#include "download/Sha512Stream.h"

#include "TestEnvironment.h"
#include "TestFiles.h"
#include "base/PlatformError.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <future>

using zindle::PlatformError;
using zindle::Sha512Stream;
using zindle::test::randomBytes;

namespace {

QString expectedDigest(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha512).toHex());
}

// The bytes (i * 7 + 3) mod 251: a pattern whose digest differs from that of zeros at any
// offset, so a dropped, repeated or reordered block changes the result.
QByteArray pattern(qint64 size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + 3) % 251);
    return bytes;
}

} // namespace

class Sha512StreamTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void digestOfThePiecesInOrder_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("pieceSize");

        // The loop adds no piece here, so finish() must give the digest of zero bytes.
        QTest::newRow("nothing") << QByteArray() << 1;
        QTest::newRow("one byte") << QByteArray("a") << 1;
        QTest::newRow("one piece") << randomBytes(100'000) << 100'000;
        // Gives 243 pieces of 4099 bytes and a last one of 3946, with sizes that do not line up
        // with the hash's blocks.
        QTest::newRow("odd pieces") << randomBytes(1'000'003) << 4099;
        // Pieces far larger than the blocks a file is read in.
        QTest::newRow("40 MB in 4 MiB pieces") << randomBytes(40'000'000) << 4 * 1024 * 1024;
    }

    void digestOfThePiecesInOrder() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, pieceSize);
        Sha512Stream digest;
        // mid() shortens the last piece when fewer than pieceSize bytes are left.
        for (qsizetype at = 0; at < bytes.size(); at += pieceSize)
            digest.add(bytes.mid(at, pieceSize));
        QCOMPARE(digest.finish(), expectedDigest(bytes));
    }

    void resumedFileIsHashedBeforeTheRest() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("part"));
        const QByteArray whole = randomBytes(3'000'000);
        // The partial file may hold more than the part taken up (a longer stale write).
        QVERIFY(zindle::test::writeFile(path, whole.left(2'000'000)));
        Sha512Stream digest;
        // Only the first 1'800'000 of the file's 2'000'000 bytes may count. Hashing the other
        // 200'000 too would include them twice, since the next piece begins at the same offset.
        digest.addFile(path, 1'800'000);
        digest.add(whole.mid(1'800'000));
        QCOMPARE(digest.finish(), expectedDigest(whole));
    }

    void restartForgetsEverythingBefore() {
        Sha512Stream digest;
        digest.add(randomBytes(500'000));
        // A missing file alone would make finish() throw, so restart() has to drop the failure as
        // well as the bytes.
        digest.addFile(QStringLiteral("/no/such/file"), 10);
        digest.restart();
        digest.add("abc");
        QCOMPARE(digest.finish(), expectedDigest("abc"));
    }

    // Known digests, of the file read as a download taken up again reads its first part, and
    // of the same bytes handed over as a download hands them, in pieces of 1 MiB.
    void digestsOfKnownFiles_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("digest");
        QTest::newRow("empty") << qint64(0)
                               << "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9"
                                  "ce47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927"
                                  "da3e";
        QTest::newRow("exactly 1 MiB")
            << qint64(1 << 20)
            << "7d938ccdee9a2740fa630bc9dd73b64247a743f296372b11cb0cb0766f62d7920e0d1eebe29fd177"
               "28a962401ad64fbcc979f66e9ed79ba5ad9db462af2caf54";
        QTest::newRow("1 MiB and one byte")
            << qint64((1 << 20) + 1)
            << "e762beb97a53a3aa04353623e5933a2b771d6174324354c61285649dbc1c9f7523827b526cafa9f1"
               "5aac157c06e2237b3ca8c6e573a3588d018bb72b1decff59";
        QTest::newRow("3.5 MiB and 17 bytes")
            << qint64(3 * (1 << 20) + (1 << 19) + 17)
            << "80da2d8a583679f610c207f1990b4857f4331495d2c4571fd3c72349d76b8a5883907f02bed5885d"
               "d2c9d40413c690c08757ba95cdd2bcbe0118a7155c1b6fe9";
    }

    void digestsOfKnownFiles() {
        QFETCH(qint64, size);
        QFETCH(QString, digest);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("archive.zip"));
        const QByteArray bytes = pattern(size);
        QVERIFY(zindle::test::writeFile(path, bytes));
        Sha512Stream fromFile;
        fromFile.addFile(path, size);
        QCOMPARE(fromFile.finish(), digest);
        Sha512Stream fromPieces;
        for (qsizetype at = 0; at < bytes.size(); at += 1 << 20)
            fromPieces.add(bytes.mid(at, 1 << 20));
        QCOMPARE(fromPieces.finish(), digest);
    }

    void unreadableFileFailsTheDigest_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing file") << "missing.zip";
        QTest::newRow("a folder") << "folder";
    }

    void unreadableFileFailsTheDigest() {
        QFETCH(QString, name);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        Sha512Stream digest;
        digest.addFile(dir.filePath(name), 10);
        try {
            digest.finish();
            QFAIL("hashing an unreadable file succeeded");
        } catch (const PlatformError& error) {
            QVERIFY(!error.description().isEmpty());
            QVERIFY(!error.isCancellation());
        }
    }

    void unreadablePartialFileFailsTheDigest_data() {
        QTest::addColumn<qint64>("length");
        QTest::addColumn<bool>("exists");
        QTest::newRow("missing") << qint64(10) << false;
        // The file holds 10 bytes; asking for 11 must fail instead of giving a digest of what was
        // there.
        QTest::newRow("shorter than said") << qint64(11) << true;
    }

    void unreadablePartialFileFailsTheDigest() {
        QFETCH(qint64, length);
        QFETCH(bool, exists);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("part"));
        if (exists)
            QVERIFY(zindle::test::writeFile(path, "0123456789"));
        Sha512Stream digest;
        // Neither this call nor the add() after it is expected to throw; the error is kept until
        // finish().
        digest.addFile(path, length);
        digest.add("rest");
        QVERIFY_THROWS_EXCEPTION(PlatformError, digest.finish());
    }

    // A cancel from another thread stops a file part being hashed between two blocks, and
    // whatever comes later is never hashed: finish() fails with a cancellation.
    void cancelStopsTheFileBeingHashed() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("part"));
        constexpr qint64 length = 16 * 1024 * 1024;
        QVERIFY(zindle::test::writeFile(path, QByteArray(length, 'x')));
        Sha512Stream digest;
        std::future<void> hashing = std::async(std::launch::async, [&digest, &path] {
            for (int i = 0; i < 64; ++i)
                digest.addFile(path, length);
        });
        digest.cancel();
        hashing.get();
        digest.add("later");
        try {
            digest.finish();
            QFAIL("the digest was finished");
        } catch (const PlatformError& error) {
            QVERIFY(error.isCancellation());
        }
    }
};

ZINDLE_TEST_MAIN(Sha512StreamTest)
#include "tst_sha512stream.moc"
