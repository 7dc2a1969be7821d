#include "engine/EngineManager.h"
#include "model/InstallRecord.h"
#include "platform/InstanceChannel.h"
#include "platform/PlatformProfile.h"

#include "SetupFixture.h"
#include "TestEnvironment.h"
#include "ZindleProcess.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace zindle;
using zindle::test::HttpTestServer;
using zindle::test::SetupFixture;
using zindle::test::Zindle;

namespace {

// What a launcher says while another one plays.
const QString anotherIsPlaying = QStringLiteral("Another 3D Zindle is playing the game.");

// Every path below the install folder with its size and time, to see that nothing changed.
QStringList installSnapshot() {
    QStringList entries;
    // Hidden entries are included, or a changed dot file would go unnoticed.
    QDirIterator it(EngineManager::base(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // The time is in milliseconds, so a file rewritten at the same size still shows up as a
        // change.
        entries << QStringLiteral("%1 %2 %3")
                       .arg(info.filePath())
                       .arg(info.size())
                       .arg(info.lastModified().toMSecsSinceEpoch());
    }
    // The iterator promises no order, and unsorted lists of the same tree could differ.
    entries.sort();
    return entries;
}

// Whether process `pid` has `path` open.
bool holdsOpen(qint64 pid, const QString& path) {
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    const QStringList entries = fds.entryList(QDir::System | QDir::NoDotAndDotDot);
    return std::any_of(entries.cbegin(), entries.cend(), [&](const QString& fd) {
        return QFile::symLinkTarget(fds.filePath(fd)) == path;
    });
}

} // namespace

class OneInstanceTest : public QObject {
    Q_OBJECT

private:
    // Also keeps every launcher's size probes on loopback.
    std::unique_ptr<SetupFixture> fixture;

private Q_SLOTS:
    void init() {
        SetupFixture::clearInstallation();
        fixture = std::make_unique<SetupFixture>();
    }

    void cleanup() { fixture.reset(); }

    void secondWindowStartBringsTheFirstForward() {
        // Without a command the launcher opens its window; the offscreen platform lets it do so
        // without a display.
        Zindle first({}, {QStringLiteral("QT_QPA_PLATFORM=offscreen")});
        QVERIFY(first.started());
        QTRY_VERIFY_WITH_TIMEOUT(InstanceChannel::isWindowRunning(), 20'000);

        Zindle second({}, {QStringLiteral("QT_QPA_PLATFORM=offscreen")});
        QVERIFY(second.started());
        QVERIFY2(second.finish(20'000), qPrintable(second.report()));
        // Handing over to the open window is a normal end, not an error.
        QCOMPARE(second.exitCode(), 0);
        // The first window is still there, and still the one that answers.
        QVERIFY(InstanceChannel::isWindowRunning());
        QVERIFY(InstanceChannel::bringRunningWindowForward());
    }

    void twoWindowsStartedAtTheSameInstantOpenOne() {
        const QString barrier = QDir::tempPath() + QStringLiteral("/window-barrier");
        for (int pair = 0; pair < 5; ++pair) {
            // Both shells wait on the same FIFO, which the test holds open, and start the
            // launcher at once when the test closes it: both reads end at the same instant.
            QFile::remove(barrier);
            QCOMPARE(::mkfifo(QFile::encodeName(barrier).constData(), 0600), 0);
            int held = ::open(QFile::encodeName(barrier).constData(), O_RDWR | O_CLOEXEC);
            QVERIFY(held >= 0);
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            std::array<std::unique_ptr<QProcess>, 2> windows;
            for (auto& window : windows) {
                window = std::make_unique<QProcess>();
                window->setProcessEnvironment(environment);
                window->setStandardInputFile(QProcess::nullDevice());
                window->start(QStringLiteral("/bin/sh"),
                              {QStringLiteral("-c"), QStringLiteral("read _ < \"$1\"; exec \"$2\""),
                               QStringLiteral("sh"), barrier,
                               QStringLiteral(ZINDLE_BINARY_DIR "/zindle")});
                QVERIFY(window->waitForStarted(10'000));
            }
            for (auto& window : windows)
                QTRY_VERIFY_WITH_TIMEOUT(holdsOpen(window->processId(), barrier), 10'000);
            ::close(held);
            const auto ended = [&] {
                return int(std::count_if(windows.cbegin(), windows.cend(), [](const auto& w) {
                    return w->state() == QProcess::NotRunning;
                }));
            };
            QTRY_VERIFY_WITH_TIMEOUT(ended() >= 1, 20'000);
            QTRY_VERIFY_WITH_TIMEOUT(InstanceChannel::isWindowRunning(), 20'000);
            QCOMPARE(ended(), 1);
            for (auto& window : windows) {
                if (window->state() == QProcess::NotRunning) {
                    QCOMPARE(window->exitStatus(), QProcess::NormalExit);
                    QCOMPARE(window->exitCode(), 0);
                }
            }
            for (auto& window : windows) {
                window->terminate();
                QVERIFY(window->waitForFinished(20'000) || window->state() == QProcess::NotRunning);
            }
            QTRY_VERIFY_WITH_TIMEOUT(!InstanceChannel::isWindowRunning(), 20'000);
        }
    }

    // SIGKILL leaves the window's socket behind; nobody answers there, and the next window
    // takes the channel over.
    void aSocketLeftByAKilledWindowIsTakenOver() {
        {
            Zindle first({}, {QStringLiteral("QT_QPA_PLATFORM=offscreen")});
            QVERIFY(first.started());
            QTRY_VERIFY_WITH_TIMEOUT(InstanceChannel::isWindowRunning(), 20'000);
            QCOMPARE(::kill(static_cast<pid_t>(first.pid()), SIGKILL), 0);
            QVERIFY(!first.finish(20'000)); // ended by the signal
        }
        // Proves that the kill left a socket file; otherwise the takeover below would have nothing
        // to take over.
        QVERIFY(QFileInfo::exists(QDir::tempPath() + QLatin1Char('/') + InstanceChannel::name()));
        // A file at the socket's path is no proof of a window: both calls have to find that nobody
        // answers.
        QVERIFY(!InstanceChannel::isWindowRunning());
        QVERIFY(!InstanceChannel::bringRunningWindowForward());

        Zindle next({}, {QStringLiteral("QT_QPA_PLATFORM=offscreen")});
        QVERIFY(next.started());
        QTRY_VERIFY_WITH_TIMEOUT(InstanceChannel::isWindowRunning(), 20'000);
        QVERIFY(InstanceChannel::bringRunningWindowForward());
    }

    void theWindowListensAndProbesTheSizeOnceShown() {
        Zindle first({}, {QStringLiteral("QT_QPA_PLATFORM=offscreen")});
        QVERIFY(first.started());
        QTRY_VERIFY_WITH_TIMEOUT(InstanceChannel::isWindowRunning(), 20'000);
        // The download size is probed once per start: the game's archive and the engine's.
        HttpTestServer& server = fixture->server();
        const QString engine = SetupFixture::archivePath(EngineManager::godot3());
        QTRY_COMPARE_WITH_TIMEOUT(server.requestCount(SetupFixture::gamePath(), "HEAD"), 1, 20'000);
        QCOMPARE(server.requestCount(engine, "HEAD"), 1);
        // One HEAD for each of the two archives makes 2, so a GET or a repeated probe up to here
        // fails the test.
        QCOMPARE(server.totalRequestCount(), 2);

        // A channel opened while the window listens leaves the window's socket alone.
        InstanceChannel late;
        QVERIFY(!late.listen());
        QVERIFY(InstanceChannel::bringRunningWindowForward());
    }

    // Once shown, the window asks whether the game has changed, with the conditions of its
    // record, and keeps the answer; started again within the hour, it asks nothing.
    void theShownWindowAsksWhetherTheGameChangedAtMostHourly() {
        SetupFixture::installReady(EngineManager::godot3());
        SetupFixture::recordInstall({"\"grix-1\"", {}, -1},
                                    QDateTime::currentDateTimeUtc().addDays(-2),
                                    QDateTime::currentDateTimeUtc().addSecs(-2 * 3600));
        auto changed = HttpTestServer::Response::ok(QByteArray(5000, 'z'));
        changed.etag = "\"grix-2\"";
        HttpTestServer& server = fixture->server();
        server.setRoute(SetupFixture::gamePath(), changed);
        const auto questions = [&server] {
            return server.requestHeaders(SetupFixture::gamePath(), "If-None-Match")
                .count("\"grix-1\"");
        };
        {
            Zindle first({}, {QStringLiteral("QT_QPA_PLATFORM=offscreen")});
            QVERIFY(first.started());
            QTRY_COMPARE_WITH_TIMEOUT(questions(), 1, 20'000);
            QTRY_VERIFY_WITH_TIMEOUT(InstallRecord::read().value_or(InstallRecord()).changed,
                                     20'000);
        }
        server.resetRequestCounts();
        Zindle again({}, {QStringLiteral("QT_QPA_PLATFORM=offscreen")});
        QVERIFY(again.started());
        // Past the two seconds the window waits before its first question, none has come, nor
        // a size probe for a game that is installed.
        QTRY_VERIFY_WITH_TIMEOUT(InstanceChannel::isWindowRunning(), 20'000);
        QTest::qWait(3000);
        QCOMPARE(questions(), 0);
        QCOMPARE(server.totalRequestCount(), 0);
    }

    void aSecondRunIsRefusedWhileTheFirstWorks() {
        SetupFixture::installReady(EngineManager::godot3());
        Zindle first({QStringLiteral("play")}, {QStringLiteral("FAKE_GODOT_PLAY_MS=60000")});
        QVERIFY(first.started());
        QVERIFY2(first.waitForOutputLine(QStringLiteral("Starting the game\u2026")),
                 qPrintable(first.report()));
        const QStringList before = installSnapshot();

        for (const QStringList& command :
             {QStringList{QStringLiteral("play")}, QStringList{QStringLiteral("update")},
              QStringList{QStringLiteral("reinstall"), QStringLiteral("--yes")},
              QStringList{QStringLiteral("remove"), QStringLiteral("--yes")}}) {
            Zindle second(command);
            QVERIFY(second.started());
            QVERIFY2(second.finish(30'000), qPrintable(second.report()));
            QCOMPARE(second.exitCode(), 1);
            QVERIFY2(second.err() == QStringList{anotherIsPlaying}, qPrintable(second.report()));
            QVERIFY2(second.out().isEmpty(), qPrintable(second.report()));
        }
        QCOMPARE(installSnapshot(), before);

        Zindle status({QStringLiteral("status")});
        QVERIFY(status.started());
        QVERIFY2(status.finish(60'000), qPrintable(status.report()));
        QCOMPARE(status.exitCode(), 0);
        QVERIFY2(status.out().contains(QStringLiteral("Another 3D Zindle is running.")),
                 qPrintable(status.report()));
        // The state line says what the other launcher does.
        QVERIFY2(
            status.out().contains(QStringLiteral("State: Needs something: ") + anotherIsPlaying),
            qPrintable(status.report()));
    }

    void aLockLeftByAKilledLauncherDoesNotBlock() {
        SetupFixture::installReady(EngineManager::godot3());
        {
            Zindle first({QStringLiteral("play")}, {QStringLiteral("FAKE_GODOT_PLAY_MS=3000")});
            QVERIFY(first.started());
            QVERIFY2(first.waitForOutputLine(QStringLiteral("Starting the game\u2026")),
                     qPrintable(first.report()));
            QCOMPARE(::kill(static_cast<pid_t>(first.pid()), SIGKILL), 0);
            first.finish(10'000);
        }
        Zindle next({QStringLiteral("play")}, {QStringLiteral("FAKE_GODOT_PLAY_MS=100")});
        QVERIFY(next.started());
        QVERIFY2(next.finish(60'000), qPrintable(next.report()));
        QVERIFY2(next.err().filter(QStringLiteral("Another 3D Zindle")).isEmpty(),
                 qPrintable(next.report()));
        QVERIFY2(next.out().contains(QStringLiteral("Starting the game\u2026")),
                 qPrintable(next.report()));
    }

    // A launcher killed during a download cannot remove its temporary folder; the next start of
    // either face does, before anything is asked of it.
    void aFolderLeftByAKilledLauncherGoesAtTheNextStart_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("the window") << QStringList();
        QTest::newRow("the terminal") << QStringList{QStringLiteral("status")};
    }
    void aFolderLeftByAKilledLauncherGoesAtTheNextStart() {
        QFETCH(QStringList, arguments);
        auto slow = HttpTestServer::Response::ok(QByteArray(2'000'000, 'z'));
        slow.chunkSize = 10'000;
        slow.chunkDelay = std::chrono::milliseconds(50);
        fixture->server().setRoute(SetupFixture::gamePath(), slow);
        const auto leftovers = [] {
            return QDir(PlatformProfile::current().downloadsFolder())
                .entryList({QStringLiteral("zindle-*")}, QDir::Dirs);
        };
        QVERIFY(leftovers().isEmpty());
        {
            Zindle killed({QStringLiteral("play")});
            QVERIFY(killed.started());
            QTRY_VERIFY_WITH_TIMEOUT(!leftovers().isEmpty(), 20'000);
            QCOMPARE(::kill(static_cast<pid_t>(killed.pid()), SIGKILL), 0);
            killed.finish(10'000);
        }
        QCOMPARE(leftovers().size(), 1);
        Zindle next(arguments, {QStringLiteral("QT_QPA_PLATFORM=offscreen")});
        QVERIFY(next.started());
        if (arguments.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(leftovers().isEmpty(), 20'000);
            return;
        }
        // A command ends by itself, long after its start has removed the folder. It is awaited
        // first: an event loop run meanwhile could see it end, and waiting for a process that
        // has already ended reports a failure.
        QVERIFY2(next.finish(60'000), qPrintable(next.report()));
        QCOMPARE(next.exitCode(), 0);
        QVERIFY(leftovers().isEmpty());
    }
};

ZINDLE_TEST_MAIN(OneInstanceTest)
#include "tst_oneinstance.moc"
