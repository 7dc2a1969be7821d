#include "download/FailureSentences.h"
#include "download/RetryPolicy.h"

#include "TestEnvironment.h"

#include <QTest>
#include <QTimeZone>

namespace FailureSentences = zindle::FailureSentences;
namespace RetryPolicy = zindle::RetryPolicy;
using namespace std::chrono_literals;
using Seconds = std::optional<std::chrono::seconds>;

Q_DECLARE_METATYPE(Seconds)

class RetryPolicyTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Where a request went, as every sentence names it: never a user name or password.
    void whereNamesTheHostAndItsPort_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("where");
        QTest::newRow("the scheme's own port") << "https://github.com/a.zip"
                                               << "github.com";
        QTest::newRow("a port of its own") << "http://127.0.0.1:8080/a"
                                           << "127.0.0.1:8080";
        QTest::newRow("a password") << "https://me:secret@example.org/a"
                                    << "example.org";
        QTest::newRow("IPv6") << "http://[::1]:81/a"
                              << "[::1]:81";
    }

    void whereNamesTheHostAndItsPort() {
        QFETCH(QString, address);
        QFETCH(QString, where);
        QCOMPARE(FailureSentences::where(QUrl(address)), where);
    }

    // The kinds of network failure the table test cannot make on loopback.
    void networkSentencesSayWhatFailedWhereAndWhatToDo_data() {
        QTest::addColumn<QNetworkReply::NetworkError>("error");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("lost") << QNetworkReply::RemoteHostClosedError
                              << "The connection to github.com was lost (Connection closed). "
                                 "Check that this computer is online, then try again.";
        QTest::newRow("proxy") << QNetworkReply::ProxyConnectionRefusedError
                               << "The proxy on the way to github.com failed (Connection closed). "
                                  "Check the proxy settings (https_proxy), then try again.";
        QTest::newRow("any other") << QNetworkReply::ProtocolFailure
                                   << "The download from github.com failed (Connection closed). "
                                      "Check that this computer is online, then try again.";
    }

    void networkSentencesSayWhatFailedWhereAndWhatToDo() {
        QFETCH(QNetworkReply::NetworkError, error);
        QFETCH(QString, sentence);
        // The system's own full stop is not doubled.
        QCOMPARE(FailureSentences::network(error, QStringLiteral("github.com"),
                                           QStringLiteral("Connection closed.")),
                 sentence);
    }

    void transientStatusesAreTheBusyOnes() {
        QList<int> transient;
        // Goes through every status from 100 to 599, so a status wrongly added to the transient
        // ones fails the test just as a missing one does.
        for (int status = 100; status < 600; ++status)
            if (RetryPolicy::isTransientStatus(status))
                transient.append(status);
        QCOMPARE(transient, (QList<int>{408, 429, 500, 502, 503, 504}));
    }

    void networkErrorsWorthAnotherAttempt() {
        const QString host = QStringLiteral("github.com");
        QCOMPARE(RetryPolicy::transientCause(QNetworkReply::RemoteHostClosedError, host),
                 QStringLiteral("The connection to github.com was lost"));
        QCOMPARE(RetryPolicy::transientCause(QNetworkReply::ConnectionRefusedError, host),
                 QStringLiteral("The connection to github.com was refused"));
        QCOMPARE(RetryPolicy::transientCause(QNetworkReply::HostNotFoundError, host),
                 QStringLiteral("The address of github.com could not be found"));
        QCOMPARE(RetryPolicy::transientCause(QNetworkReply::TimeoutError, host),
                 QStringLiteral("The download from github.com stalled"));
        QCOMPARE(RetryPolicy::statusCause(503, QStringLiteral("127.0.0.1:8080")),
                 QStringLiteral("127.0.0.1:8080 answered with error 503"));
        // A refused certificate or a refused request does not get better by asking again.
        QCOMPARE(RetryPolicy::transientCause(QNetworkReply::SslHandshakeFailedError, host),
                 std::nullopt);
        QCOMPARE(RetryPolicy::transientCause(QNetworkReply::ContentNotFoundError, host),
                 std::nullopt);
        QCOMPARE(RetryPolicy::transientCause(QNetworkReply::OperationCanceledError, host),
                 std::nullopt);
    }

    void delays_data() {
        QTest::addColumn<int>("retry");
        QTest::addColumn<Seconds>("retryAfter");
        QTest::addColumn<int>("seconds");

        // Without a wish from the server the wait grows fourfold with each retry: 1, 4, 16
        // seconds.
        QTest::newRow("first") << 1 << Seconds() << 1;
        QTest::newRow("second") << 2 << Seconds() << 4;
        QTest::newRow("third") << 3 << Seconds() << 16;
        // The server's figure replaces the usual step even when it is shorter: 2 s instead of 16.
        QTest::newRow("server asks for less") << 3 << Seconds(2s) << 2;
        QTest::newRow("server asks for more, under a minute") << 1 << Seconds(30s) << 30;
        QTest::newRow("server asks for nothing") << 2 << Seconds(0s) << 0;
        QTest::newRow("59 s is taken") << 2 << Seconds(59s) << 59;
        // The limit is exclusive: 59 s is followed, while 60 s falls back to the 4 s of the second
        // retry instead of being shortened to fit.
        QTest::newRow("a minute is too long") << 2 << Seconds(60s) << 4;
        QTest::newRow("an hour is too long") << 3 << Seconds(3600s) << 16;
    }

    void delays() {
        QFETCH(int, retry);
        QFETCH(Seconds, retryAfter);
        QFETCH(int, seconds);
        QCOMPARE(RetryPolicy::delay(retry, retryAfter), std::chrono::seconds(seconds));
    }

    void retryAfterValues_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<Seconds>("expected");

        QTest::newRow("seconds") << QByteArray("7") << Seconds(7s);
        QTest::newRow("spaces") << QByteArray(" 12 ") << Seconds(12s);
        QTest::newRow("zero") << QByteArray("0") << Seconds(0s);
        // A negative number is no value at all, unlike a date in the past, which gives 0 s.
        QTest::newRow("negative") << QByteArray("-3") << Seconds();
        // The header may hold a date instead of seconds; this one lies nine seconds after the
        // fixed time used in the test.
        QTest::newRow("date ahead") << QByteArray("Fri, 18 Dec 2026 12:00:09 GMT") << Seconds(9s);
        QTest::newRow("date past") << QByteArray("Fri, 18 Dec 2026 11:00:00 GMT") << Seconds(0s);
        QTest::newRow("garbage") << QByteArray("soon") << Seconds();
        QTest::newRow("empty") << QByteArray() << Seconds();
    }

    void retryAfterValues() {
        QFETCH(QByteArray, value);
        QFETCH(Seconds, expected);
        // The current time is passed in, so the date rows give the same result whenever the test
        // runs.
        const QDateTime now(QDate(2026, 12, 18), QTime(12, 0), QTimeZone::utc());
        QCOMPARE(RetryPolicy::parseRetryAfter(value, now), expected);
    }

    void announcementNamesCauseWaitAndCount() {
        // The cause is passed without a full stop, since the wait and the count are joined on
        // after a semicolon.
        QCOMPARE(RetryPolicy::announcement(QStringLiteral("The connection was lost"), 4s, 2),
                 QStringLiteral("The connection was lost; trying again in 4 s (2 of 3)."));
        QCOMPARE(
            RetryPolicy::announcement(QStringLiteral("The server answered with error 503"), 16s, 3),
            QStringLiteral("The server answered with error 503; trying again in 16 s (3 of 3)."));
    }
};

ZINDLE_TEST_MAIN(RetryPolicyTest)
#include "tst_retrypolicy.moc"
