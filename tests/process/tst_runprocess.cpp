/*
 * Drives runProcess with small programs and checks what a caller gets back: the lines in order,
 * the exit code or signal number, the error of a failed launch, and the effect of a stop through
 * ProcessBox. Lines gathers the output, while settle folds the outcome into an Ending that a test
 * can compare after the run. Tests with a _data method list their cases there, and the method of
 * the same name runs once per row. Where a test has to act during a run, it keeps the task, works
 * through the event loop, and only then waits for the end.
 */
#include "base/PlatformError.h"
#include "platform/LauncherEnvironment.h"
#include "platform/TerminationSignals.h"
#include "process/LogStore.h"
#include "process/ProcessBox.h"
#include "process/RunProcess.h"

#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <csignal>
#include <memory>
#include <optional>

using namespace zindle;

namespace {

// Collects the lines that runProcess delivers, from whichever thread delivers them.
class Lines {
public:
    // The handler refers to this object, so the object must outlive the run; the tests declare it
    // before they start the program.
    LineHandler handler() {
        return [this](const QString& line) {
            QMutexLocker locker(&m_lock);
            m_lines.append(line);
        };
    }
    // Returns a copy made under the lock, so a test can look at the lines while more are still
    // arriving.
    QStringList taken() const {
        QMutexLocker locker(&m_lock);
        return m_lines;
    }

private:
    // Mutable because taken is const but still has to lock.
    mutable QMutex m_lock;
    QStringList m_lines;
};

// Either status or error is set after settle; resumedOn is set in both cases.
struct Ending {
    std::optional<int> status;
    std::optional<PlatformError> error;
    QThread* resumedOn = nullptr;
};

QCoro::Task<Ending> settle(QCoro::Task<int> run) {
    Ending ending;
    try {
        ending.status = co_await run;
    } catch (const PlatformError& error) {
        ending.error = error;
    }
    // Read after the co_await, so it names the thread on which the coroutine went on once the run
    // was over.
    ending.resumedOn = QThread::currentThread();
    co_return ending;
}

// Returns only when the program has ended, so a test that wants to stop a program midway starts
// the task itself. A null box is accepted for runs that nobody will stop.
Ending runWriter(const QStringList& commands, std::shared_ptr<ProcessBox> box, Lines& lines) {
    return QCoro::waitFor(settle(runProcess(test::testProgram(QStringLiteral("zindle_writer")),
                                            commands, std::move(box), lines.handler())));
}

// What QProcess itself says when it cannot start `program` in the environment runProcess
// gives it (with an environment of its own, QProcess names execve, not execvp).
QString launchErrorOf(const QString& program) {
    QProcess process;
    process.setProcessEnvironment(LauncherEnvironment::forChildren());
    process.start(program, {});
    process.waitForStarted(-1);
    return process.errorString();
}

} // namespace

class RunProcessTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // As in the launcher, whose threads all block the termination signals; every run below
    // starts its program from such a thread.
    void initTestCase() { TerminationSignals::blockInEveryThread(); }

    // The launcher names the system's zone file in TZ for its own sake; the program sees the
    // user's own TZ, or none. First, while the fewest threads run beside the change.
    void theProgramGetsTheUsersOwnTimeZone_data() {
        // The first column is the user's TZ, where nullopt means not set at all and so differs
        // from an empty value. The second is what the launcher's own TZ must hold afterwards.
        QTest::addColumn<std::optional<QByteArray>>("users");
        QTest::addColumn<QByteArray>("launchers");
        QTest::newRow("unset") << std::optional<QByteArray>() << QByteArray(":/etc/localtime");
        QTest::newRow("set") << std::optional<QByteArray>("Pacific/Auckland")
                             << QByteArray("Pacific/Auckland");
        // The user's value equals the one the launcher would choose itself. It must still reach
        // the program, so comparing values is not enough to tell whose it is.
        QTest::newRow("set to the same file")
            << std::optional<QByteArray>(":/etc/localtime") << QByteArray(":/etc/localtime");
        QTest::newRow("empty") << std::optional<QByteArray>("") << QByteArray();
    }

    void theProgramGetsTheUsersOwnTimeZone() {
        QFETCH(std::optional<QByteArray>, users);
        QFETCH(QByteArray, launchers);
        const std::optional<QByteArray> before =
            qEnvironmentVariableIsSet("TZ") ? std::optional(qgetenv("TZ")) : std::nullopt;
        // A failed QCOMPARE returns from the test early, so the old TZ is put back by a
        // destructor. Otherwise the changed value would leak into the next rows and tests.
        struct Restore {
            std::optional<QByteArray> value;
            ~Restore() { value ? qputenv("TZ", *value) : qunsetenv("TZ"); }
        } restore{before};
        users ? qputenv("TZ", *users) : qunsetenv("TZ");
        LauncherEnvironment::readTimeZoneOnce();
        QCOMPARE(qgetenv("TZ"), launchers);

        Lines delivered;
        // Without a colon, ${TZ-unset} falls back only when TZ is not set. An empty TZ therefore
        // prints "[]" and a missing one "[unset]".
        const Ending ending = QCoro::waitFor(settle(
            runProcess(QStringLiteral("/bin/sh"),
                       {QStringLiteral("-c"), QStringLiteral("printf '[%s]\\n' \"${TZ-unset}\"")},
                       nullptr, delivered.handler())));
        QCOMPARE(ending.status, 0);
        const QString seen = users ? QString::fromLatin1(*users) : QStringLiteral("unset");
        QCOMPARE(delivered.taken(), QStringList{QLatin1Char('[') + seen + QLatin1Char(']')});
    }

    void theProgramGetsTheSignalsTheLauncherBlocks() {
        Lines delivered;
        // /proc/self is grep's own entry, so the line shows the mask that the started program
        // really has, not the launcher's.
        const Ending ending = QCoro::waitFor(
            settle(runProcess(QStringLiteral("/bin/grep"),
                              {QStringLiteral("^SigBlk:"), QStringLiteral("/proc/self/status")},
                              nullptr, delivered.handler())));
        QCOMPARE(ending.status, 0);
        const QStringList lines = delivered.taken();
        QCOMPARE(lines.size(), 1);
        bool parsed = false;
        // The seven characters of "SigBlk:" are cut off; what remains is a blank and the mask in
        // hexadecimal.
        const qulonglong blocked = lines.first().mid(7).trimmed().toULongLong(&parsed, 16);
        QVERIFY2(parsed, qPrintable(lines.first()));
        // Signal n is bit n - 1 of the mask: SIGTERM is 15, so it is bit 14, or 0x4000.
        for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP})
            QVERIFY2(!((blocked >> (signalNumber - 1)) & 1U), qPrintable(lines.first()));
    }

    void linesGoIntoTheLogInOrderBatchByBatch() {
        LogStore log;
        // The writer produces 5000 + 2 lines, and the size check below relies on that reaching
        // maxLines. The pauses make it likely that "middle" and "tail" come in batches of their
        // own.
        const Ending ending = QCoro::waitFor(
            settle(runProcess(test::testProgram(QStringLiteral("zindle_writer")),
                              {QStringLiteral("repeat:5000:line\\n"), QStringLiteral("sleep:50"),
                               QStringLiteral("err:middle\\r\\n"), QStringLiteral("sleep:50"),
                               QStringLiteral("out:tail")},
                              nullptr, log)));
        QCOMPARE(ending.status, std::optional<int>(0));
        QCoreApplication::processEvents();
        // Bounded like every log, the newest entries last, each line one entry.
        QCOMPARE(log.lines().size(), LogStore::maxLines);
        QCOMPARE(log.lines().last(), QStringLiteral("tail"));
        // The carriage return sent after "middle" is gone here. A line handler would get it, as
        // the row on carriage returns below shows.
        QCOMPARE(log.lines().at(log.lines().size() - 2), QStringLiteral("middle"));
        QCOMPARE(log.lines().at(log.lines().size() - 3), QStringLiteral("line"));
    }

    void deliversEveryLineBeforeReturning_data() {
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("last line without a line feed")
            << QStringList{"out:a\\nb"} << QStringList{"a", "b"};
        QTest::newRow("no output") << QStringList{} << QStringList{};
        QTest::newRow("one empty line") << QStringList{"out:\\n"} << QStringList{""};
        // Each line feed ends one line, so four of them give four lines, and no empty fifth
        // follows the last.
        QTest::newRow("empty lines keep their place")
            << QStringList{"out:\\n\\nx\\n\\n"} << QStringList{"", "", "x", ""};
        // Only the line feed ends a line; carriage returns before it or in the middle are handed
        // on.
        QTest::newRow("carriage returns stay in the line")
            << QStringList{"out:done\\r\\n50%\\r100%\\n"} << QStringList{"done\r", "50%\r100%"};
        // Both outputs are joined as one stream of bytes before it is cut into lines, so "par"
        // from one and "tial" from the other make a single line.
        QTest::newRow("standard error joins standard output in order")
            << QStringList{"out:one\\n", "err:two\\n", "out:three\\n", "err:par", "out:tial\\n"}
            << QStringList{"one", "two", "three", "partial"};
        // "é" is C3 A9 in UTF-8. The pause lets the first byte arrive alone, so it has to be kept
        // until the second comes instead of being decoded by itself.
        QTest::newRow("character split across two reads")
            << QStringList{"out:caf\\xc3", "sleep:300", "out:\\xa9 au lait\\n"}
            << QStringList{QStringLiteral("café au lait")};
        // The byte FF never occurs in UTF-8, so it becomes the replacement character and its
        // neighbours stay.
        QTest::newRow("ill-formed byte")
            << QStringList{"out:a\\xffb\\n"} << QStringList{QStringLiteral("a\uFFFDb")};
        // The program must find its input ended at once; one that reads input would otherwise wait
        // forever.
        QTest::newRow("standard input is at its end")
            << QStringList{"stdin"} << QStringList{"stdin ended after 0 bytes"};
        // Pads an empty string to 59 characters, so with its line feed each line is 60 bytes.
        // 20000 of them make 1'200'000 bytes, far more than a pipe usually holds, and the last
        // part may still be unread when the program exits.
        const QString sixty = QStringLiteral("%1").arg(QString(), 59, u'=');
        QTest::newRow("a burst written just before the end")
            << QStringList{"repeat:20000:" + sixty + "\\n", "out:end"}
            << QStringList(20000, sixty) + QStringList{"end"};
    }

    void deliversEveryLineBeforeReturning() {
        QFETCH(QStringList, commands);
        QFETCH(QStringList, lines);
        Lines delivered;
        const Ending ending = runWriter(commands, nullptr, delivered);
        QCOMPARE(ending.status, 0);
        QCOMPARE(delivered.taken(), lines);
        // Whichever thread delivered the lines, the caller goes on where it started the run.
        QCOMPARE(ending.resumedOn, QThread::currentThread());
    }

    void returnsTheExitCodeOrTheSignalNumber_data() {
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<int>("status");
        QTest::newRow("exit code 0") << QStringList{} << 0;
        QTest::newRow("exit code 3") << QStringList{"exit:3"} << 3;
        QTest::newRow("exit code 255") << QStringList{"exit:255"} << 255;
        // The signal's plain number is returned, 9 here, not 128 + 9 as a shell would report. The
        // status alone thus cannot tell this from an exit code of 9.
        QTest::newRow("killed by SIGKILL")
            << QStringList{"signal:" + QString::number(SIGKILL)} << int(SIGKILL);
        QTest::newRow("killed by SIGTERM")
            << QStringList{"signal:" + QString::number(SIGTERM)} << int(SIGTERM);
        QTest::newRow("killed by SIGUSR1")
            << QStringList{"signal:" + QString::number(SIGUSR1)} << int(SIGUSR1);
    }

    void returnsTheExitCodeOrTheSignalNumber() {
        QFETCH(QStringList, commands);
        QFETCH(int, status);
        Lines delivered;
        QCOMPARE(runWriter(commands, nullptr, delivered).status, status);
    }

    void outputBeforeADeathBySignalIsDelivered() {
        Lines delivered;
        // "last words" has no line feed and the program dies right after it, so the rest of the
        // output must be handed on at the end as a line.
        const Ending ending = runWriter(
            {"out:first\\nlast words", "signal:" + QString::number(SIGKILL)}, nullptr, delivered);
        QCOMPARE(ending.status, int(SIGKILL));
        QCOMPARE(delivered.taken(), (QStringList{"first", "last words"}));
    }

    void stopWhileRunningEndsTheProgramAndKeepsItsOutput() {
        // The test keeps its own share of the box, so it can still ask it about the run after the
        // end.
        const auto box = std::make_shared<ProcessBox>();
        Lines delivered;
        auto run = settle(runProcess(test::testProgram(QStringLiteral("zindle_writer")),
                                     {"onterm:terminated\\n", "out:ready\\n", "sleep:30000"}, box,
                                     delivered.handler()));
        // The line arrives while the program still runs.
        QTRY_COMPARE(delivered.taken(), QStringList{"ready"});
        QVERIFY(box->isRunning());
        QVERIFY(!box->stopRequested());

        // The writer answers SIGTERM by printing "terminated" and then still dies of the signal,
        // so both the line and the status 15 are expected.
        box->stop();
        const Ending ending = QCoro::waitFor(run);
        QCOMPARE(ending.status, int(SIGTERM));
        QCOMPARE(delivered.taken(), (QStringList{"ready", "terminated"}));
        QVERIFY(box->stopRequested());
        QVERIFY(!box->isRunning());
    }

    void stopAfterTheEndSendsNothing() {
        const auto box = std::make_shared<ProcessBox>();
        Lines delivered;
        QCOMPARE(runWriter({"out:done\\n", "exit:4"}, box, delivered).status, 4);
        QVERIFY(!box->isRunning());

        // The process object is gone by now; the request must not reach for it.
        box->stop();
        box->stop();
        // Gives a stop that was queued for later its chance to run, so that it would show here and
        // not in another test.
        QCoreApplication::processEvents();
        QVERIFY(box->stopRequested());
        QVERIFY(!box->isRunning());
        QCOMPARE(delivered.taken(), QStringList{"done"});
    }

    void stopBeforeTheLaunchEndsTheProgramAtOnce() {
        const auto box = std::make_shared<ProcessBox>();
        // The box remembers the request, and the run that is given it afterwards acts on it.
        box->stop();
        Lines delivered;
        const Ending ending = runWriter({"sleep:30000", "out:too late\\n"}, box, delivered);
        // The status shows that the program was started and then ended, not left out. The line
        // after its sleep of 30 seconds must not appear.
        QCOMPARE(ending.status, int(SIGTERM));
        QVERIFY(delivered.taken().isEmpty());
        QVERIFY(box->stopRequested());
        QVERIFY(!box->isRunning());
    }

    void launchFailureThrowsThePlatformsDescription_data() {
        QTest::addColumn<QString>("program");
        const QDir temp(QDir::tempPath());
        QTest::newRow("missing file") << temp.filePath(QStringLiteral("no-such-program"));
        // A folder exists at this path but cannot be executed, so the launch fails for another
        // reason than in the row above.
        QTest::newRow("folder") << temp.path();
        const QString plain = temp.filePath(QStringLiteral("not-executable"));
        // Files made by QFile get no execute permission, and none is added here, so the script
        // cannot be started despite its first line.
        QFile file(plain);
        if (file.open(QIODevice::WriteOnly))
            file.write("#!/bin/sh\necho hi\n");
        QTest::newRow("file without execute permission") << plain;
    }

    void launchFailureThrowsThePlatformsDescription() {
        QFETCH(QString, program);
        const auto box = std::make_shared<ProcessBox>();
        Lines delivered;
        const Ending ending =
            QCoro::waitFor(settle(runProcess(program, {"out:never\\n"}, box, delivered.handler())));
        QVERIFY(!ending.status);
        QVERIFY(ending.error);
        QVERIFY(!ending.error->description().isEmpty());
        // The three rows fail for different reasons, so the expected text is taken from QProcess
        // for the same program instead of being written out.
        QCOMPARE(ending.error->description(), launchErrorOf(program));
        QVERIFY(!ending.error->isCancellation());
        QVERIFY(delivered.taken().isEmpty());

        // A launch that failed leaves the box as a finished run does: nothing runs, and a later
        // stop is only recorded.
        QVERIFY(!box->isRunning());
        box->stop();
        QVERIFY(box->stopRequested());
        QVERIFY(!box->isRunning());
    }
};

ZINDLE_TEST_MAIN(RunProcessTest)
#include "tst_runprocess.moc"
