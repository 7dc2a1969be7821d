/*
 * Checks the model's values and texts without a download or a running game: the titles and flags
 * of the app states, the model's fields with their signals, the facts handed to the window, the
 * names and folders of Linux and macOS, and the formatting of sizes, durations and dates. The
 * tests either call a formatter or profile on fixed values, or build an AppModel, force its fields
 * through ModelPose and read them back through the public getters. QSettings, the environment and
 * the default locale are shared by the whole process. So init empties the settings before each
 * test, and a test that changes one of the other two puts the old value back.
 */
#include "engine/EngineManager.h"
#include "model/AppModel.h"
#include "model/DisplaySettings.h"
#include "model/ModelPose.h"
#include "platform/ByteCountFormatter.h"
#include "platform/DateFormatter.h"
#include "platform/DurationFormatter.h"
#include "platform/PlatformProfile.h"
#include "view/WindowFacts.h"

#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

using namespace zindle;

// QTest keeps each table cell as a QVariant, and titles_data has a column of this type. The macro
// has to stand at global scope, outside the unnamed namespace below, hence the qualified name.
Q_DECLARE_METATYPE(zindle::AppState)

namespace {
// Models that ask no host for the download size (the probes have tests of their own).
AppModel::Options withoutSizeProbe() {
    AppModel::Options options;
    // Set before the model exists, because the options are handed to its constructor.
    options.estimateDownloadSize = false;
    return options;
}

// The order matters: runningAndCancellableOverEveryState matches this list by index with three
// fixed arrays of seven flags. Index 0 is notDownloaded, 3 is needs and 6 is playing. A state
// added or moved here needs the same change in each array, and a longer list would read past their
// ends.
QList<AppState> everyState() {
    return {AppState::notDownloaded(),
            AppState::downloading(QStringLiteral("the game")),
            AppState::settingUp(QStringLiteral("x")),
            AppState::needs(QStringLiteral("y")),
            AppState::ready(),
            AppState::starting(),
            AppState::playing()};
}
} // namespace

// Qt Test runs each private slot as a test of its own, apart from init and the slots ending in
// _data. A slot such as titles_data fills the table for titles, which then runs once per row.
class AppModelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and, in a table-driven one, before each row. Without it, a fullscreen
    // or resolution value stored by one test would be picked up by the settings of the next model.
    void init() {
        QSettings().clear();
        QSettings().sync();
    }

    // A plain C string in a row is stored as a QString, so ASCII titles can be written as bare
    // literals and still fit the title column.
    void titles_data() {
        QTest::addColumn<AppState>("state");
        QTest::addColumn<QString>("title");
        QTest::newRow("notDownloaded") << AppState::notDownloaded() << "Not downloaded";
        QTest::newRow("downloading")
            << AppState::downloading(QStringLiteral("the game")) << "Downloading: the game";
        // An empty text still leaves the prefix with its colon and the space behind it; the title
        // is not trimmed.
        QTest::newRow("downloading, empty text") << AppState::downloading({}) << "Downloading: ";
        QTest::newRow("settingUp") << AppState::settingUp(QStringLiteral("unpacking the game"))
                                   << "Setting up: unpacking the game";
        QTest::newRow("needs") << AppState::needs(QStringLiteral("the game closed unexpectedly"))
                               << "Needs something: the game closed unexpectedly";
        QTest::newRow("ready") << AppState::ready() << "Ready";
        QTest::newRow("starting") << AppState::starting()
                                  << QStringLiteral("Starting the game\u2026");
        QTest::newRow("playing") << AppState::playing() << "Playing";
    }

    // The title with no argument must equal the one asked with false, which pins the parameter's
    // default: unless told otherwise, the state speaks as if no game were on disk.
    void titles() {
        QFETCH(AppState, state);
        QFETCH(QString, title);
        QCOMPARE(state.title(), title);
        QCOMPARE(state.title(false), title);
        // With a game on disk only notDownloaded reads otherwise: its setup did not finish.
        QCOMPARE(state.title(true),
                 state == AppState::notDownloaded() ? QStringLiteral("Setup not finished") : title);
    }

    void equalityComparesCaseAndText() {
        QVERIFY(AppState::needs(QStringLiteral("a")) == AppState::needs(QStringLiteral("a")));
        QVERIFY(!(AppState::needs(QStringLiteral("a")) == AppState::needs(QStringLiteral("A"))));
        // The text is the same on both sides, so this holds only if the kind of state is compared
        // as well. The check before it shows that letter case in the text counts.
        QVERIFY(!(AppState::downloading(QStringLiteral("a")) ==
                  AppState::settingUp(QStringLiteral("a"))));
        QVERIFY(AppState::ready() == AppState::ready());
    }

    void runningAndCancellableOverEveryState() {
        AppModel model(withoutSizeProbe());
        const QList<AppState> states = everyState();
        // Each array holds the answers for the states at the same index of everyState. Busy is
        // true exactly where running or cancellable is: index 1, downloading, gives false, true
        // and so busy; index 5, starting, gives true, false and so busy; index 4, ready, gives
        // false for all three.
        const bool running[] = {false, false, false, false, false, true, true};
        const bool cancellable[] = {false, true, true, false, false, false, false};
        const bool busy[] = {false, true, true, false, false, true, true};
        for (int i = 0; i < states.size(); ++i) {
            // One model goes through all the states, so a flag that kept something from the state
            // before would show up in the next pass.
            ModelPose::fields(model).setState(states.at(i));
            QCOMPARE(model.fields().isGameRunning(), running[i]);
            QCOMPARE(model.canCancel(), cancellable[i]);
            QCOMPARE(model.fields().isBusy(), busy[i]);
        }
        // The flags depend on the kind of state and not on its text: another sentence for needs,
        // and an empty text for downloading, must answer as indexes 3 and 1 did above.
        ModelPose::fields(model).setState(
            AppState::needs(QStringLiteral("the game closed unexpectedly")));
        QVERIFY(!model.fields().isGameRunning());
        ModelPose::fields(model).setState(AppState::downloading({}));
        QVERIFY(model.canCancel());
    }

    // The window's rules see what the model holds at the moment they are asked.
    void windowFactsTakeWhatTheModelHolds() {
        AppModel model(withoutSizeProbe());
        // This state can be cancelled and has no game running, so canCancel must come out true and
        // gameRunning false. The switch to playing at the end turns both round.
        ModelPose::fields(model).setState(
            AppState::settingUp(QStringLiteral("unpacking the engine")));
        ModelPose::fields(model).setProgress(0.5);
        ModelPose::fields(model).setProgressText(QStringLiteral("3 MB of 6 MB"));
        ModelPose::fields(model).setSetupNote(QStringLiteral("a note"));
        // The path given here becomes the root of the placeholder, which the check on facts.info
        // reads back.
        ModelPose::fields(model).setInfo(ProjectInfo::placeholder(QStringLiteral("/games/grix")));
        ModelPose::fields(model).setDownloadSizeText(QStringLiteral("about 85 MB"));
        ModelPose::fields(model).setFailureReport(QStringLiteral("report"));
        ModelPose::fields(model).setSavesFolderExists(true);
        model.settings().setFullscreen(true);
        model.settings().setResolution(QStringLiteral("1600x900"));
        InstallRecord record;
        // Nothing else in the record is filled in, so this flag alone has to make the window's
        // updateAvailable true.
        record.changed = true;
        ModelPose::fields(model).setInstallRecord(record);
        model.log().append(QStringLiteral("a line"));
        // The check polls, so the line may reach the log after append has returned. The facts are
        // taken afterwards, as they could otherwise miss it.
        QTRY_COMPARE(model.log().lines(), QStringList{QStringLiteral("a line")});

        WindowFacts facts = WindowFacts::of(model);
        QCOMPARE(facts.state, model.fields().state());
        QCOMPARE(facts.progress, 0.5);
        QCOMPARE(facts.progressText, QStringLiteral("3 MB of 6 MB"));
        QCOMPARE(facts.setupNote, QStringLiteral("a note"));
        // With value_or, a missing info shows as a mismatch of the root and not as an exception
        // that ends the test.
        QCOMPARE(facts.info.value_or(ProjectInfo()).root, QStringLiteral("/games/grix"));
        QCOMPARE(facts.downloadSizeText, QStringLiteral("about 85 MB"));
        QCOMPARE(facts.failureReport, QStringLiteral("report"));
        QCOMPARE(facts.logLines, QStringList{QStringLiteral("a line")});
        QVERIFY(facts.canCancel && !facts.gameRunning && facts.updateAvailable);
        QVERIFY(facts.savesFolderExists && facts.fullscreen && !facts.verifying);
        QCOMPARE(facts.resolution, QStringLiteral("1600x900"));
        QVERIFY(!facts.installCheck);

        ModelPose::fields(model).setState(AppState::playing());
        // The facts are asked for again, since the first ones were taken before the state moved to
        // playing.
        facts = WindowFacts::of(model);
        QVERIFY(facts.gameRunning && !facts.canCancel);
    }

    // With nothing stored and nothing installed, the progress, info, download size and failure
    // report have no value at all, while the progress text is a present but empty string. Leaving
    // the size probe out matters here, as an estimate could fill in the download size.
    void defaultsWithNothingStored() {
        AppModel model(withoutSizeProbe());
        QCOMPARE(model.fields().state(), AppState::notDownloaded());
        QVERIFY(!model.fields().progress());
        QVERIFY(model.fields().progressText().isEmpty());
        QVERIFY(!model.fields().info());
        QVERIFY(!model.fields().downloadSizeText());
        QVERIFY(!model.fields().failureReport());
        QVERIFY(!model.fields().savesFolderExists());
    }

    void everyObservableFieldNotifies() {
        AppModel model(withoutSizeProbe());
        // The spies are connected before the first change, and every value set below differs from
        // the default. Each count is read after all seven changes, so it must be exactly one: a
        // setter that stayed silent, notified twice or also raised another field's signal would be
        // caught.
        QSignalSpy state(&model.fields(), &ModelFields::stateChanged);
        QSignalSpy progress(&model.fields(), &ModelFields::progressChanged);
        QSignalSpy text(&model.fields(), &ModelFields::progressTextChanged);
        QSignalSpy info(&model.fields(), &ModelFields::infoChanged);
        QSignalSpy size(&model.fields(), &ModelFields::downloadSizeTextChanged);
        QSignalSpy report(&model.fields(), &ModelFields::failureReportChanged);
        QSignalSpy saves(&model.fields(), &ModelFields::savesFolderExistsChanged);
        ModelPose::fields(model).setState(AppState::ready());
        ModelPose::fields(model).setProgress(0.5);
        ModelPose::fields(model).setProgressText(QStringLiteral("x"));
        ModelPose::fields(model).setInfo(ProjectInfo::placeholder(QStringLiteral("/p")));
        ModelPose::fields(model).setDownloadSizeText(QStringLiteral("about 1 MB"));
        ModelPose::fields(model).setFailureReport(QStringLiteral("r"));
        ModelPose::fields(model).setSavesFolderExists(true);
        for (QSignalSpy* spy : {&state, &progress, &text, &info, &size, &report, &saves})
            QCOMPARE(spy->size(), 1);
    }

    void installFolderFollowsTheDataFolder() {
        const QString data = qEnvironmentVariable("XDG_DATA_HOME");
        QCOMPARE(EngineManager::base(), data + QStringLiteral("/Grix Ridar 3D"));
        // Computed afresh on every read.
        const QByteArray old = qgetenv("XDG_DATA_HOME");
        // If the data folder is /d, the install folder moves from "/d/Grix Ridar 3D" to
        // "/d/elsewhere/Grix Ridar 3D", with nothing but the variable changed between the two
        // calls.
        qputenv("XDG_DATA_HOME", old + "/elsewhere");
        QCOMPARE(EngineManager::base(), data + QStringLiteral("/elsewhere/Grix Ridar 3D"));
        // Put back because later tests in this process, profiles among them, build their expected
        // paths from the same variable.
        qputenv("XDG_DATA_HOME", old);
    }

    void profiles() {
        // A profile can be asked for by system, so the macOS names and paths are checked without a
        // Mac.
        const auto linux = PlatformProfile::forSystem(PlatformProfile::System::Linux);
        const auto mac = PlatformProfile::forSystem(PlatformProfile::System::MacOS);
        QCOMPARE(linux.godot3ZipName, QStringLiteral("Godot_v3.5.3-stable_x11.64.zip"));
        QCOMPARE(linux.godot4ZipName, QStringLiteral("Godot_v4.3-stable_linux.x86_64.zip"));
        QCOMPARE(mac.godot3ZipName, QStringLiteral("Godot_v3.5.3-stable_osx.universal.zip"));
        QCOMPARE(mac.godot4ZipName, QStringLiteral("Godot_v4.3-stable_macos.universal.zip"));
        // Linux saves follow XDG_DATA_HOME, macOS saves the home folder. In both, the project's
        // name becomes the folder name with its letter case kept, as "Grix" and "grix" show.
        QCOMPARE(linux.savesFolder(QStringLiteral("Grix")),
                 qEnvironmentVariable("XDG_DATA_HOME") +
                     QStringLiteral("/godot/app_userdata/Grix"));
        QCOMPARE(mac.savesFolder(QStringLiteral("grix")),
                 QDir::homePath() +
                     QStringLiteral("/Library/Application Support/Godot/app_userdata/grix"));
        QCOMPARE(mac.installFolder(),
                 QDir::homePath() + QStringLiteral("/Library/Application Support/Grix Ridar 3D"));
        QCOMPARE(mac.noSavesNote(),
                 QStringLiteral("No save folder yet (it appears under ~/Library/Application "
                                "Support/Godot after the game saves something)."));
        // The isolated data folder is not below HOME here, so it is written out in full.
        QCOMPARE(linux.noSavesNote(),
                 QStringLiteral("No save folder yet (it appears under ") +
                     qEnvironmentVariable("XDG_DATA_HOME") +
                     QStringLiteral("/godot after the game saves something)."));
        const QByteArray old = qgetenv("XDG_DATA_HOME");
        // With the variable gone, the folder falls back to ~/.local/share, which is below the home
        // folder and so is written with a tilde. The variable is needed again right after this
        // check.
        qunsetenv("XDG_DATA_HOME");
        QCOMPARE(linux.noSavesNote(),
                 QStringLiteral("No save folder yet (it appears under ~/.local/share/godot after "
                                "the game saves something)."));
        qputenv("XDG_DATA_HOME", old);
        QCOMPARE(linux.revealButtonText(), QStringLiteral("Show in file manager"));
        QCOMPARE(mac.revealButtonText(), QStringLiteral("Reveal in Finder"));
        QCOMPARE(mac.slowComputerNote(),
                 QStringLiteral("This is a 3D game and may run slowly on older Macs."));
        QCOMPARE(linux.slowComputerNote(),
                 QStringLiteral("This is a 3D game and may run slowly on older computers."));
        // An empty program name is how the Linux profile says that it has no such step.
        QVERIFY(linux.quarantineProgram.isEmpty());
        QCOMPARE(mac.quarantineProgram, QStringLiteral("/usr/bin/xattr"));
        // This is the system the tests run on, so the whole test passes on Linux only.
        QCOMPARE(PlatformProfile::current().system, PlatformProfile::System::Linux);
    }

    // Sizes and speeds in the locale's numbers and units, from Qt's own data for each locale.
    void byteCounts_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        // In each row the speed is the size text with "/s" behind it, whatever the language.
        QTest::addColumn<QString>("speed");
        const QLocale c = QLocale::c();
        QTest::newRow("0") << c << qint64(0) << "0 bytes"
                           << "0 bytes/s";
        // The largest value that still reads in bytes, as units change in steps of 1000 and not
        // 1024.
        QTest::newRow("999") << c << qint64(999) << "999 bytes"
                             << "999 bytes/s";
        // The decimals depend on the unit: none for kB, at most one for MB, at most two for GB. So
        // 12'345 reads "12 kB", 1'234'567 reads "1.2 MB" and 1'234'567'890 reads "1.23 GB". Zeros
        // at the end are dropped, which gives "2 GB" and "1.5 GB" below.
        QTest::newRow("12,345") << c << qint64(12'345) << "12 kB"
                                << "12 kB/s";
        QTest::newRow("1,234,567") << c << qint64(1'234'567) << "1.2 MB"
                                   << "1.2 MB/s";
        QTest::newRow("80,000,000") << c << qint64(80'000'000) << "80 MB"
                                    << "80 MB/s";
        QTest::newRow("1,234,567,890") << c << qint64(1'234'567'890) << "1.23 GB"
                                       << "1.23 GB/s";
        QTest::newRow("2,000,000,000") << c << qint64(2'000'000'000) << "2 GB"
                                       << "2 GB/s";
        QTest::newRow("1,500,000,000") << c << qint64(1'500'000'000) << "1.5 GB"
                                       << "1.5 GB/s";
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("English 1,500,000") << english << qint64(1'500'000) << "1.5 MB"
                                           << "1.5 MB/s";
        QTest::newRow("English 999") << english << qint64(999) << "999 bytes"
                                     << "999 bytes/s";
        // The locale decides both the decimal sign and the unit words: 1'500'000 is "1.5 MB" in
        // English, "1,5 MB" in German and "1,5 Mo" in French.
        const QLocale german(QLocale::German, QLocale::Germany);
        QTest::newRow("German 999") << german << qint64(999) << "999 Bytes"
                                    << "999 Bytes/s";
        QTest::newRow("German 1,500,000") << german << qint64(1'500'000) << "1,5 MB"
                                          << "1,5 MB/s";
        QTest::newRow("German 80,000,000") << german << qint64(80'000'000) << "80 MB"
                                           << "80 MB/s";
        QTest::newRow("German 1,230,000,000") << german << qint64(1'230'000'000) << "1,23 GB"
                                              << "1,23 GB/s";
        const QLocale french(QLocale::French, QLocale::France);
        QTest::newRow("French 999") << french << qint64(999) << "999 octets"
                                    << "999 octets/s";
        QTest::newRow("French 12,345") << french << qint64(12'345) << "12 ko"
                                       << "12 ko/s";
        QTest::newRow("French 1,500,000") << french << qint64(1'500'000) << "1,5 Mo"
                                          << "1,5 Mo/s";
        QTest::newRow("French 2,000,000,000") << french << qint64(2'000'000'000) << "2 Go"
                                              << "2 Go/s";
        const QLocale spanish(QLocale::Spanish, QLocale::Spain);
        // Spanish shows that the two are chosen apart: a decimal comma, but "bytes" and "MB" as in
        // English.
        QTest::newRow("Spanish 999") << spanish << qint64(999) << "999 bytes"
                                     << "999 bytes/s";
        QTest::newRow("Spanish 1,500,000") << spanish << qint64(1'500'000) << "1,5 MB"
                                           << "1,5 MB/s";
        QTest::newRow("Spanish 1,500,000,000") << spanish << qint64(1'500'000'000) << "1,5 GB"
                                               << "1,5 GB/s";
    }

    void byteCounts() {
        QFETCH(QLocale, locale);
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QFETCH(QString, speed);
        // The locale is passed in, so a row does not depend on the process's default. The form
        // without one is tested in byteCountsFollowTheDefaultLocale.
        QCOMPARE(ByteCountFormatter::format(bytes, locale), text);
        QCOMPARE(ByteCountFormatter::speed(bytes, locale), speed);
    }

    // The singular of each unit comes from the English catalogue of plural forms.
    void durations_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        // Parts that are zero are left out, so 60 is "1 minute" and 3600 is "1 hour"; a duration
        // of nothing still has to say something. From an hour on, the seconds go too: 11'125 is 3
        // hours (10'800) and 325 seconds, which is 5 minutes and 25 seconds that are not shown.
        QTest::newRow("none") << qint64(0) << "0 seconds";
        QTest::newRow("one second") << qint64(1) << "1 second";
        QTest::newRow("seconds") << qint64(59) << "59 seconds";
        QTest::newRow("one minute") << qint64(60) << "1 minute";
        QTest::newRow("a minute and one second") << qint64(61) << "1 minute 1 second";
        QTest::newRow("minutes and seconds") << qint64(140) << "2 minutes 20 seconds";
        QTest::newRow("one hour") << qint64(3600) << "1 hour";
        QTest::newRow("an hour and a minute") << qint64(3660) << "1 hour 1 minute";
        QTest::newRow("hours and minutes, the seconds left out")
            << qint64(11'125) << "3 hours 5 minutes";
    }

    void durations() {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(DurationFormatter::format(seconds), text);
    }

    // A local time, so that the machine's time zone cannot change it.
    void dates_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        // The C locale gets a numeric date, the others their own long date with the weekday,
        // followed by a short time. The Spanish hour has no leading zero while the others have
        // one.
        QTest::newRow("C") << QLocale::c() << "2026-03-04 05:06";
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedKingdom)
                                 << "Wednesday, 4 March 2026 05:06";
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany)
                                << "Mittwoch, 4. M\u00e4rz 2026 05:06";
        QTest::newRow("French") << QLocale(QLocale::French, QLocale::France)
                                << "mercredi 4 mars 2026 05:06";
        QTest::newRow("Spanish") << QLocale(QLocale::Spanish, QLocale::Spain)
                                 << "mi\u00e9rcoles, 4 de marzo de 2026 5:06";
    }

    void dates() {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        // The seven seconds appear in no expected text. The second check passes the same instant
        // in UTC, so the formatter has to turn it back into local time; otherwise the texts would
        // differ on a machine whose zone is not UTC.
        const QDateTime moment(QDate(2026, 3, 4), QTime(5, 6, 7));
        QCOMPARE(DateFormatter::format(moment, locale), text);
        QCOMPARE(DateFormatter::format(moment.toUTC(), locale), text);
    }

    // Without a locale, the user's: the tests run in the C locale.
    void byteCountsFollowTheDefaultLocale() {
        QCOMPARE(ByteCountFormatter::format(1'500'000), QStringLiteral("1.5 MB"));
        // A QLocale made without arguments is a copy of the present default. The German text is
        // taken first and compared after this copy is set again, so a failing comparison cannot
        // leave German as the default for later tests.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString german = ByteCountFormatter::speed(1'500'000);
        QLocale::setDefault(before);
        QCOMPARE(german, QStringLiteral("1,5 MB/s"));
    }
};

// Supplies the main function that runs the class. The include after it is needed because a class
// with Q_OBJECT is defined in a source file, so its generated code has to be compiled here.
ZINDLE_TEST_MAIN(AppModelTest)
#include "tst_appmodel.moc"
