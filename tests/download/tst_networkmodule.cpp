/*
 * Checks that the network module supplies its functions on demand, and that the launcher binary
 * does not link Qt Network itself.
 */
#include "download/NetworkModule.h"

#include "TestEnvironment.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

using namespace zindle;

class NetworkModuleTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensWithEveryFunction() {
        const NetworkFunctions& functions = NetworkModule::get();
        QVERIFY(functions.newFileTransfer);
        QVERIFY(functions.remoteSize);
        QVERIFY(functions.checksumList);
        QVERIFY(functions.ask);
        QVERIFY(functions.listen);
        // Compares addresses: repeated calls must return the same table, so a kept reference stays
        // the current one.
        QCOMPARE(&NetworkModule::get(), &functions);
    }

    // The launcher's start must not load Qt Network: only the module may link it.
    void launcherStartsWithoutTheNetworkLibrary() {
        const QString ldd = QStandardPaths::findExecutable(QStringLiteral("ldd"));
        if (ldd.isEmpty())
            QSKIP("ldd is not installed");
        QProcess listing;
        listing.start(ldd, {QStringLiteral(ZINDLE_BINARY_DIR "/zindle")});
        QVERIFY(listing.waitForFinished(30'000));
        QCOMPARE(listing.exitCode(), 0);
        const QByteArray libraries = listing.readAllStandardOutput();
        // Proves the listing is a real one; an empty listing would otherwise pass the check below.
        // ldd also names indirect dependencies, so a library that pulls in Qt Network fails it
        // too.
        QVERIFY(libraries.contains("libQt6Widgets"));
        QVERIFY(!libraries.contains("libQt6Network"));
    }
};

ZINDLE_TEST_MAIN(NetworkModuleTest)
#include "tst_networkmodule.moc"
