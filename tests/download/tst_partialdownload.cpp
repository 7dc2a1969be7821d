/*
 * Checks how an unfinished download is kept on disk so that it can go on later. A PartialDownload
 * ties a folder and an address to two files: the bytes so far, and a record of address, validator
 * and full length. resumable() gives the record back when the two files fit together, and nothing
 * otherwise. The tests write these files directly, with no server, and set their modification
 * times to try the clean-up by age.
 */
#include "download/PartialDownload.h"

#include "TestEnvironment.h"
#include "TestFiles.h"
#include "base/PlatformError.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using zindle::PartialDownload;
using zindle::PartialRecord;
using zindle::test::readFile;
using zindle::test::writeFile;

namespace {

// Serves as the key for the file names and as the address in the records; the tests request
// nothing from it.
const QUrl address(QStringLiteral("http://127.0.0.1:1/a/game.zip"));

// Moves a file's modification time back by whole days. Call it after the last write, since writing
// sets the time anew.
void setAge(const QString& path, int days) {
    QFile file(path);
    // Setting the time needs an open file, and ReadWrite leaves the contents in place where
    // WriteOnly would empty them.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(-days),
                             QFileDevice::FileModificationTime));
}

} // namespace

class PartialDownloadTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void recordRoundTripsAndResumes() {
        QTemporaryDir dir;
        // The folder does not exist yet, so the first two checks also show that a missing folder
        // reads as nothing to resume and size 0.
        const PartialDownload partial(dir.filePath(QStringLiteral("downloads")), address);
        QCOMPARE(partial.resumable(), std::nullopt);
        QCOMPARE(partial.size(), 0);

        // The record promises ten bytes and the data file gets five, a download half done.
        partial.writeRecord({address, "\"abc\"", 10});
        QVERIFY(writeFile(partial.dataPath(), "12345"));
        const std::optional<PartialRecord> record = partial.resumable();
        QVERIFY(record);
        QCOMPARE(record->url, address);
        QCOMPARE(record->validator, QByteArray("\"abc\""));
        QCOMPARE(record->length, 10);
        QCOMPARE(partial.size(), 5);

        // The same address finds the same files; another address has its own.
        QCOMPARE(PartialDownload(partial.folder(), address).dataPath(), partial.dataPath());
        const PartialDownload other(partial.folder(), QUrl(QStringLiteral("http://127.0.0.1:1/b")));
        QVERIFY(other.dataPath() != partial.dataPath());
        QCOMPARE(other.resumable(), std::nullopt);

        partial.discard();
        QVERIFY(!QFile::exists(partial.dataPath()));
        QVERIFY(!QFile::exists(partial.recordPath()));
    }

    // The path and query of this address are full of "../", yet the data file must lie directly in
    // the given folder. Its name is forty hexadecimal digits and ".part", with no text taken from
    // the address.
    void namesComeFromADigestOfTheAddress() {
        QTemporaryDir dir;
        const QUrl hostile(QStringLiteral("http://127.0.0.1:1/../../etc/passwd?x=/../y"));
        const PartialDownload partial(dir.path(), hostile);
        QCOMPARE(QFileInfo(partial.dataPath()).path(), dir.path());
        QVERIFY(QFileInfo(partial.dataPath())
                    .fileName()
                    .contains(QRegularExpression(QStringLiteral("^[0-9a-f]{40}\\.part$"))));
    }

    // Each row spoils one thing and expects nothing to resume. An empty record column means that
    // no record file is written at all.
    void bytesThatCannotBeResumed_data() {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<bool>("withData");

        // The encoded form goes into the JSON text, so the rows that use it match the address and
        // fail for their own reason.
        const QByteArray url = address.toEncoded();
        QTest::newRow("no record") << QByteArray() << true;
        QTest::newRow("damaged record") << QByteArray("{\"url\": \"http") << true;
        // Without a validator there is no way to ask the server whether the file is still the same
        // one.
        QTest::newRow("no validator")
            << QByteArray("{\"url\":\"" + url + "\",\"validator\":\"\",\"length\":10}") << true;
        QTest::newRow("another address")
            << QByteArray(
                   "{\"url\":\"http://127.0.0.1:1/other\",\"validator\":\"x\",\"length\":10}")
            << true;
        // Five bytes on disk against a recorded length of 3: the data cannot be the start of that
        // file.
        QTest::newRow("longer than the whole")
            << QByteArray("{\"url\":\"" + url + "\",\"validator\":\"x\",\"length\":3}") << true;
        QTest::newRow("record without bytes")
            << QByteArray("{\"url\":\"" + url + "\",\"validator\":\"x\",\"length\":10}") << false;
    }

    void bytesThatCannotBeResumed() {
        QFETCH(QByteArray, record);
        QFETCH(bool, withData);
        QTemporaryDir dir;
        const PartialDownload partial(dir.path(), address);
        if (!record.isEmpty())
            QVERIFY(writeFile(partial.recordPath(), record));
        if (withData)
            QVERIFY(writeFile(partial.dataPath(), "12345"));
        QCOMPARE(partial.resumable(), std::nullopt);
    }

    // A plain file stands where a parent folder is needed, so the folder cannot be created
    // whatever rights the user has. The failure has to reach the caller as a PlatformError.
    void failingRecordWriteSaysSo() {
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath(QStringLiteral("file")), "x"));
        const PartialDownload partial(dir.filePath(QStringLiteral("file/downloads")), address);
        QVERIFY_THROWS_EXCEPTION(zindle::PlatformError, partial.writeRecord({address, "x", 1}));
    }

    void unusedPartialFilesGoAfterThirtyDays() {
        QTemporaryDir dir;
        // Creates the files for one address with the given ages in days; a negative age leaves
        // that file out. The returned object supplies the paths for the checks below.
        const auto make = [&](const QString& path, int recordAge, int dataAge) {
            const PartialDownload partial(dir.path(), QUrl(path));
            if (recordAge >= 0) {
                partial.writeRecord({QUrl(path), "v", 3});
                setAge(partial.recordPath(), recordAge);
            }
            if (dataAge >= 0) {
                writeFile(partial.dataPath(), "abc");
                setAge(partial.dataPath(), dataAge);
            }
            return partial;
        };
        // Asked for lately, though its bytes are old: a download that keeps failing early.
        const PartialDownload recent = make(QStringLiteral("http://127.0.0.1:1/recent"), 2, 40);
        const PartialDownload old = make(QStringLiteral("http://127.0.0.1:1/old"), 31, 31);
        // Bytes without a record are judged by their own age: 31 days is past the limit, while the
        // single day of the next one is not.
        const PartialDownload orphan = make(QStringLiteral("http://127.0.0.1:1/orphan"), -1, 31);
        const PartialDownload young = make(QStringLiteral("http://127.0.0.1:1/young"), -1, 1);
        // Older than the limit by far, but not named like a partial download, so the clean-up must
        // leave it alone.
        QVERIFY(writeFile(dir.filePath(QStringLiteral("notes.txt")), "not ours"));
        setAge(dir.filePath(QStringLiteral("notes.txt")), 90);

        // The limit is a point in time, thirty days ago. The pair aged 31 days goes; the
        // 40-day-old bytes stay because their record was written two days ago.
        PartialDownload::removeUnused(dir.path(), QDateTime::currentDateTime().addDays(-30));
        QVERIFY(QFile::exists(recent.dataPath()) && QFile::exists(recent.recordPath()));
        QVERIFY(!QFile::exists(old.dataPath()) && !QFile::exists(old.recordPath()));
        QVERIFY(!QFile::exists(orphan.dataPath()));
        QVERIFY(QFile::exists(young.dataPath()));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("notes.txt"))));
    }
};

ZINDLE_TEST_MAIN(PartialDownloadTest)
#include "tst_partialdownload.moc"
