/*
 * Checks the wording, flags and button choices that the view rules derive from a WindowFacts
 * value, and the corner that EditorPlacement picks for the editor window. A typical test fills the
 * facts, passes them with a PlatformProfile to a content function and compares the returned values
 * with literals, so the test bodies touch no widget. Tests that depend on the state take it from a
 * data function and put it into the facts through setState, which keeps the related flags in step.
 * Because sentences are compared in full, a change of wording in the rules has to be made here
 * too.
 */
#include "model/InstallRecord.h"
#include "platform/PlatformProfile.h"
#include "view/AboutRules.h"
#include "view/EditorPlacement.h"
#include "view/LogRules.h"
#include "view/MainWindowRules.h"
#include "view/QuitRules.h"
#include "view/SettingsRules.h"
#include "view/WindowFacts.h"

#include "TestEnvironment.h"

#include <QRect>
#include <QSettings>
#include <QTest>
#include <memory>

using namespace zindle;

// QTest::addColumn and QFETCH carry these types through Qt's meta-type system. The macro has to
// stand at global scope, outside any namespace, and ahead of the first addColumn that uses the
// type.
Q_DECLARE_METATYPE(zindle::AppState)
Q_DECLARE_METATYPE(zindle::MainButton::Kind)
Q_DECLARE_METATYPE(zindle::StateTone)

namespace {

// Puts the facts in `state` with what the model says along with it: a game runs while it
// starts or plays, and a download or a setup can be cancelled.
void setState(WindowFacts& facts, AppState state) {
    // Both flags are read from the parameter before it is moved into the facts at the end. With
    // the move first, kind() would be asked of a moved-from state.
    facts.gameRunning =
        state.kind() == AppState::Kind::Starting || state.kind() == AppState::Kind::Playing;
    facts.canCancel =
        state.kind() == AppState::Kind::Downloading || state.kind() == AppState::Kind::SettingUp;
    // The other fields stay as they were. A second call on the same facts therefore changes the
    // state while keeping progress, notes and reports from earlier steps, and several tests build
    // on that.
    facts.state = std::move(state);
}

// Stands for a game whose files have been read. Pass an empty oneLiner or an empty list to test
// how the rules treat a README without that part. The licence name is fixed, and the expected
// licence and credit lines depend on it.
ProjectInfo gameInfo(QString oneLiner, QList<ControlLine> controls) {
    ProjectInfo info = ProjectInfo::placeholder(QStringLiteral("/games/grix"));
    info.oneLiner = std::move(oneLiner);
    info.licenseName = QStringLiteral("MIT License");
    info.controls = std::move(controls);
    return info;
}

// The ids are new on each call, so two results never compare equal as a whole. Compare the action
// and inputs instead, as controlsBlock does.
QList<ControlLine> twoControls() {
    return {{QUuid::createUuid(), QStringLiteral("Accelerate"), QStringLiteral("W, Up")},
            {QUuid::createUuid(), QStringLiteral("Brake"), QStringLiteral("S, Down")}};
}

// Gives a test one row per state with "state" as its sole column. A test that uses it works out
// the expected result from the state itself. A new kind of AppState needs a row here, or the tests
// that share this function will not see it.
void addEveryState() {
    QTest::addColumn<AppState>("state");
    QTest::newRow("notDownloaded") << AppState::notDownloaded();
    QTest::newRow("downloading") << AppState::downloading(QStringLiteral("the game"));
    QTest::newRow("settingUp") << AppState::settingUp(QStringLiteral("unpacking the engine"));
    QTest::newRow("needs") << AppState::needs(QStringLiteral("the game closed unexpectedly"));
    QTest::newRow("ready") << AppState::ready();
    QTest::newRow("starting") << AppState::starting();
    QTest::newRow("playing") << AppState::playing();
}

} // namespace

// Qt Test runs each private slot as a test, apart from init and the slots ending in _data. A slot
// X_data supplies the rows for X, and X then runs once per row. The two names have to match,
// because the pairing is by name.
class ViewRulesTest : public QObject {
    Q_OBJECT

    const PlatformProfile linuxProfile = PlatformProfile::forSystem(PlatformProfile::System::Linux);
    // Naming the system, instead of asking for the current one, lets the wording for both
    // platforms be checked on either machine. The profiles are const and shared by the tests, so
    // no test can alter them for the next.
    const PlatformProfile macProfile = PlatformProfile::forSystem(PlatformProfile::System::MacOS);

private Q_SLOTS:
    // Qt Test calls this before each test, and before each row of a test with data, so no case
    // sees settings stored by an earlier one. The sync writes the cleared state out at once.
    void init() {
        QSettings().clear();
        QSettings().sync();
    }

    // The summary table of the main window: one row per state.
    void mainWindowByState_data() {
        // The values of a row have to follow the order and the types of these columns. A plain
        // "Play" is accepted because Qt Test turns a char literal into a QString.
        QTest::addColumn<AppState>("state");
        QTest::addColumn<StateTone>("tone");
        QTest::addColumn<MainButton::Kind>("button");
        QTest::addColumn<QString>("buttonTitle");
        QTest::addColumn<bool>("displayEnabled");
        QTest::addColumn<bool>("progressGroup");
        QTest::addColumn<bool>("sizeLine");

        using K = MainButton::Kind;
        QTest::newRow("notDownloaded") << AppState::notDownloaded() << StateTone::Primary << K::Play
                                       << "Play" << true << false << true;
        QTest::newRow("downloading the game")
            << AppState::downloading(QStringLiteral("the game")) << StateTone::Primary << K::Cancel
            << "Cancel" << false << true << false;
        // The two downloading rows with different texts and the one with an empty text expect the
        // same result: what is being downloaded has no effect on tone, button or progress group.
        QTest::newRow("downloading the checksum")
            << AppState::downloading(QStringLiteral("checksum for Godot 3.5.3"))
            << StateTone::Primary << K::Cancel << "Cancel" << false << true << false;
        QTest::newRow("downloading, empty text") << AppState::downloading({}) << StateTone::Primary
                                                 << K::Cancel << "Cancel" << false << true << false;
        QTest::newRow("settingUp")
            << AppState::settingUp(QStringLiteral("unpacking the game")) << StateTone::Primary
            << K::Cancel << "Cancel" << false << true << false;
        // A failed state keeps the Play kind and changes only the title to "Try again". The size
        // line is absent here, since of these rows only notDownloaded expects it.
        QTest::newRow("needs") << AppState::needs(QStringLiteral("the game closed unexpectedly"))
                               << StateTone::Attention << K::Play << "Try again" << true << false
                               << false;
        QTest::newRow("ready") << AppState::ready() << StateTone::Good << K::Play << "Play" << true
                               << false << false;
        QTest::newRow("starting") << AppState::starting() << StateTone::Primary << K::Stop << "Stop"
                                  << false << false << false;
        QTest::newRow("playing") << AppState::playing() << StateTone::Good << K::Stop << "Stop"
                                 << false << false << false;
    }

    void mainWindowByState() {
        QFETCH(AppState, state);
        QFETCH(StateTone, tone);
        QFETCH(MainButton::Kind, button);
        QFETCH(QString, buttonTitle);
        QFETCH(bool, displayEnabled);
        QFETCH(bool, progressGroup);
        QFETCH(bool, sizeLine);

        // The facts hold no game info, which matters for the state line: with info present,
        // notDownloaded would read "Setup not finished" and no longer equal state.title().
        WindowFacts facts;
        setState(facts, state);
        const MainWindowContent c = MainWindowRules::content(facts, linuxProfile);

        QCOMPARE(c.stateLine, state.title());
        QCOMPARE(c.stateTone, tone);
        QCOMPARE(c.mainButton.kind, button);
        QCOMPARE(c.mainButton.title, buttonTitle);
        // Stop and Cancel are never disabled; Play only shows where it can be pressed.
        QVERIFY(c.mainButton.enabled);
        QCOMPARE(c.displayEnabled, displayEnabled);
        QCOMPARE(c.showsProgress, progressGroup);
        // Only the presence of the line is checked here; downloadSizeLine checks its wording.
        QCOMPARE(c.downloadSizeLine.has_value(), sizeLine);
    }

    // A game on disk whose setup did not finish is not "Not downloaded"; the state is the same.
    void stateLineKnowsWhetherTheGameIsOnDisk() {
        WindowFacts facts;
        setState(facts, AppState::notDownloaded());
        QCOMPARE(MainWindowRules::content(facts, linuxProfile).stateLine,
                 QStringLiteral("Not downloaded"));
        // Setting info alone changes the line, with the state left at NotDownloaded. The later
        // step to Ready keeps the info, which shows that the special wording belongs to
        // NotDownloaded and does not replace the title of a ready game.
        facts.info = ProjectInfo::placeholder(QStringLiteral("/games/grix"));
        const MainWindowContent c = MainWindowRules::content(facts, linuxProfile);
        QCOMPARE(c.stateLine, QStringLiteral("Setup not finished"));
        QCOMPARE(c.mainButton.title, QStringLiteral("Play"));
        setState(facts, AppState::ready());
        QCOMPARE(MainWindowRules::content(facts, linuxProfile).stateLine, QStringLiteral("Ready"));
    }

    // The notice shows while the host's last answer was a change and nothing runs.
    void updateNoticeByState_data() { addEveryState(); }

    // Goes through three steps for each state: facts without any answer, an install record left at
    // its default, and a record marked as changed. The first two expect no notice in any state.
    void updateNoticeByState() {
        QFETCH(AppState, state);
        WindowFacts facts;
        setState(facts, state);
        QVERIFY(!MainWindowRules::content(facts, linuxProfile).updateNotice);
        InstallRecord record;
        record.url = QUrl(QStringLiteral("http://127.0.0.1/grix-master.zip"));
        record.installedAt = QDateTime::currentDateTimeUtc();
        // Only the changed flag reaches the facts. The address and the time make the record look
        // like a real install, and the check below shows that having installed something is not by
        // itself an update.
        facts.updateAvailable = record.changed;
        QVERIFY(!MainWindowRules::content(facts, linuxProfile).updateNotice);

        record.changed = true;
        facts.updateAvailable = record.changed;
        const MainWindowContent c = MainWindowRules::content(facts, linuxProfile);
        // value_or turns a missing notice into an empty string, so that case fails as a text
        // comparison and an empty optional is never dereferenced.
        if (state.isBusy())
            QVERIFY(!c.updateNotice);
        else
            QCOMPARE(c.updateNotice.value_or(QString()),
                     QStringLiteral("A newer version of the game is available."));
        // The button text is filled in even while the notice is hidden, so this check stands
        // outside the branch.
        QCOMPARE(c.updateText, QStringLiteral("Update"));
    }

    void playTitleAndBusyInEveryState_data() { addEveryState(); }

    // playTitle answers for each state, also for those where the window shows another button.
    // While downloading it gives "Try again", although the main button then reads "Cancel".
    void playTitleAndBusyInEveryState() {
        QFETCH(AppState, state);
        const auto k = state.kind();
        const bool playWords = k == AppState::Kind::Ready || k == AppState::Kind::NotDownloaded;
        QCOMPARE(MainWindowRules::playTitle(state),
                 playWords ? QStringLiteral("Play") : QStringLiteral("Try again"));
        // These are the same four kinds for which setState sets gameRunning or canCancel. Needs is
        // not busy, so a failed game can be tried again.
        const bool busy = k == AppState::Kind::Downloading || k == AppState::Kind::SettingUp ||
                          k == AppState::Kind::Starting || k == AppState::Kind::Playing;
        QCOMPARE(MainWindowRules::isBusy(state), busy);
    }

    // With no game info the intro takes the place of the one-liner and the licence line, and both
    // of those are absent, not empty.
    void titleBlockBeforeTheFirstDownload() {
        WindowFacts facts;
        const MainWindowContent c = MainWindowRules::content(facts, linuxProfile);
        QCOMPARE(c.title, QStringLiteral("3D Zindle"));
        QCOMPARE(c.intro, QStringLiteral("A 3D racing game made with Godot. Details appear after "
                                         "the first download."));
        QVERIFY(!c.oneLiner);
        QVERIFY(!c.licenceLine);
        QCOMPARE(c.controlsHeading, QStringLiteral("Controls"));
        QVERIFY(c.controls.isEmpty());
        QCOMPARE(c.controlsNote, QStringLiteral("See README. The controls are read from the game "
                                                "after it is downloaded."));
        QCOMPARE(c.controlsNoteStyle, TextStyle::Callout);
    }

    void titleBlockOfAnInstalledGame() {
        WindowFacts facts;
        facts.info = gameInfo(QStringLiteral("Race down the ridge."), {});
        MainWindowContent c = MainWindowRules::content(facts, linuxProfile);
        QVERIFY(!c.intro);
        QCOMPARE(c.oneLiner, QStringLiteral("Race down the ridge."));
        QCOMPARE(c.licenceLine, QStringLiteral("Licence: MIT License"));

        // An empty one-liner is dropped and does not bring the intro back: the intro depends on
        // whether there is info, not on whether there is a description.
        facts.info = gameInfo(QString(), {});
        c = MainWindowRules::content(facts, linuxProfile);
        QVERIFY(!c.intro);
        QVERIFY(!c.oneLiner);
        QCOMPARE(c.licenceLine, QStringLiteral("Licence: MIT License"));
    }

    // The empty list decides which note appears. An installed game without controls gets the same
    // "See README" note as a game that was never downloaded, and the input settings note needs at
    // least one control.
    void controlsBlock() {
        WindowFacts facts;
        facts.info = gameInfo(QStringLiteral("x"), {});
        MainWindowContent c = MainWindowRules::content(facts, linuxProfile);
        QVERIFY(c.controls.isEmpty());
        QCOMPARE(c.controlsNote, QStringLiteral("See README. The controls are read from the game "
                                                "after it is downloaded."));

        facts.info = gameInfo(QStringLiteral("x"), twoControls());
        c = MainWindowRules::content(facts, linuxProfile);
        QCOMPARE(c.controls.size(), 2);
        QCOMPARE(c.controls.at(0).action, QStringLiteral("Accelerate"));
        QCOMPARE(c.controls.at(1).inputs, QStringLiteral("S, Down"));
        QCOMPARE(c.controlsNote,
                 QStringLiteral("The README lists no controls; these come from the game's input "
                                "settings. On-screen buttons can be clicked with the mouse."));
        QCOMPARE(c.controlsNoteStyle, TextStyle::Caption);
    }

    // Fresh facts already show the size line. Without a measured size the sentence falls back to
    // "a one-time download"; with downloadSizeText set, that text takes the same place in the
    // sentence.
    void downloadSizeLine() {
        WindowFacts facts;
        MainWindowContent c = MainWindowRules::content(facts, linuxProfile);
        QCOMPARE(c.downloadSizeLine, QStringLiteral("Downloads the game and the Godot engine once, "
                                                    "a one-time download. Nothing to type."));
        facts.downloadSizeText = QStringLiteral("about 85 MB");
        c = MainWindowRules::content(facts, linuxProfile);
        QCOMPARE(c.downloadSizeLine, QStringLiteral("Downloads the game and the Godot engine once, "
                                                    "about 85 MB. Nothing to type."));
    }

    // The group appears as soon as the download state is set, before any figure has arrived. Until
    // then there is no progress value and the caption is empty, so the view has to cope with a
    // group that has no fraction.
    void progressGroup() {
        WindowFacts facts;
        setState(facts, AppState::downloading(QStringLiteral("the game")));
        MainWindowContent c = MainWindowRules::content(facts, linuxProfile);
        QVERIFY(c.showsProgress);
        QVERIFY(!c.progress);
        QVERIFY(c.progressCaption.isEmpty());

        facts.progress = 0.25;
        facts.progressText = QStringLiteral("1.2 MB of 4.8 MB");
        c = MainWindowRules::content(facts, linuxProfile);
        // 0.25 has an exact binary form, so this equality does not depend on rounding. Use such a
        // value if the example is changed.
        QCOMPARE(c.progress, 0.25);
        QCOMPARE(c.progressCaption, QStringLiteral("1.2 MB of 4.8 MB"));

        // Outside setup the progress fields are left over from earlier work and not shown.
        setState(facts, AppState::ready());
        c = MainWindowRules::content(facts, linuxProfile);
        QVERIFY(!c.showsProgress);
        QVERIFY(c.progressCaption.isEmpty());
    }

    // The report has to come through with its line break intact. It is independent of the state,
    // which this test never sets.
    void failureReportAndDisplaySwitch() {
        WindowFacts facts;
        QVERIFY(!MainWindowRules::content(facts, linuxProfile).failureReport);
        facts.failureReport = QStringLiteral("The game closed after 3 seconds.\nlast line");
        facts.fullscreen = true;
        const MainWindowContent c = MainWindowRules::content(facts, linuxProfile);
        QCOMPARE(c.failureReport, QStringLiteral("The game closed after 3 seconds.\nlast line"));
        QCOMPARE(c.copyText, QStringLiteral("Copy"));
        QVERIFY(c.fullscreen);
        QCOMPARE(c.displayLabel, QStringLiteral("Display"));
        QCOMPARE(c.windowedText, QStringLiteral("Windowed"));
        QCOMPARE(c.fullscreenText, QStringLiteral("Fullscreen"));
    }

    void shownReportCutsOnlyHugeLines_data() {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("shown");
        // The limit is 1000 characters per line, not per report. The row below with exactly 1000
        // characters has to come back without an ellipsis.
        const QString longest(1000, QLatin1Char('x'));
        QTest::newRow("ordinary lines stay") << QStringLiteral("The game closed.\n\n  a\nlast ")
                                             << QStringLiteral("The game closed.\n\n  a\nlast ");
        QTest::newRow("1000 characters stay") << longest << longest;
        // The middle line has 1002 characters: its first 1000 stay, "yz" becomes one ellipsis, and
        // the head and tail lines keep their places.
        QTest::newRow("longer lines are cut, others stay")
            << QString(QStringLiteral("head\n") + longest + QStringLiteral("yz\ntail"))
            << QString(QStringLiteral("head\n") + longest + QChar(0x2026) +
                       QStringLiteral("\ntail"));
        // The emoji takes two UTF-16 units, at positions 1000 and 1001 of the line. A plain cut
        // after 1000 units would leave half of the pair, so the expected text stops after the 999
        // letters and then adds the ellipsis.
        QTest::newRow("no half character at the cut")
            << QString(QString(999, QLatin1Char('x')) + QStringLiteral("\U0001F3CE more"))
            << QString(QString(999, QLatin1Char('x')) + QChar(0x2026));
    }
    void shownReportCutsOnlyHugeLines() {
        QFETCH(QString, report);
        QFETCH(QString, shown);
        QCOMPARE(MainWindowRules::shownReport(report), shown);
    }

    void platformWords() {
        WindowFacts facts;
        QCOMPARE(MainWindowRules::content(facts, linuxProfile).platformNote,
                 QStringLiteral("This is a 3D game and may run slowly on older computers."));
        QCOMPARE(MainWindowRules::content(facts, macProfile).platformNote,
                 QStringLiteral("This is a 3D game and may run slowly on older Macs."));
        QCOMPARE(SettingsRules::content(facts, linuxProfile).revealText,
                 QStringLiteral("Show in file manager"));
        QCOMPARE(SettingsRules::content(facts, macProfile).revealText,
                 QStringLiteral("Reveal in Finder"));
        const MainWindowContent c = MainWindowRules::content(facts, linuxProfile);
        QCOMPARE(QStringList({c.settingsText, c.showLogText, c.aboutText}),
                 QStringList({"Settings", "Show log", "About"}));
    }

    void settingsMaintenanceByState_data() { addEveryState(); }

    // The expected value comes from MainWindowRules::isBusy, so the settings and the main window
    // have to agree on what counts as busy. playTitleAndBusyInEveryState pins isBusy itself, kind
    // by kind.
    void settingsMaintenanceByState() {
        QFETCH(AppState, state);
        WindowFacts facts;
        setState(facts, state);
        const SettingsContent c = SettingsRules::content(facts, linuxProfile);
        QCOMPARE(c.maintenanceEnabled, !MainWindowRules::isBusy(state));
        // The display settings stay available whatever runs.
        QVERIFY(c.resolutionEnabled);
    }

    // Fullscreen disables the choice of resolution but does not reset it: 1600x900 is still
    // reported while disabled and is there again once fullscreen is off.
    void settingsResolutionWhileFullscreen() {
        WindowFacts facts;
        facts.resolution = QStringLiteral("1600x900");
        facts.fullscreen = true;
        SettingsContent c = SettingsRules::content(facts, linuxProfile);
        QVERIFY(c.fullscreen);
        QVERIFY(!c.resolutionEnabled);
        QCOMPARE(c.resolution, QStringLiteral("1600x900"));
        QCOMPARE(c.resolutions, QStringList({"Default", "1280x720", "1600x900", "1920x1080"}));
        // The texts shown are the same strings as the values, in the same order, so an index into
        // one list fits the other.
        QCOMPARE(c.resolutionTexts, c.resolutions);

        facts.fullscreen = false;
        c = SettingsRules::content(facts, linuxProfile);
        QVERIFY(c.resolutionEnabled);
        QCOMPARE(c.resolution, QStringLiteral("1600x900"));
    }

    void settingsSavesFolder() {
        WindowFacts facts;
        facts.savesFolderExists = false;
        SettingsContent c = SettingsRules::content(facts, linuxProfile);
        QVERIFY(!c.showSavesEnabled);
        QCOMPARE(c.noSavesNote, linuxProfile.noSavesNote());
        // QCOMPARE leaves the test on a mismatch, so this line is reached only when the note
        // equals the one from the profile. It then checks the opening words, which comparing the
        // two with each other would not.
        QVERIFY(c.noSavesNote->startsWith(QStringLiteral("No save folder yet (it appears under ")));

        facts.savesFolderExists = true;
        c = SettingsRules::content(facts, linuxProfile);
        QVERIFY(c.showSavesEnabled);
        QVERIFY(!c.noSavesNote);
    }

    void settingsTexts() {
        WindowFacts facts;
        const SettingsContent c = SettingsRules::content(facts, linuxProfile);
        QCOMPARE(c.heading, QStringLiteral("Settings"));
        QCOMPARE(c.windowLabel, QStringLiteral("Window"));
        QCOMPARE(c.resolutionLabel, QStringLiteral("Resolution (windowed)"));
        QCOMPARE(QStringList({c.updateText, c.reinstallText, c.removeText}),
                 QStringList({"Update the game", "Reinstall", "Remove everything"}));
        QCOMPARE(c.updateNote,
                 QStringLiteral("Updating downloads the game again. Save files are "
                                "kept: Godot stores them outside this app's folder."));
        QCOMPARE(c.doneText, QStringLiteral("Done"));
    }

    void confirmations_data() {
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("removeMessage");
        QTest::addColumn<QString>("reinstallMessage");
        // The placeholder for the size goes into the same sentence as a real size, which is why
        // the ellipsis is followed by the full stop or by "is installed now".
        QTest::newRow("size not known yet")
            << SettingsRules::unknownSize()
            << QStringLiteral("This deletes the downloaded game and engine and frees \u2026. Save "
                              "files are not touched.")
            << QStringLiteral(
                   "This downloads the game and the engine again (\u2026 is installed now).");
        // Sizes count in powers of ten: 1,234,567,890 bytes divided by 10^9 gives 1.23 GB. With
        // powers of 1024 the figure would be about 1.15.
        QTest::newRow("measured")
            << SettingsRules::sizeText(1'234'567'890)
            << "This deletes the downloaded game and engine and frees 1.23 GB. Save files are "
               "not touched."
            << "This downloads the game and the engine again (1.23 GB is installed now).";
    }

    void confirmations() {
        QFETCH(QString, size);
        QFETCH(QString, removeMessage);
        QFETCH(QString, reinstallMessage);
        const Confirmation remove = SettingsRules::removeConfirmation(size);
        QCOMPARE(remove.title, QStringLiteral("Remove everything?"));
        QCOMPARE(remove.message, removeMessage);
        QCOMPARE(remove.acceptText, QStringLiteral("Remove"));
        QCOMPARE(remove.cancelText, QStringLiteral("Cancel"));
        QVERIFY(remove.acceptIsDestructive);
        QVERIFY(!remove.acceptIsDefault);
        // Both questions withhold the default from the accepting button, but only removal is
        // marked destructive. The two flags are separate, so neither can be derived from the
        // other.
        const Confirmation reinstall = SettingsRules::reinstallConfirmation(size);
        QCOMPARE(reinstall.title, QStringLiteral("Reinstall?"));
        QCOMPARE(reinstall.message, reinstallMessage);
        QCOMPARE(reinstall.acceptText, QStringLiteral("Reinstall"));
        QCOMPARE(reinstall.cancelText, QStringLiteral("Cancel"));
        QVERIFY(!reinstall.acceptIsDestructive);
        QVERIFY(!reinstall.acceptIsDefault);
    }

    void unknownSizeIsOneEllipsis() {
        QCOMPARE(SettingsRules::unknownSize(), QString(QChar(0x2026)));
        // A whole number gets no decimals: 80,000,000 bytes is "80 MB", not "80.0 MB".
        QCOMPARE(SettingsRules::sizeText(80'000'000), QStringLiteral("80 MB"));
    }

    void aboutCreditLine_data() {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("credit");
        QTest::newRow("before the first download")
            << false
            << "The game \"Grix\" is made by pelorin (GitHub user). Licence: Unlicense (public "
               "domain), per the repository.";
        QTest::newRow("MIT licensed game")
            << true << "The game \"Grix\" is made by pelorin (GitHub user). Licence: MIT License.";
    }

    void aboutCreditLine() {
        QFETCH(bool, installed);
        QFETCH(QString, credit);
        // Left empty for the first row, where the licence is the one stated by the repository and
        // the sentence says so. With info present, the name found in the game replaces it and the
        // words "per the repository" go.
        std::optional<ProjectInfo> info;
        if (installed)
            info = gameInfo(QString(), {});
        QCOMPARE(AboutRules::content(info, linuxProfile).creditLine, credit);
    }

    void aboutTexts() {
        const AboutContent c = AboutRules::content(std::nullopt, linuxProfile);
        QCOMPARE(c.heading, QStringLiteral("About 3D Zindle"));
        // ZINDLE_VERSION has to be a string literal, because the compiler joins it with the
        // literals on either side of it.
        QCOMPARE(c.launcherLine, QStringLiteral("3D Zindle " ZINDLE_VERSION
                                                ". Licence of the launcher: Unlicense."));
        QCOMPARE(c.linkLabel, QStringLiteral("github.com/pelorin/grix"));
        QCOMPARE(c.linkUrl, QUrl(QStringLiteral("https://github.com/pelorin/grix")));
        QVERIFY(c.notice.startsWith(
            QStringLiteral("The game belongs to its author. This app is only a launcher: it "
                           "downloads the game and the official Godot engine to your computer "
                           "and starts them. ")));
        // Only the opening, one word and the final full stop of the long notice are checked, so
        // its middle can be reworded without touching this test. The Mac check below covers the
        // word that differs by platform.
        QVERIFY(c.notice.contains(QStringLiteral("trademarks")));
        QVERIFY(c.notice.endsWith(QLatin1Char('.')));
        QVERIFY(AboutRules::content(std::nullopt, macProfile)
                    .notice.contains(QStringLiteral("your Mac")));
        QCOMPARE(c.engineLine, QStringLiteral("Godot Engine is free software under the MIT "
                                              "licence (godotengine.org)."));
        QCOMPARE(c.basedOnLine,
                 QStringLiteral("Based on https://github.com/pelorin/grix, Unlicense."));
        QCOMPARE(c.privacyLine,
                 QStringLiteral("Nothing is sent anywhere; the app only downloads the game from "
                                "GitHub and the engine from godotengine/godot releases."));
        QCOMPARE(c.doneText, QStringLiteral("Done"));
    }

    void logText_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("joined");
        QTest::addColumn<bool>("placeholder");
        QTest::newRow("empty") << QStringList() << QString() << true;
        // One empty entry joins to the same empty text as no entries at all, yet it hides the
        // placeholder. The rule therefore has to look at the list and not at the joined text.
        QTest::newRow("one empty entry") << QStringList({QString()}) << QString() << false;
        QTest::newRow("two entries")
            << QStringList({"first", "second"}) << "first\nsecond" << false;
        // Line breaks inside an entry are kept as they are, so the joined text no longer shows
        // where one entry ends and the next begins.
        QTest::newRow("entry with a line break")
            << QStringList({"a\nb", "c"}) << "a\nb\nc" << false;
    }

    void logText() {
        QFETCH(QStringList, lines);
        QFETCH(QString, joined);
        QFETCH(bool, placeholder);
        QCOMPARE(LogRules::joined(lines), joined);
        QCOMPARE(LogRules::showsPlaceholder(lines), placeholder);
        QCOMPARE(LogRules::emptyPlaceholder(), QStringLiteral("The log is empty."));
        QCOMPARE(LogRules::copyText(), QStringLiteral("Copy"));
        QCOMPARE(LogRules::doneText(), QStringLiteral("Done"));
    }

    void quitAsksWhileTheGameRunsOrASetupWorks_data() { addEveryState(); }

    void quitAsksWhileTheGameRunsOrASetupWorks() {
        QFETCH(AppState, state);
        WindowFacts facts;
        setState(facts, state);
        const bool running =
            state.kind() == AppState::Kind::Starting || state.kind() == AppState::Kind::Playing;
        const bool working = state.kind() == AppState::Kind::Downloading ||
                             state.kind() == AppState::Kind::SettingUp;
        // Quitting has to be confirmed in both groups, but only a running game is stopped by it.
        // NotDownloaded, Needs and Ready belong to neither, so there the app may quit without a
        // question.
        QCOMPARE(QuitRules::needsConfirmation(facts), running || working);
        QCOMPARE(QuitRules::quittingStopsTheGame(facts), running);
    }

    void quitTexts_data() {
        QTest::addColumn<AppState>("state");
        QTest::addColumn<QStringList>("texts"); // title, message, go ahead, cancel
        QTest::newRow("playing") << AppState::playing()
                                 << QStringList{"The game is still running",
                                                "Quitting will close the game too.",
                                                "Quit and close the game", "Keep playing"};
        // The download and setup messages promise different things: a stopped download continues
        // later from what has arrived, while a stopped setup starts over. Swapping the two would
        // mislead the user.
        QTest::newRow("downloading")
            << AppState::downloading(QStringLiteral("the game"))
            << QStringList{"A download is in progress. Quit and stop it?",
                           "What has arrived is kept; the download continues the next time you "
                           "press Play.",
                           "Quit and stop the download", "Keep downloading"};
        QTest::newRow("setting up")
            << AppState::settingUp(QStringLiteral("unpacking the engine"))
            << QStringList{"The setup is in progress. Quit and stop it?",
                           "Nothing half-done is kept; the setup runs again the next time you "
                           "press Play.",
                           "Quit and stop the setup", "Keep setting up"};
    }

    void quitTexts() {
        QFETCH(AppState, state);
        QFETCH(QStringList, texts);
        WindowFacts facts;
        setState(facts, state);
        const Confirmation c = QuitRules::confirmation(facts);
        // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so
        // the commas in the list would split it into several macro arguments.
        QCOMPARE((QStringList{c.title, c.message, c.acceptText, c.cancelText}), texts);
        // Every question has the roles of the one asked while playing.
        const Confirmation game = QuitRules::gameConfirmation();
        QCOMPARE(c.acceptIsDestructive, game.acceptIsDestructive);
        QCOMPARE(c.acceptIsDefault, game.acceptIsDefault);
        // Return keeps playing or keeps the work going: the answer that loses nothing.
        QVERIFY(!c.acceptIsDefault);
    }

    // The expected editor is a quarter of the screen width at 16:9, no smaller than 480x270, with
    // a 16 pixel margin. On the 1920x1050 screen that gives 480x270, and the bottom right corner
    // starts at x = 1920 - 480 - 16 = 1424 and y = 1050 - 270 - 16 = 764.
    void theEditorGoesToTheCornerTheLauncherLeavesFree_data() {
        QTest::addColumn<QRect>("launcher");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("editor");
        const QRect fullHd(0, 0, 1920, 1050);
        // QRect takes left, top, width and height. This launcher is centred on the screen, so the
        // four corners are free and equally far away; the bottom right one wins the tie.
        QTest::newRow("launcher in the middle: bottom right")
            << QRect(680, 165, 560, 720) << fullHd << QRect(1424, 764, 480, 270);
        // The launcher spans x 1300 to 1920 and y 400 to 1050, so it covers only the bottom right
        // corner. Of the three that remain, top left is the farthest from it.
        QTest::newRow("launcher at the right: the free corner farthest from it")
            << QRect(1300, 400, 620, 650) << fullHd << QRect(16, 16, 480, 270);
        QTest::newRow("launcher covering the bottom: top right")
            << QRect(0, 500, 1600, 550) << fullHd << QRect(1424, 16, 480, 270);
        // The screen does not start at 0, so its own left edge has to be added: 1920 + 16 = 1936.
        // A quarter of 2560 is 640, which makes the height 360.
        QTest::newRow("a second screen to the right, at a scale of 2")
            << QRect(3000, 200, 1120, 1440) << QRect(1920, 0, 2560, 1440)
            << QRect(1936, 16, 640, 360);
        // The smallest editor on a small screen, where the launcher covers nearly all of it:
        // the corner it covers least.
        QTest::newRow("a 1024x600 screen")
            << QRect(0, 0, 560, 560) << QRect(0, 0, 1024, 560) << QRect(528, 274, 480, 270);
    }

    void theEditorGoesToTheCornerTheLauncherLeavesFree() {
        QFETCH(QRect, launcher);
        QFETCH(QRect, screen);
        QFETCH(QRect, editor);
        const QRect placed = EditorPlacement::awayFrom(launcher, screen);
        QCOMPARE(placed, editor);
        // Once the comparison above has passed, this can fail only if the row's own rectangle
        // reaches off the screen, so it guards the table against a mistyped value.
        QVERIFY(screen.contains(placed));
    }

    void theLauncherStaysAboveTheEditorOnlyWhileItImports() {
        WindowFacts facts;
        QVERIFY(!MainWindowRules::staysAboveTheEngine(facts));
        setState(facts, AppState::settingUp(QStringLiteral("First-time setup")));
        QVERIFY(!MainWindowRules::staysAboveTheEngine(facts)); // Godot 4: no window
        // Both conditions are needed: the setup state alone is not enough, and the note alone is
        // not either. The note stays set when the state moves on to Starting below, and the
        // launcher still has to give up its place on top.
        facts.setupNote = QStringLiteral("Godot 3 prepares the game in its editor.");
        QVERIFY(MainWindowRules::staysAboveTheEngine(facts));
        setState(facts, AppState::starting());
        QVERIFY(!MainWindowRules::staysAboveTheEngine(facts));
    }
};

// The moc file is included after this because the Q_OBJECT class is defined in a .cpp file.
// Without it the class's meta-object code would be missing when the test is linked.
ZINDLE_TEST_MAIN(ViewRulesTest)
#include "tst_viewrules.moc"
