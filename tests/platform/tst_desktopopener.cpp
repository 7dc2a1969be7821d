/*
 * Checks how a folder or a web address is handed to the desktop, by putting a recording program
 * named xdg-open on the PATH and reading back what it wrote. The setup blocks the termination
 * signals and replaces the PATH once for all tests; the record file is removed before each test,
 * so its lines belong to the current one. The openers run as separate processes, so results are
 * polled for with a time limit.
 */
#include "platform/DesktopOpener.h"
#include "platform/FolderDisplay.h"
#include "platform/TerminationSignals.h"

#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <functional>
#include <unistd.h>

using namespace zindle;

// The desktop's opener is started with the signal mask the launcher started with, detached.
class DesktopOpenerTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_bin;
    QString m_record;

private Q_SLOTS:
    void initTestCase() {
        // As in the launcher, whose threads all block the termination signals.
        TerminationSignals::blockInEveryThread();
        QVERIFY(m_bin.isValid());
        QVERIFY(QFile::link(test::testProgram(QStringLiteral("fake_opener")),
                            m_bin.filePath(QStringLiteral("xdg-open"))));
        // Replaces the whole PATH and does not extend it, so a lookup of xdg-open can find only
        // the link made above and not the desktop's own.
        qputenv("PATH", QFile::encodeName(m_bin.path()));
        // No session bus: the folder is not shown through the file manager's D-Bus interface.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
        m_record = m_bin.filePath(QStringLiteral("record"));
        qputenv("FAKE_OPENER_RECORD", QFile::encodeName(m_record));
    }

    // The tests count lines in the record, so a leftover from an earlier row would satisfy a wait
    // too soon.
    void init() { QFile::remove(m_record); }
    // Keeps an exit status set by one row from being inherited by the openers of later tests.
    void cleanup() { qunsetenv("FAKE_OPENER_EXIT"); }

    void theOpenerGetsTheSignalsAndOutlivesTheLauncher_data() {
        QTest::addColumn<std::function<void()>>("open");
        QTest::addColumn<QString>("argument");
        const QString folder = QDir::tempPath();
        QTest::newRow("a folder without the file manager's interface")
            << std::function<void()>([folder] { FolderDisplay::show(folder); }) << folder;
        const QUrl address(QStringLiteral("https://example.org/a%20page?x=1"));
        QTest::newRow("a web address")
            << std::function<void()>([address] { DesktopOpener::open(address); })
            << QStringLiteral("https://example.org/a%20page?x=1");
    }

    void theOpenerGetsTheSignalsAndOutlivesTheLauncher() {
        QFETCH(std::function<void()>, open);
        QFETCH(QString, argument);
        // Returns without the opener's result; what the opener saw is learned from its record.
        open();
        // The last line is written.
        QTRY_VERIFY_WITH_TIMEOUT(!readRecord().filter(QStringLiteral("session: ")).isEmpty(),
                                 20'000);
        const QStringList lines = readRecord();
        // Comparing the whole list proves that there was exactly one argument and that it came
        // through unaltered: "%20" is still encoded and "?x=1" is still attached.
        QCOMPARE(lines.filter(QStringLiteral("arg: ")),
                 QStringList{QStringLiteral("arg: ") + argument});
        // An entry with nothing after the colon means no blocked signals, although this process
        // blocked the termination signals in initTestCase().
        QVERIFY2(lines.contains(QStringLiteral("blocked:")), qPrintable(lines.join('\n')));
        const QString parent = QStringLiteral("parent: %1").arg(QCoreApplication::applicationPid());
        // Another parent and another session than this process has are the signs of a detached
        // opener, one that does not end with the launcher's session.
        QVERIFY2(!lines.contains(parent), qPrintable(lines.join('\n')));
        const QString session = QStringLiteral("session: %1").arg(::getsid(0));
        QVERIFY2(!lines.contains(session), qPrintable(lines.join('\n')));
    }

    // xdg-open's own verdict comes back: a status of its own when nothing answered.
    void anOpenerThatFailsIsTold_data() {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<bool>("told");
        QTest::newRow("opened") << QByteArray("0") << false;
        QTest::newRow("no program for it") << QByteArray("3") << true;
        QTest::newRow("the program failed") << QByteArray("4") << true;
    }

    void anOpenerThatFailsIsTold() {
        QFETCH(QByteArray, status);
        QFETCH(bool, told);
        // Set before the openers start, because a child process gets its environment at its start.
        qputenv("FAKE_OPENER_EXIT", status);
        int folderNotShown = 0;
        int linkNotOpened = 0;
        FolderDisplay::show(QDir::tempPath(), [&] { ++folderNotShown; });
        DesktopOpener::open(QUrl(QStringLiteral("https://example.org/")), [&] { ++linkNotOpened; });
        // Both openers have written their records and ended.
        QTRY_COMPARE_WITH_TIMEOUT(readRecord().filter(QStringLiteral("session: ")).size(), 2,
                                  20'000);
        if (told) {
            QTRY_COMPARE_WITH_TIMEOUT(folderNotShown, 1, 20'000);
            QTRY_COMPARE_WITH_TIMEOUT(linkNotOpened, 1, 20'000);
        } else {
            // The verdict of a success is in once the opener's waiting child has ended.
            QTest::qWait(500);
            // That a callback is not called cannot be waited for, so the counts are read after a
            // fixed pause.
            QCOMPARE(folderNotShown, 0);
            QCOMPARE(linkNotOpened, 0);
        }
    }

private:
    // A record that does not exist yet gives an empty list, which lets the callers poll from the
    // moment an opener is started.
    QStringList readRecord() const {
        QFile file(m_record);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

ZINDLE_TEST_MAIN(DesktopOpenerTest)
#include "tst_desktopopener.moc"
