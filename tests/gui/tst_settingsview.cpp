/*
 * Drives the settings dialog with real clicks and keys and checks what it shows, what it asks for
 * and when it closes. Each test poses a state on the model, opens the dialog over a plain parent
 * widget and looks its controls up by object name. Fullscreen and resolution choices are connected
 * to the model's settings and take effect, while the other requests are only recorded by a spy, so
 * pressing Remove deletes nothing. One test also runs a real verification on an installation
 * written to disk.
 */
#include "app/ConfirmationBox.h"
#include "app/SegmentedSwitch.h"
#include "app/SettingsView.h"
#include "app/StyledLabel.h"
#include "engine/EngineManager.h"
#include "model/AppModel.h"
#include "model/DisplaySettings.h"
#include "model/ModelPose.h"
#include "platform/PlatformProfile.h"

#include "RequestSpy.h"
#include "SetupFixture.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace zindle;

// Needed for the AppState column in the table of maintenanceDisabledWhileBusy.
Q_DECLARE_METATYPE(zindle::AppState)

class SettingsViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AppModel> model;
    // Stands in the main window's place as the dialog's parent, and so owns the dialog.
    std::unique_ptr<QWidget> mainWindow;
    // Turns null when the dialog is deleted, which is how the tests see that it has closed for
    // good. After that, button() and child() must not be called.
    QPointer<SettingsView> dialog;
    // What the dialog asks of the model.
    std::unique_ptr<test::RequestSpy> requests;

    // Shown in decimal units with two places: 1,234,567,890 / 1,000,000,000 gives "1.23 GB".
    static constexpr qint64 installedBytes = 1'234'567'890;

    // Called by each test itself and not from init(), so that a test can first set what the dialog
    // should find when it opens. A failed check in here returns from this helper only, not from
    // the test that called it.
    void open() {
        dialog = new SettingsView(
            *model, PlatformProfile::forSystem(PlatformProfile::System::Linux), mainWindow.get());
        // The settings' requests go to the model's settings, as the window connects them.
        connect(dialog.data(), &SettingsView::fullscreenChosen, &model->settings(),
                &DisplaySettings::setFullscreen);
        connect(dialog.data(), &SettingsView::resolutionChosen, &model->settings(),
                &DisplaySettings::setResolution);
        // A new spy for the new dialog. The names given here are the ones the tests compare with
        // made(), in the order the requests came.
        requests = std::make_unique<test::RequestSpy>();
        requests->watch("updateGame", dialog.data(), &SettingsView::updateGameRequested);
        requests->watch("reinstall", dialog.data(), &SettingsView::reinstallRequested);
        requests->watch("removeEverything", dialog.data(),
                        &SettingsView::removeEverythingRequested);
        requests->watch("showSaves", dialog.data(), &SettingsView::showSavesRequested);
        requests->watch("revealInFinder", dialog.data(), &SettingsView::revealInFinderRequested);
        requests->watch("verifyFiles", dialog.data(), &SettingsView::verifyFilesRequested);
        requests->watch("repair", dialog.data(), &SettingsView::repairRequested);
        requests->watch("cancelVerification", dialog.data(),
                        &SettingsView::cancelVerificationRequested);
        // Shows the dialog without blocking, unlike exec(), so the test can go on to click in it.
        dialog->open();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
    }

    // Finds a control by object name and type, at any depth. A missing name or a wrong type stops
    // the whole test program, so callers can use the result without checking for null.
    template <typename T> T* child(const char* name) const {
        T* found = dialog->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no child %s", name);
        return found;
    }
    QPushButton* button(const char* name) const { return child<QPushButton>(name); }

private Q_SLOTS:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void init() {
        QSettings().clear();
        AppModel::Options options;
        options.estimateDownloadSize = false;
        model = std::make_unique<AppModel>(options);
        // The usual starting point is an installed, idle game; tests that need another state pose
        // it over this one.
        ModelPose::fields(*model).setState(AppState::ready());
        mainWindow = std::make_unique<QWidget>();
        mainWindow->resize(560, 640);
        mainWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow.get()));
    }

    void cleanup() {
        // The dialog refers to the model and the spy watches the dialog, so the model has to go
        // last.
        mainWindow.reset(); // and with it any dialog still open
        requests.reset();
        model.reset();
    }

    void opensWindowModalAtItsSize() {
        open();
        QCOMPARE(dialog->windowModality(), Qt::WindowModal);
        QCOMPARE(dialog->parentWidget(), mainWindow.get());
        QCOMPARE(dialog->size(), QSize(480, 470));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Settings"));
        QCOMPARE(button("revealButton")->text(), QStringLiteral("Show in file manager"));
    }

    void installedSizeIsUnknownUntilMeasured() {
        open();
        // Opening the dialog must not ask for anything by itself.
        QVERIFY(requests->made().isEmpty());
        // An ellipsis holds the place of the size until setInstalledSize() is called.
        QCOMPARE(dialog->sizeText(), QStringLiteral("\u2026"));
        dialog->setInstalledSize(installedBytes);
        QCOMPARE(dialog->sizeText(), QStringLiteral("1.23 GB"));
    }

    void resolutionDisabledWhileFullscreenKeepsItsValue() {
        // Set before opening, so this also checks that the dialog starts from the stored values.
        model->settings().setResolution(QStringLiteral("1600x900"));
        model->settings().setFullscreen(true);
        open();
        auto* resolution = child<QComboBox>("resolutionChoice");
        auto* window = child<SegmentedSwitch>("windowSwitch");
        QVERIFY(window->isOn());
        QVERIFY(!resolution->isEnabled());
        QCOMPARE(resolution->currentText(), QStringLiteral("1600x900"));

        // The click goes through fullscreenChosen to the model's settings. Turning fullscreen off
        // must enable the resolution again without writing a different one, hence the checks of
        // both the control and the setting.
        QTest::mouseClick(window->offButton(), Qt::LeftButton);
        QVERIFY(!model->settings().fullscreen());
        QVERIFY(resolution->isEnabled());
        QCOMPARE(resolution->currentText(), QStringLiteral("1600x900"));
        QCOMPARE(model->settings().resolution(), QStringLiteral("1600x900"));
    }

    void resolutionChoiceWritesTheSetting() {
        open();
        auto* resolution = child<QComboBox>("resolutionChoice");
        QStringList entries;
        for (int i = 0; i < resolution->count(); ++i)
            entries << resolution->itemText(i);
        QCOMPARE(entries, QStringList({"Default", "1280x720", "1600x900", "1920x1080"}));
        QCOMPARE(resolution->currentText(), QStringLiteral("Default"));
        // The Down key moves the choice from "Default", the first entry, to "1280x720", the
        // second.
        resolution->setFocus();
        QTest::keyClick(resolution, Qt::Key_Down);
        QCOMPARE(model->settings().resolution(), QStringLiteral("1280x720"));
        // Read through a separate QSettings object, to show that the choice was stored and not
        // just kept in the model.
        QCOMPARE(QSettings().value(QStringLiteral("resolution")).toString(),
                 QStringLiteral("1280x720"));
    }

    void maintenanceDisabledWhileBusy_data() {
        QTest::addColumn<AppState>("state");
        QTest::addColumn<bool>("enabled");
        // The three buttons work in the states where nothing is going on, including notDownloaded
        // and needs, and are disabled during a download, a setup, a start and a game.
        QTest::newRow("notDownloaded") << AppState::notDownloaded() << true;
        QTest::newRow("downloading") << AppState::downloading(QStringLiteral("the game")) << false;
        QTest::newRow("settingUp")
            << AppState::settingUp(QStringLiteral("unpacking the game")) << false;
        QTest::newRow("needs") << AppState::needs(QStringLiteral("x")) << true;
        QTest::newRow("ready") << AppState::ready() << true;
        QTest::newRow("starting") << AppState::starting() << false;
        QTest::newRow("playing") << AppState::playing() << false;
    }

    void maintenanceDisabledWhileBusy() {
        QFETCH(AppState, state);
        QFETCH(bool, enabled);
        open();
        // Posed after opening, so the open dialog has to follow the change.
        ModelPose::fields(*model).setState(state);
        for (const char* name : {"updateButton", "reinstallButton", "removeButton"})
            QCOMPARE(button(name)->isEnabled(), enabled);
        // These two stay usable in every state of the table, busy or not.
        QVERIFY(child<SegmentedSwitch>("windowSwitch")->isEnabled());
        QVERIFY(button("revealButton")->isEnabled());
    }

    // "Verify files" needs an installed game and an idle model; "Repair" shows only after a
    // check found damage; while a real verification runs, Cancel and its progress show.
    void verifyAndRepairFollowTheModel() {
        open();
        // The state is "ready", but no project information is set yet, and Verify needs both. The
        // placeholder set below is enough to enable it, although its path holds no game.
        QVERIFY(!button("verifyButton")->isEnabled());
        QVERIFY(!button("repairButton")->isVisible());
        QVERIFY(!button("cancelVerificationButton")->isVisible());
        ModelPose::fields(*model).setInfo(ProjectInfo::placeholder(QStringLiteral("/nowhere")));
        QVERIFY(button("verifyButton")->isEnabled());
        QTest::mouseClick(button("verifyButton"), Qt::LeftButton);

        // A posed result with one recorded file missing, which gives the line "The game: 1
        // missing." and brings up Repair.
        InstallCheck check;
        InstallCheck::Part game;
        game.name = QStringLiteral("the game");
        game.recorded = true;
        game.missing = {"grix-master/Main.tscn"};
        check.game = game;
        ModelPose::fields(*model).setInstallCheck(check);
        QVERIFY(button("repairButton")->isVisible());
        auto* status = child<StyledLabel>("verifyStatus");
        QCOMPARE(status->text(),
                 QStringLiteral("Some files are damaged or missing.\nThe game: 1 missing."));
        // The damage is still known during the download, but Repair hides while the model is busy.
        // Back in "ready" it can be clicked without a new check being set.
        ModelPose::fields(*model).setState(AppState::downloading(QStringLiteral("the game")));
        QVERIFY(!button("repairButton")->isVisible());
        QVERIFY(!button("verifyButton")->isEnabled());
        ModelPose::fields(*model).setState(AppState::ready());
        QTest::mouseClick(button("repairButton"), Qt::LeftButton);
        // Verify and Repair leave the dialog open so that their progress and result can be seen
        // there, unlike Update, which closes it.
        QCOMPARE(requests->made(), QStringList({"verifyFiles", "repair"}));
        QVERIFY(dialog->isVisible());

        // A real verification of an installation with nothing recorded: the dialog shows its
        // progress and Cancel while it runs, and what it found afterwards.
        test::SetupFixture::installReady(EngineManager::godot3());
        model->refreshFromDisk();
        bool cancelShown = false;
        connect(&model->fields(), &ModelFields::stateChanged, dialog.data(), [&] {
            // The controls show only while the verification runs, so they are looked at on each
            // state change. One moment with Cancel and progress visible and Verify hidden is
            // enough to set the flag for good.
            if (model->isVerifying())
                cancelShown = cancelShown || (button("cancelVerificationButton")->isVisible() &&
                                              child<QProgressBar>("verifyProgress")->isVisible() &&
                                              !button("verifyButton")->isVisible());
        });
        // Created before the run starts so that its end cannot be missed.
        QSignalSpy finished(model.get(), &AppModel::runFinished);
        model->verifyInstallation(false);
        QVERIFY(finished.wait(20'000));
        QVERIFY(cancelShown);
        QVERIFY(!button("cancelVerificationButton")->isVisible());
        // A part with nothing recorded does not count as damaged: the text says that what is
        // recorded is intact and then names the game as not recorded.
        QVERIFY(status->text().startsWith(
            QStringLiteral("Every recorded file is intact.\nThe game: not recorded")));
        // An engine without its list is recorded by a repair.
        QVERIFY(button("repairButton")->isVisible());
        // Removes the installation from disk so that the tests after this one do not find it.
        test::SetupFixture::clearInstallation();
    }

    void savesFolder() {
        // Posed before opening, then changed below while the dialog is open, so both the first
        // display and the update are checked.
        ModelPose::fields(*model).setSavesFolderExists(false);
        open();
        QVERIFY(!button("showSavesButton")->isEnabled());
        auto* note = child<StyledLabel>("noSavesNote");
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(),
                 PlatformProfile::forSystem(PlatformProfile::System::Linux).noSavesNote());
        QVERIFY(note->text().startsWith(QStringLiteral("No save folder yet (it appears under ")));

        ModelPose::fields(*model).setSavesFolderExists(true);
        QVERIFY(button("showSavesButton")->isEnabled());
        QVERIFY(!note->isVisible());
        QTest::mouseClick(button("showSavesButton"), Qt::LeftButton);
        QTest::mouseClick(button("revealButton"), Qt::LeftButton);
        // One request for each click, in click order, and neither closes the dialog.
        QCOMPARE(requests->made(), QStringList({"showSaves", "revealInFinder"}));
        QVERIFY(dialog->isVisible());
    }

    void updateCallsUpdateOnceAndCloses() {
        open();
        QTest::mouseClick(button("updateButton"), Qt::LeftButton);
        QCOMPARE(requests->made(), QStringList{"updateGame"});
        // The deletion happens in the event loop after the click, so it is waited for. The
        // requests are compared again afterwards because closing must not send a second one.
        QTRY_VERIFY(!dialog); // closed and deleted
        QCOMPARE(requests->made(), QStringList{"updateGame"});
    }

    // Each row names the button to press, the question expected and the request that accepting it
    // must make. The two messages of a row differ only in the size: an ellipsis before it is
    // known, "1.23 GB" after.
    void confirmations_data() {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("acceptText");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("messageBeforeLoad");
        QTest::addColumn<QString>("messageAfterLoad");
        QTest::newRow("remove") << "removeButton"
                                << "Remove everything?"
                                << "Remove"
                                << "removeEverything"
                                << "This deletes the downloaded game and engine and frees "
                                   "\u2026. Save files are not touched."
                                << "This deletes the downloaded game and engine and frees "
                                   "1.23 GB. Save files are not touched.";
        QTest::newRow("reinstall")
            << "reinstallButton"
            << "Reinstall?"
            << "Reinstall"
            << "reinstall"
            << "This downloads the game and the engine again (\u2026 is installed now)."
            << "This downloads the game and the engine again (1.23 GB is installed now).";
    }

    void confirmations() {
        QFETCH(QString, buttonName);
        QFETCH(QString, title);
        QFETCH(QString, acceptText);
        QFETCH(QString, operation);
        QFETCH(QString, messageBeforeLoad);
        QFETCH(QString, messageAfterLoad);
        // Kept in a variable because button() takes a plain char pointer, which is valid only as
        // long as this array lives.
        const QByteArray name = buttonName.toLatin1();

        // Asked before the size is known: "…", and Cancel does nothing and keeps the dialog.
        open();
        QTest::mouseClick(button(name.constData()), Qt::LeftButton);
        // A QPointer again, so that the box's deletion after Cancel can be seen as null.
        QPointer<ConfirmationBox> box = dialog->confirmation();
        QVERIFY(box);
        QTRY_VERIFY(box->isVisible());
        QCOMPARE(box->windowModality(), Qt::WindowModal);
        QVERIFY(box->text().contains(title));
        QCOMPARE(box->informativeText(), messageBeforeLoad);
        QCOMPARE(box->acceptButton()->text(), acceptText);
        QCOMPARE(box->cancelButton()->text(), QStringLiteral("Cancel"));
        QTest::mouseClick(static_cast<QPushButton*>(box->cancelButton()), Qt::LeftButton);
        QTRY_VERIFY(!box);
        QVERIFY(requests->made().isEmpty());
        QVERIFY(dialog && dialog->isVisible());

        // Asked after the size load: the formatted size, and going ahead runs it and closes.
        dialog->setInstalledSize(installedBytes);
        QTest::mouseClick(button(name.constData()), Qt::LeftButton);
        // The first box is gone by now, so the second click must have made a new one, with the
        // size in its text from the start.
        box = dialog->confirmation();
        QVERIFY(box);
        QCOMPARE(box->informativeText(), messageAfterLoad);
        QTest::mouseClick(static_cast<QPushButton*>(box->acceptButton()), Qt::LeftButton);
        // The request is there as soon as the click returns, while the dialog's own closing is
        // waited for.
        QCOMPARE(requests->made(), QStringList{operation});
        QTRY_VERIFY(!dialog); // closed and deleted
    }

    void openConfirmationShowsTheSizeOnceKnown() {
        open();
        QTest::mouseClick(button("removeButton"), Qt::LeftButton);
        QPointer<ConfirmationBox> box = dialog->confirmation();
        QVERIFY(box->informativeText().contains(QStringLiteral("frees \u2026.")));
        dialog->setInstalledSize(installedBytes);
        QVERIFY(box->informativeText().contains(QStringLiteral("frees 1.23 GB.")));
    }

    void escapeInAConfirmationCancelsIt() {
        open();
        QTest::mouseClick(button("removeButton"), Qt::LeftButton);
        QPointer<ConfirmationBox> box = dialog->confirmation();
        QTRY_VERIFY(box->isVisible());
        // Return in the destructive question is Cancel, never Remove.
        QTest::keyClick(box, Qt::Key_Return);
        QTRY_VERIFY(!box);
        QVERIFY(requests->made().isEmpty());
        QVERIFY(dialog->isVisible());

        // Cancelling left the dialog open, so the second question is asked from the same one, this
        // time answered with Escape.
        QTest::mouseClick(button("reinstallButton"), Qt::LeftButton);
        box = dialog->confirmation();
        QTRY_VERIFY(box->isVisible());
        QTest::keyClick(box, Qt::Key_Escape);
        QTRY_VERIFY(!box);
        QVERIFY(requests->made().isEmpty());
        QVERIFY(dialog->isVisible());
    }

    void returnPressesDoneWhereverTheFocusIs() {
        open();
        QVERIFY(button("doneButton")->isDefault());
        // In a QDialog a focused push button normally takes over Return as an auto-default button.
        // With the focus on Remove, Return must still close the dialog and not open the question.
        button("removeButton")->setFocus();
        QTest::keyClick(button("removeButton"), Qt::Key_Return);
        QTRY_VERIFY(!dialog); // closed and deleted
        QVERIFY(requests->made().isEmpty());
    }

    void escapeCloses() {
        open();
        // Escape closes and deletes the dialog just as Done does, and asks nothing of the model.
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY(!dialog); // closed and deleted
        QVERIFY(requests->made().isEmpty());
    }
};

// As the class is defined in this source file, its moc output is included after it.
ZINDLE_TEST_GUI_MAIN(SettingsViewTest)
#include "tst_settingsview.moc"
