/*
 * Checks which addresses the launcher may download from: HTTPS to a named host, plain HTTP to this
 * computer alone, and nothing by other schemes. Both rules, for a single address and for a
 * redirect, exist as a question that returns a bool and as a check that throws ProcessFailure, and
 * the tests run each pair on the same rows so that the two cannot drift apart. The last test
 * covers the game archive's address, whose base an environment variable can replace.
 */
#include "download/DownloadHosts.h"
#include "process/ProcessFailure.h"

#include "TestEnvironment.h"

#include <QTest>

using namespace zindle;

class DownloadHostsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls the function with the _data suffix first and then runs allowedAddresses once
    // for each row. The column names and types here must match the QFETCH lines there.
    void allowedAddresses_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("HTTPS") << "https://github.com/x.zip" << true;
        QTest::newRow("HTTP to 127.0.0.1") << "http://127.0.0.1:8080/x.zip" << true;
        QTest::newRow("HTTP to 127.1.2.3") << "http://127.1.2.3/x.zip" << true;
        QTest::newRow("HTTP to localhost") << "http://LocalHost:1/x.zip" << true;
        QTest::newRow("HTTP to ::1") << "http://[::1]:1/x.zip" << true;
        QTest::newRow("HTTP to ::1 written out") << "http://[0:0:0:0:0:0:0:1]/x" << true;
        // In an address %25 is an encoded percent sign, so the host is ::1 with the zone lo.
        QTest::newRow("HTTP to ::1 with a zone") << "http://[::1%25lo]/x" << true;
        QTest::newRow("HTTP to 127.1") << "http://127.1/x.zip" << true;
        QTest::newRow("HTTP to 127.0.0.1 in hex") << "http://0x7f.0.0.1/x" << true;
        QTest::newRow("HTTP to 127.0.0.1 mapped into IPv6") << "http://[::ffff:7f00:1]/x" << true;
        QTest::newRow("HTTP to ::2") << "http://[::2]/x" << false;
        QTest::newRow("HTTP to 10.0.0.1 mapped into IPv6") << "http://[::ffff:a00:1]/x" << false;
        // A comparison of the first characters alone would take this name for a loopback address.
        QTest::newRow("HTTP to a name beginning with 127") << "http://127.0.0.1.example/x" << false;
        QTest::newRow("HTTP to 127.0.0.1 with a final dot") << "http://127.0.0.1./x" << false;
        QTest::newRow("HTTP to 128.0.0.1") << "http://128.0.0.1/x" << false;
        QTest::newRow("HTTP elsewhere") << "http://github.com/x.zip" << false;
        QTest::newRow("HTTP to 0.0.0.0") << "http://0.0.0.0/x.zip" << false;
        QTest::newRow("HTTP to a name ending in localhost") << "http://evil-localhost/x" << false;
        QTest::newRow("FTP") << "ftp://127.0.0.1/x.zip" << false;
        QTest::newRow("file") << "file:///etc/hostname" << false;
        QTest::newRow("no host") << "https:///x.zip" << false;
        QTest::newRow("empty") << "" << false;
    }

    void allowedAddresses() {
        QFETCH(QString, address);
        QFETCH(bool, allowed);
        const QUrl url(address);
        QCOMPARE(DownloadHosts::isAllowed(url), allowed);
        // Only ProcessFailure is caught, so an exception of another type fails the test instead of
        // passing for a refusal.
        bool threw = false;
        try {
            DownloadHosts::ensureAllowed(url);
        } catch (const ProcessFailure& failure) {
            threw = true;
            QVERIFY(failure.message().startsWith(QLatin1String("The address ")));
        }
        QCOMPARE(threw, !allowed);
    }

    void allowedRedirects_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("HTTPS to HTTPS") << "https://a.example/x"
                                        << "https://b.example/y" << true;
        QTest::newRow("HTTPS to plain HTTP elsewhere") << "https://a.example/x"
                                                       << "http://b.example/y" << false;
        // The target would be allowed as a first address. It is refused here because the download
        // would fall from HTTPS to plain HTTP.
        QTest::newRow("HTTPS to plain HTTP on loopback") << "https://a.example/x"
                                                         << "http://127.0.0.1/y" << false;
        QTest::newRow("loopback to loopback") << "http://127.0.0.1:1/x"
                                              << "http://localhost:2/y" << true;
        QTest::newRow("loopback to HTTPS") << "http://127.0.0.1:1/x"
                                           << "https://b.example/y" << true;
        QTest::newRow("loopback to plain HTTP elsewhere") << "http://127.0.0.1:1/x"
                                                          << "http://b.example/y" << false;
    }

    void allowedRedirects() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, allowed);
        QCOMPARE(DownloadHosts::isAllowedRedirect(QUrl(from), QUrl(to)), allowed);
        bool threw = false;
        try {
            DownloadHosts::ensureAllowedRedirect(QUrl(from), QUrl(to));
        } catch (const ProcessFailure& failure) {
            threw = true;
            // The message has to name the host of the target, not that of the address which
            // redirected.
            QVERIFY(failure.message().contains(QUrl(to).host()));
        }
        QCOMPARE(threw, !allowed);
    }

    void hostsComeFromTheEnvironment() {
        QCOMPARE(
            DownloadHosts::gameArchiveUrl(),
            QUrl(QStringLiteral("https://github.com/pelorin/grix/archive/refs/heads/master.zip")));
        // The base ends in a slash and the expected address has a single one there, so joining
        // must not double it.
        qputenv("ZINDLE_GAME_BASE_URL", "http://127.0.0.1:4321/");
        QCOMPARE(DownloadHosts::gameArchiveUrl(),
                 QUrl(QStringLiteral("http://127.0.0.1:4321/pelorin/grix/archive/refs/heads/"
                                     "master.zip")));
        qunsetenv("ZINDLE_GAME_BASE_URL");
    }
};

// A Q_OBJECT class declared in a .cpp file needs its generated moc file included, which is why
// that include follows the class.
ZINDLE_TEST_MAIN(DownloadHostsTest)
#include "tst_downloadhosts.moc"
