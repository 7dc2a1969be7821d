/*
 * Checks the running SHA-512 of a download against a digest computed in one go. Tests feed a
 * Sha512Stream with pieces through add() and with the start of a partial file through addFile(),
 * in the order of the bytes in the whole file, and then ask finish() for the hex text. A file that
 * cannot be read shows up as a PlatformError from finish(), and restart() clears all that was fed
 * before.
 */
#include "download/Sha512Stream.h"

#include "TestEnvironment.h"
#include "TestFiles.h"
#include "process/PlatformError.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QTest>

using zindle::PlatformError;
using zindle::Sha512Stream;
using zindle::test::randomBytes;

namespace {

QString expectedDigest(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha512).toHex());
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
        // More than may wait at once, so the writer waits for the hashing now and then.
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
};

ZINDLE_TEST_MAIN(Sha512StreamTest)
#include "tst_sha512stream.moc"
