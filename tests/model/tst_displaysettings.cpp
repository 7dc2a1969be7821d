/*
 * Checks how DisplaySettings reads and stores its two values, fullscreen and resolution. The tests
 * write the raw QSettings keys and then build the object, or change the object and then look at
 * the keys. Reading is strict, with an unknown resolution read as "Default", while setting takes
 * any text. init empties the store before each test and each row.
 */
#include "model/DisplaySettings.h"

#include "platform/PlatformProfile.h"

#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <sys/stat.h>

using namespace zindle;

class DisplaySettingsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        QSettings().clear();
        QSettings().sync();
    }

    void defaultsWithNothingStored() {
        DisplaySettings settings;
        QCOMPARE(settings.fullscreen(), false);
        QCOMPARE(settings.resolution(), QStringLiteral("Default"));
        // A default must not turn into a stored choice merely because it was read.
        QVERIFY(!QSettings().contains(QStringLiteral("fullscreen")));
        QVERIFY(!QSettings().contains(QStringLiteral("resolution")));
    }

    void storedResolution_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("read");
        QTest::newRow("valid") << "1600x900"
                               << "1600x900";
        // This row alone cannot tell a match from the fallback, as both give "Default". The next
        // one can: matching without regard to case would not answer "Default" for a listed size.
        QTest::newRow("letter case differs") << "default"
                                             << "Default";
        QTest::newRow("other case of a size") << "1280X720"
                                              << "Default";
        QTest::newRow("not in the list") << "800x600"
                                         << "Default";
        QTest::newRow("empty") << ""
                               << "Default";
    }

    void storedResolution() {
        QFETCH(QString, stored);
        QFETCH(QString, read);
        QSettings().setValue(QStringLiteral("resolution"), stored);
        DisplaySettings settings;
        QCOMPARE(settings.resolution(), read);
        // Reading never writes back.
        QCOMPARE(QSettings().value(QStringLiteral("resolution")).toString(), stored);
    }

    void storedFullscreenIsRead() {
        QSettings().setValue(QStringLiteral("fullscreen"), true);
        DisplaySettings settings;
        QCOMPARE(settings.fullscreen(), true);
    }

    void settersNotifyThenWriteAtOnce() {
        DisplaySettings settings;
        // Starts as true, so the check below also fails if the slot never ran. At the signal the
        // object already says "1600x900" while the key is still absent, which makes it false.
        bool storedWhenNotified = true;
        connect(&settings, &DisplaySettings::resolutionChanged, this, [&] {
            storedWhenNotified =
                QSettings().value(QStringLiteral("resolution")).toString() == settings.resolution();
        });
        QSignalSpy spy(&settings, &DisplaySettings::resolutionChanged);
        settings.setResolution(QStringLiteral("1600x900"));
        QCOMPARE(spy.size(), 1);
        QVERIFY(!storedWhenNotified); // the setting changes and notifies before the store
        QCOMPARE(QSettings().value(QStringLiteral("resolution")).toString(),
                 QStringLiteral("1600x900"));
        settings.setFullscreen(true);
        QCOMPARE(QSettings().value(QStringLiteral("fullscreen")).toBool(), true);
        // Not checked against the list when set.
        settings.setResolution(QStringLiteral("odd"));
        QCOMPARE(QSettings().value(QStringLiteral("resolution")).toString(), QStringLiteral("odd"));
    }

    // A FIFO where the store keeps its file would block the launcher as the store reads it:
    // the settings start as defaults and live for this run only, and the FIFO stays as it was.
    void aStoreThatIsNoFileIsLeftAlone() {
        const QString path = PlatformProfile::current().settingsFile();
        QVERIFY(!path.isEmpty());
        // mkfifo fails if something is already at the path or the folder is missing, so both are
        // dealt with first.
        QFile::remove(path);
        QDir().mkpath(QFileInfo(path).path());
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        {
            // The inner scope destroys the object before the FIFO is looked at, so a write on
            // destruction would be noticed too.
            DisplaySettings settings;
            QCOMPARE(settings.fullscreen(), false);
            QCOMPARE(settings.resolution(), QStringLiteral("Default"));
            QSignalSpy changed(&settings, &DisplaySettings::fullscreenChanged);
            settings.setFullscreen(true);
            settings.setResolution(QStringLiteral("1600x900"));
            QCOMPARE(changed.size(), 1);
            QVERIFY(settings.fullscreen());
            QCOMPARE(settings.resolution(), QStringLiteral("1600x900"));
        }
        struct stat info {};
        // stat looks at the path without opening it, so it cannot block on the FIFO.
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        QVERIFY(S_ISFIFO(info.st_mode));
        // Whatever opens QSettings afterwards would otherwise meet the FIFO.
        QFile::remove(path);
    }
};

ZINDLE_TEST_MAIN(DisplaySettingsTest)
#include "tst_displaysettings.moc"
