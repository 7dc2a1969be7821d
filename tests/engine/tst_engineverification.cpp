/*
 * Tests how the published checksum of an engine archive is fetched and read, from the HTTP
 * exchange down to one line of the list. The fetch tests start a local server, give the list's
 * path a scripted response, point ZINDLE_ENGINE_BASE_URL at that server and then ask for the
 * checksum; the variable has to be set before the call. expectedChecksumOutcome() turns the digest
 * or the exception into one string, so successes and failures are compared alike. The parsing
 * tests skip the network and hand bytes straight to ChecksumList::digestFor().
 */
#include "base/Cancellation.h"
#include "base/PlatformError.h"
#include "engine/ChecksumList.h"
#include "engine/EngineManager.h"
#include "process/ProcessFailure.h"

#include "AwaitTask.h"
#include "HttpTestServer.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <thread>

using zindle::Cancellation;
using zindle::EngineSpec;
using zindle::PlatformError;
using zindle::ProcessFailure;
using zindle::test::HttpTestServer;
namespace ChecksumList = zindle::ChecksumList;

// Lets a Response travel in a QVariant, which addColumn() and QFETCH need for the table tests. The
// macro has to stand at global scope, ahead of the first such use.
Q_DECLARE_METATYPE(HttpTestServer::Response)
namespace EngineManager = zindle::EngineManager;

namespace {

const QString zipName = QStringLiteral("Godot_v4.3-stable_macos.universal.zip");
// Both digests have 128 characters, the length of a SHA-512 in hexadecimal. digestA consists of
// letters only, so toUpper() changes each character and a result that was not lower-cased cannot
// equal it.
const QByteArray digestA = QByteArray(128, 'a');
const QByteArray digestB = QByteArray(64, 'b') + QByteArray(64, 'c');

const EngineSpec godot4{QStringLiteral("4.3-stable"), zipName, 4};
const QString listPath =
    QStringLiteral("/godotengine/godot/releases/download/4.3-stable/SHA512-SUMS.txt");

// The digest expectedChecksum() gives, or the kind and description of the error it fails with.
QString expectedChecksumOutcome(const EngineSpec& spec,
                                std::chrono::milliseconds timeout = std::chrono::seconds(60),
                                const Cancellation& cancellation = Cancellation()) {
    // The prefixes keep the failures apart: a test that expects a time-out cannot pass on a
    // cancellation or on a refused address. An exception of another type is not caught here and
    // leaves this helper.
    try {
        return zindle::test::awaitTask(
            zindle::EngineManager::expectedChecksum(spec, timeout, cancellation));
    } catch (const ProcessFailure& failure) {
        return QStringLiteral("failure: ") + failure.message();
    } catch (const PlatformError& error) {
        return (error.isCancellation() ? QStringLiteral("cancellation: ")
                                       : QStringLiteral("platform error: ")) +
               error.description();
    }
}

} // namespace

class EngineVerificationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QTest calls cleanup() after each test function and after each row of a table, failed ones
    // included. The variable is process-wide, so one left set would send the next test to a server
    // that has already stopped.
    void cleanup() { qunsetenv("ZINDLE_ENGINE_BASE_URL"); }

    void expectedChecksumFetchesTheReleaseList() {
        HttpTestServer server;
        QVERIFY(server.start());
        // The wanted entry comes second, in upper case and in the asterisk form. Getting digestA
        // back therefore needs the right line chosen, the marker skipped and the digest
        // lower-cased.
        server.setRoute(listPath, HttpTestServer::Response::ok(
                                      digestB + "  Godot_v4.3-stable_linux.x86_64.zip\n" +
                                      digestA.toUpper() + " *" + zipName.toUtf8() + "\n"));
        qputenv("ZINDLE_ENGINE_BASE_URL", server.baseUrl().toEncoded());
        QCOMPARE(expectedChecksumOutcome(godot4), QString(digestA));
        QCOMPARE(server.requestCount(listPath, "GET"), 1);
        QCOMPARE(server.userAgents(listPath),
                 QList<QByteArray>{QByteArrayLiteral("zindle/" ZINDLE_VERSION " (3D Zindle)")});
    }

    void expectedChecksumAnswers_data() {
        QTest::addColumn<HttpTestServer::Response>("response");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("404") << HttpTestServer::Response::error(404, "Not Found")
                             << "failure: Could not get the engine checksum list (error 404). The "
                                "engine checksum list's address no longer exists on {host}; a "
                                "newer version of 3D Zindle may know where it moved.";
        QTest::newRow("503") << HttpTestServer::Response::error(503)
                             << "failure: Could not get the engine checksum list (error 503). "
                                "{host} has a problem of its own; try again later.";
        QTest::newRow("no entry") << HttpTestServer::Response::ok(
                                         digestB + "  Godot_v3.5.3-stable_x11.64.zip\n")
                                  << "failure: The checksum list has no entry for " + zipName + ".";
        QTest::newRow("empty body")
            << HttpTestServer::Response::ok({})
            << "failure: The checksum list has no entry for " + zipName + ".";
        // At most 1 MiB is read.
        const QByteArray line = digestB + "  Godot_v3.5.3-stable_x11.64.zip\n";
        // An endless body gives the client no end to wait for, so the fetch has to stop by itself
        // once it is past the limit. Otherwise the row would run into the 60-second time-out and
        // give another message. The chunked copy announces no total length either.
        HttpTestServer::Response endless = HttpTestServer::Response::ok(line);
        endless.endless = true;
        HttpTestServer::Response endlessChunked = endless;
        endlessChunked.framing = HttpTestServer::Framing::Chunked;
        // Exactly 1 MiB, the matching line last.
        const QByteArray atTheLimit =
            (line.repeated(1024 * 1024 / line.size()) + digestA + "  " + zipName.toUtf8())
                .right(1024 * 1024);
        QTest::newRow("endless") << endless
                                 << QStringLiteral(
                                        "failure: The engine checksum list is too large.");
        QTest::newRow("endless, chunked")
            << endlessChunked << QStringLiteral("failure: The engine checksum list is too large.");
        QTest::newRow("2 MiB with a length")
            << HttpTestServer::Response::ok(line.repeated(2 * 1024 * 1024 / line.size()))
            << QStringLiteral("failure: The engine checksum list is too large.");
        // The extra byte is a line feed, which would not change what the list says. The row fails
        // on size alone, and together with the next one it pins the limit to the byte.
        QTest::newRow("one byte over 1 MiB")
            << HttpTestServer::Response::ok(atTheLimit + "\n")
            << QStringLiteral("failure: The engine checksum list is too large.");
        // A filler line has 161 bytes; 6512 of them make 1,048,432, and the matching entry without
        // a line feed adds 167, together 1,048,599. right() drops the first 23 bytes to leave
        // 1,048,576, so only the first filler line is damaged and the entry at the end is whole.
        QTest::newRow("exactly 1 MiB")
            << HttpTestServer::Response::ok(atTheLimit) << QString(digestA);
    }

    void expectedChecksumAnswers() {
        QFETCH(HttpTestServer::Response, response);
        QFETCH(QString, outcome);
        HttpTestServer server;
        QVERIFY(server.start());
        server.setRoute(listPath, response);
        qputenv("ZINDLE_ENGINE_BASE_URL", server.baseUrl().toEncoded());
        // The server's port is known only once it runs, so the rows write {host} and the address
        // is filled in here. Rows without {host} stay as they are.
        QCOMPARE(expectedChecksumOutcome(godot4),
                 outcome.replace(QStringLiteral("{host}"),
                                 QStringLiteral("127.0.0.1:%1").arg(server.port())));
    }

    // The time-out covers the whole fetch: silence and a body that trickles in alike.
    void expectedChecksumGivesUpOnAStalledHost_data() {
        QTest::addColumn<HttpTestServer::Response>("response");
        HttpTestServer::Response stalled = HttpTestServer::Response::ok(QByteArray(1000, 'x'));
        stalled.stallAfter = 0;
        HttpTestServer::Response silent = stalled;
        silent.silent = true;
        HttpTestServer::Response trickle =
            HttpTestServer::Response::ok(digestA + "  " + zipName.toUtf8() + "\n");
        // The body has 168 bytes, so at this pace it would take about 16.8 seconds. Only a handful
        // arrive within the 600 ms the test allows, yet the connection is never quiet for long: a
        // time-out that started anew with each byte would not fire.
        trickle.chunkSize = 1;
        trickle.chunkDelay = std::chrono::milliseconds(100);
        QTest::newRow("headers, then nothing") << stalled;
        QTest::newRow("no answer at all") << silent;
        QTest::newRow("one byte every 100 ms") << trickle;
    }

    void expectedChecksumGivesUpOnAStalledHost() {
        QFETCH(HttpTestServer::Response, response);
        HttpTestServer server;
        QVERIFY(server.start());
        server.setRoute(listPath, response);
        qputenv("ZINDLE_ENGINE_BASE_URL", server.baseUrl().toEncoded());
        QCOMPARE(expectedChecksumOutcome(godot4, std::chrono::milliseconds(600)),
                 QStringLiteral("platform error: The engine checksum list download timed out. "
                                "127.0.0.1:%1 was too slow or sent nothing. Check that this "
                                "computer is online, then try again.")
                     .arg(server.port()));
    }

    // The list takes the downloads' path: each hop checked, at most 20 of them.
    void expectedChecksumRedirectsFollowTheDownloadRules() {
        HttpTestServer server;
        QVERIFY(server.start());
        qputenv("ZINDLE_ENGINE_BASE_URL", server.baseUrl().toEncoded());
        // The first address is this computer's and passes; the redirect leads to plain HTTP on
        // another one. The message names the redirect's target, which shows that the rule is
        // applied to it as well as to the first address.
        server.setRoute(listPath, HttpTestServer::Response::redirect(
                                      QUrl(QStringLiteral("http://192.0.2.1/sums"))));
        QCOMPARE(expectedChecksumOutcome(godot4),
                 QStringLiteral("failure: The address http://192.0.2.1/sums is refused: downloads "
                                "need HTTPS (plain HTTP only to this computer)."));

        server.setRoute(listPath, HttpTestServer::Response::redirect(server.url(listPath)));
        QCOMPARE(expectedChecksumOutcome(godot4),
                 QStringLiteral("failure: The server redirected the download too many times."));
        // One request comes from the first half, whose count setRoute() did not reset, then 21
        // from the loop: the first request and the 20 redirects followed. The redirect in the last
        // answer is one too many.
        QCOMPARE(server.requestCount(listPath), 1 + 21);
    }

    void cancelStopsTheListFetch() {
        HttpTestServer server;
        QVERIFY(server.start());
        HttpTestServer::Response silent = HttpTestServer::Response::ok("x");
        silent.silent = true;
        server.setRoute(listPath, silent);
        qputenv("ZINDLE_ENGINE_BASE_URL", server.baseUrl().toEncoded());

        // Cancelled before the call, so no request may go out. The count of zero proves it; the
        // outcome's prefix would read the same for a fetch that was begun and then dropped.
        Cancellation early;
        early.cancel();
        QVERIFY2(expectedChecksumOutcome(godot4, std::chrono::seconds(60), early)
                     .startsWith(QLatin1String("cancellation: ")),
                 "a cancelled fetch was started");
        QCOMPARE(server.totalRequestCount(), 0);

        Cancellation cancellation;
        // Waits until the server has seen the request, so that the cancellation meets a fetch
        // under way; the part above covers one not yet started. The thread uses locals by
        // reference and has to end before they do.
        std::thread canceller([&] {
            while (server.requestCount(listPath) == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            cancellation.cancel();
        });
        QElapsedTimer clock;
        clock.start();
        const QString outcome =
            expectedChecksumOutcome(godot4, std::chrono::seconds(60), cancellation);
        // Joined before the checks: a failing QVERIFY returns from the function, and destroying a
        // std::thread that is still joinable ends the whole process.
        canceller.join();
        QVERIFY2(outcome.startsWith(QLatin1String("cancellation: ")), qPrintable(outcome));
        QVERIFY(clock.elapsed() < 30'000);
    }

    void expectedChecksumFollowsARedirect() {
        HttpTestServer server;
        QVERIFY(server.start());
        server.setRoute(listPath, HttpTestServer::Response::redirect(server.url("/assets/sums")));
        server.setRoute(QStringLiteral("/assets/sums"),
                        HttpTestServer::Response::ok(digestA + "  " + zipName.toUtf8() + "\n"));
        qputenv("ZINDLE_ENGINE_BASE_URL", server.baseUrl().toEncoded());
        QCOMPARE(expectedChecksumOutcome(godot4), QString(digestA));
    }

    void expectedChecksumCutOffIsThePlatformsError() {
        HttpTestServer server;
        QVERIFY(server.start());
        HttpTestServer::Response cut =
            HttpTestServer::Response::ok(digestA + "  " + zipName.toUtf8() + "\n");
        // Only 10 of the 168 bytes arrive. The piece must not be parsed as a short list, which
        // would give the "no entry" failure instead.
        cut.cutAfter = 10;
        server.setRoute(listPath, cut);
        qputenv("ZINDLE_ENGINE_BASE_URL", server.baseUrl().toEncoded());
        QVERIFY(expectedChecksumOutcome(godot4).startsWith(QStringLiteral("platform error: ")));
    }

    void expectedChecksumRefusesBadAddresses_data() {
        QTest::addColumn<QByteArray>("base");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("not a valid address")
            << QByteArray("https://exa mple.com") << "failure: Bad checksum address.";
        // Names under .invalid are reserved and do not resolve, so an attempt to connect would
        // give a different error. The expected text also shows that the list's path is appended to
        // the base.
        QTest::newRow("plain HTTP to another computer")
            << QByteArray("http://downloads.invalid")
            << "failure: The address http://downloads.invalid" + listPath +
                   " is refused: downloads need HTTPS (plain HTTP only to this computer).";
    }

    void expectedChecksumRefusesBadAddresses() {
        QFETCH(QByteArray, base);
        QFETCH(QString, outcome);
        qputenv("ZINDLE_ENGINE_BASE_URL", base);
        QCOMPARE(expectedChecksumOutcome(godot4), outcome);
    }

    void checksumListLines_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected"); // empty: no entry
        const QByteArray name = zipName.toUtf8();

        QTest::newRow("two spaces") << digestA + "  " + name + "\n" << QString(digestA);
        QTest::newRow("no final line feed") << digestA + "  " + name << QString(digestA);
        QTest::newRow("upper-case digest") << digestA.toUpper() + "  " + name + "\n"
                                           << QString(digestA);
        QTest::newRow("asterisk form") << digestA + " *" + name + "\n" << QString(digestA);
        QTest::newRow("path before the name") << digestA + "  release/" + name + "\n" << QString();
        // The .sig line starts with the wanted name and carries digestB, so matching on the start
        // of the name would give the wrong digest.
        QTest::newRow("after blank lines and other files")
            << "\n\n" + digestB + "  Godot_v4.3-stable_linux.x86_64.zip\n\n" + digestB + "  " +
                   name + ".sig\n" + digestA + "  " + name + "\n\n"
            << QString(digestA);
        QTest::newRow("first of two matches")
            << digestB + "  " + name + "\n" + digestA + "  " + name + "\n"
            << QString(digestB);
        QTest::newRow("no entry") << digestA + "  Godot_v3.5.3-stable_osx.universal.zip\n"
                                  << QString();
        QTest::newRow("empty list") << QByteArray() << QString();
        QTest::newRow("name alone on its line") << name + "\n" << QString();
        QTest::newRow("name differs in case") << digestA + "  " + name.toLower() + "\n"
                                              << QString();
        QTest::newRow("CRLF line ends")
            << digestB + "  other.zip\r\n" + digestA + "  " + name + "\r\n"
            << QString(digestA);
        QTest::newRow("CRLF, last line without line feed")
            << digestA + "  " + name + "\r" << QString(digestA);
        // A carriage return is dropped only at the end of a line. Here ".bak" follows it, so the
        // name read is five characters longer than the archive's and does not match.
        QTest::newRow("a carriage return inside a line stays") << digestA + "  " + name + "\r.bak\n"
                                                               << QString();
        QTest::newRow("several fields, first is the digest") << digestB + " extra ** " + name + "\n"
                                                             << QString(digestB);
        // digestFor() lower-cases whatever stands first on the line, so a caller cannot take its
        // result as proof of 128 hexadecimal digits.
        QTest::newRow("digest is not checked for form") << "XYZ  " + name + "\n"
                                                        << QStringLiteral("xyz");
        QTest::newRow("ill-formed UTF-8 elsewhere")
            << "\xff\xfe  other.zip\n" + digestA + "  " + name + "\n"
            << QString(digestA);
    }

    void checksumListLines() {
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        const std::optional<QString> digest = ChecksumList::digestFor(body, zipName);
        if (expected.isEmpty())
            QCOMPARE(digest, std::nullopt);
        else
            QCOMPARE(digest, expected);
    }

    void illFormedUtf8IsReplacedNotDropped() {
        // A name with a stray byte matches only the name with U+FFFD in its place.
        const QByteArray body = digestA + "  Godot\xff.zip\n";
        QCOMPARE(ChecksumList::digestFor(body, QStringLiteral("Godot.zip")), std::nullopt);
        QCOMPARE(ChecksumList::digestFor(body, QStringLiteral("Godot\uFFFD.zip")),
                 QString(digestA));
    }
};

ZINDLE_TEST_MAIN(EngineVerificationTest)
#include "tst_engineverification.moc"
