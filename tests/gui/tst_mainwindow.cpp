/*
 * Drives a real main window with simulated clicks and keys and checks what a user, or a screen
 * reader, gets from it. Before each test a fresh model, window and request spy are built over
 * emptied settings, and afterwards they are taken down in reverse. Tests mostly set the model's
 * fields directly through ModelPose, so no download or game has to run, and then read widgets
 * found by their object names. Clicks are judged by the signals of the content view that the spy
 * records. Where layout, window activation, deletion or paced updates need the event loop, the
 * tests process events or wait with the QTRY macros.
 */
#include "app/AboutView.h"
#include "app/ContentView.h"
#include "app/ControlsBlock.h"
#include "app/FailureBox.h"
#include "app/HeaderArt.h"
#include "app/LogView.h"
#include "app/MainWindow.h"
#include "app/ProgressMeter.h"
#include "app/SegmentedSwitch.h"
#include "app/SelectableText.h"
#include "app/SettingsView.h"
#include "app/StatusAnnouncer.h"
#include "app/StyledLabel.h"
#include "app/SwitchSegment.h"
#include "model/AppModel.h"
#include "model/DisplaySettings.h"
#include "model/ModelPose.h"
#include "platform/PlatformProfile.h"
#include "view/MainWindowRules.h"

#include "RequestSpy.h"
#include "TestEnvironment.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace zindle;

// Lets an AppState be a column of the table in playBlockByState_data.
Q_DECLARE_METATYPE(zindle::AppState)

namespace {

// The size estimate is switched off because downloadSizeLine first expects the wording without a
// size; an estimate arriving by itself would change that line in the middle of a test.
std::unique_ptr<AppModel> makeModel() {
    AppModel::Options options;
    options.estimateDownloadSize = false;
    return std::make_unique<AppModel>(options);
}

// Gives a project whose texts are known to the tests. With 0 rows the list of controls stays
// empty, which is the case of a README without controls; otherwise the rows are numbered from 0,
// and each gets an id of its own.
ProjectInfo gameWithControls(int rows) {
    ProjectInfo info = ProjectInfo::placeholder(QStringLiteral("/games/grix"));
    info.oneLiner = QStringLiteral("Race down the ridge.");
    info.licenseName = QStringLiteral("MIT License");
    for (int i = 0; i < rows; ++i)
        info.controls.append({QUuid::createUuid(), QStringLiteral("Action %1").arg(i),
                              QStringLiteral("Key %1").arg(i)});
    return info;
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AppModel> model;
    // The window is built on a reference to the model, so it is declared after it: members are
    // destroyed in reverse order, and the window goes first.
    std::unique_ptr<MainWindow> window;
    // What the content's clicks ask of the model.
    std::unique_ptr<test::RequestSpy> requests;

    // Finds a widget by object name and type together, at any depth below the window. A miss ends
    // the whole test program through qFatal, which is why callers use the result without a null
    // check. Renaming an object in the window therefore stops the run here with the missing name.
    template <typename T> T* child(const char* name) const {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no child %s", name);
        return found;
    }
    QPushButton* button(const char* name) const { return child<QPushButton>(name); }
    ContentView* content() const { return window->content(); }

    // The main buttons that are on screen, by object name.
    QStringList shownMainButtons() const {
        // isVisible is true only when the parents are shown as well, so this depends on init
        // having shown the window. Comparing the whole list also catches a second main button left
        // on screen.
        QStringList shown;
        for (const char* name : {"playButton", "cancelButton", "stopButton"})
            if (button(name)->isVisible())
                shown << QString::fromLatin1(name);
        return shown;
    }

private Q_SLOTS:
    // Tests close and destroy windows all the time. Without this, closing the last one would ask
    // the application to quit and could cut short the event loops of later tests.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void init() {
        // Emptied before the model is built, so that a value stored by an earlier test cannot
        // become the starting point of this one.
        QSettings().clear();
        model = makeModel();
        // The profile is fixed to Linux instead of taken from the running system, so the same
        // texts are expected wherever the tests run.
        window = std::make_unique<MainWindow>(
            *model, PlatformProfile::forSystem(PlatformProfile::System::Linux));
        // The display switch's request goes to the model's settings, as the window connects it.
        connect(content(), &ContentView::fullscreenChosen, &model->settings(),
                &DisplaySettings::setFullscreen);
        // Each request is recorded under a short name, and tests compare the list of names in the
        // order of the clicks. A request that is not watched here would go unnoticed by the checks
        // for an empty list.
        requests = std::make_unique<test::RequestSpy>();
        requests->watch("play", content(), &ContentView::playRequested);
        requests->watch("cancel", content(), &ContentView::cancelRequested);
        requests->watch("stopGame", content(), &ContentView::stopGameRequested);
        requests->watch("updateGame", content(), &ContentView::updateGameRequested);
        window->show();
        // Clicks, visibility and grabbed pictures need a window that is really on screen, so no
        // test starts before it is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // Takes things down in the reverse order of init: the spy watches the content, and the window
    // refers to the model, so the model has to outlive both.
    void cleanup() {
        requests.reset();
        window.reset();
        model.reset();
    }

    void windowTitleAndSizeLimits() {
        QCOMPARE(window->windowTitle(), QStringLiteral("3D Zindle"));
        QCOMPARE(window->minimumSize(), QSize(560, 420));
        // The layout asks for no more than that.
        QVERIFY(window->minimumSizeHint().width() <= 560);
        // If the layout's own hint were larger than the fixed minimum, contents would be squeezed
        // or cut at the smallest size the user can choose.
        QVERIFY(window->minimumSizeHint().height() <= 420);
        // Qt raises a size below the minimum to the minimum, so asking for 300 by 300 must not
        // give a smaller window than 560 by 420. The larger size further down must be taken
        // exactly, which shows that no maximum gets in the way.
        window->resize(300, 300);
        QVERIFY(window->width() >= 560 && window->height() >= 420);
        window->resize(1400, 1100);
        QCOMPARE(window->size(), QSize(1400, 1100));
    }

    void headerArt() {
        auto* header = window->findChild<HeaderArt*>();
        QVERIFY(header);
        QCOMPARE(header->height(), 120);
        QCOMPARE(header->width(), content()->width() - 48);
        // The car alone, drawn 70 high: it fills that height, is more than twice as wide, and
        // its windows are see-through.
        QImage alone(240, 100, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels; they must be transparent before their alpha can say
        // where the car was painted.
        alone.fill(Qt::transparent);
        {
            // The painter lives in a scope of its own, so that painting has ended before the
            // pixels are read.
            QPainter p(&alone);
            p.setRenderHint(QPainter::Antialiasing);
            p.translate(10, 10);
            HeaderArt::paintCar(p, 70, Qt::white);
        }
        // Grows to the rectangle around the pixels that are more than half opaque. Faint pixels of
        // the smoothed edges are left out, which is why the height may be off by one from 70.
        QRect covered;
        for (int y = 0; y < alone.height(); ++y)
            for (int x = 0; x < alone.width(); ++x)
                if (alone.pixelColor(x, y).alpha() > 128)
                    covered |= QRect(x, y, 1, 1);
        QVERIFY2(qAbs(covered.height() - 70) <= 1, qPrintable(QString::number(covered.height())));
        // The car was moved down by 10, so its top lies near row 10; row 9 is allowed for a
        // smoothed edge.
        QVERIFY(covered.top() >= 9 && covered.width() > 2 * covered.height());
        // The points are given in the drawing's own units and scaled by 70 / 37.5. The x of 45
        // becomes 84, plus the offset 94; the y of 8 becomes 14, plus the offset 24. That point is
        // in a window and must be clear.
        QCOMPARE(alone.pixelColor(10 + int(45 * 70 / 37.5), 10 + int(8 * 70 / 37.5)).alpha(), 0);
        // The same column further down: the y of 20 becomes 37, plus the offset 47, which is in
        // the solid body.
        QCOMPARE(alone.pixelColor(10 + int(45 * 70 / 37.5), 10 + int(20 * 70 / 37.5)).alpha(), 255);

        const QImage picture = header->grab().toImage();
        // The grabbed picture is measured in device pixels. On a screen with ratio 2, the point
        // (6, 60) of the widget is pixel (12, 120), so at() multiplies before it reads.
        const double ratio = picture.devicePixelRatio();
        auto at = [&](double x, double y) {
            return picture.pixelColor(int(x * ratio), int(y * ratio));
        };
        // Rounded corners leave the very corner unpainted; the gradient runs red to night blue;
        // the car sits white in the middle.
        const QColor corner = at(0.5, 0.5);
        // What an unpainted corner shows depends on how the grab fills the background. Either a
        // mostly transparent pixel or one that is not the gradient's red will do.
        QVERIFY(corner.alpha() < 128 || !(corner.red() > 150 && corner.green() < 80));
        QVERIFY(at(6, 60).red() > 150 && at(6, 60).blue() < 80);
        const QColor farEnd = at(header->width() - 6, 60);
        QVERIFY(farEnd.blue() > farEnd.red() && farEnd.red() < 90);
        const QColor middle = at(header->width() / 2.0, 60);
        QVERIFY(middle.red() > 240 && middle.green() > 240 && middle.blue() > 240);
    }

    void mainButtonSymbols() {
        // Play carries a triangle pointing right, Stop a square, each in its button's text
        // colour: the middle is inked; a point near the top edge's middle lies inside the
        // square but above the triangle's slanting edge.
        for (const char* name : {"playButton", "stopButton"}) {
            QPushButton* b = button(name);
            // Drawn at ratio 1, so that the image has as many pixels as the icon size has units,
            // whatever screen the test runs on. The positions below are fractions of that size.
            const QImage image = b->icon().pixmap(b->iconSize(), 1.0).toImage();
            QCOMPARE(image.size(), b->iconSize());
            const QColor ink = b->palette().color(QPalette::Active, QPalette::ButtonText);
            const QColor middle = image.pixelColor(image.width() / 2, image.height() / 2);
            // rgb() leaves the alpha out, so the colour and the opacity are compared separately.
            QCOMPARE(middle.rgb(), ink.rgb());
            QCOMPARE(middle.alpha(), 255);
            const int topAlpha = image.pixelColor(image.width() / 2, image.height() / 5).alpha();
            // In an icon 20 pixels high this looks at row 4 of the middle column. The pixel must
            // be fully clear for the triangle and fully inked for the square, so swapped symbols
            // fail.
            QVERIFY2(qstrcmp(name, "playButton") == 0 ? topAlpha == 0 : topAlpha == 255, name);
        }
    }

    // One row for each state the play block can show. The size line belongs to the state before
    // the first download alone, and the display switch is locked whenever something runs, be it a
    // download, the setup or the game.
    void playBlockByState_data() {
        QTest::addColumn<AppState>("state");
        QTest::addColumn<QString>("mainButton");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("displayEnabled");
        QTest::addColumn<bool>("progress");
        QTest::addColumn<bool>("sizeLine");
        QTest::newRow("notDownloaded") << AppState::notDownloaded() << "playButton"
                                       << "Play" << true << false << true;
        QTest::newRow("downloading")
            << AppState::downloading(QStringLiteral("the game")) << "cancelButton"
            << "Cancel" << false << true << false;
        QTest::newRow("settingUp")
            << AppState::settingUp(QStringLiteral("unpacking the game")) << "cancelButton"
            << "Cancel" << false << true << false;
        // After a problem the play button comes back under another title; there is no separate
        // button for trying again.
        QTest::newRow("needs") << AppState::needs(QStringLiteral("no network")) << "playButton"
                               << "Try again" << true << false << false;
        QTest::newRow("ready") << AppState::ready() << "playButton"
                               << "Play" << true << false << false;
        QTest::newRow("starting") << AppState::starting() << "stopButton"
                                  << "Stop" << false << false << false;
        QTest::newRow("playing") << AppState::playing() << "stopButton"
                                 << "Stop" << false << false << false;
    }

    void playBlockByState() {
        QFETCH(AppState, state);
        QFETCH(QString, mainButton);
        QFETCH(QString, title);
        QFETCH(bool, displayEnabled);
        QFETCH(bool, progress);
        QFETCH(bool, sizeLine);

        // From a different state, so that every change is followed, not only the first draw.
        ModelPose::fields(*model).setState(state == AppState::ready() ? AppState::playing()
                                                                      : AppState::ready());
        // The state before this one is ready, or playing when ready itself is the state under
        // test, so this call is a real change in every row.
        ModelPose::fields(*model).setState(state);

        QCOMPARE(shownMainButtons(), QStringList{mainButton});
        // The temporary byte array lives until the end of the full expression, so the pointer
        // stays valid for the whole lookup.
        QPushButton* shown = button(mainButton.toLatin1().constData());
        QCOMPARE(shown->text(), title);
        QVERIFY(shown->isEnabled());
        QCOMPARE(shown->accessibleName(), title);
        auto* stateLine = child<StyledLabel>("stateLine");
        QCOMPARE(stateLine->text(), state.title());
        QCOMPARE(stateLine->accessibleName(), state.title());
        QCOMPARE(child<SegmentedSwitch>("displaySwitch")->isEnabled(), displayEnabled);
        // Either form of progress counts here. Which of the two is shown depends on whether a
        // fraction is known, and progressGroup checks that.
        QCOMPARE(child<ProgressMeter>("progressBar")->isVisible() ||
                     child<QWidget>("busyIndicator")->isVisible(),
                 progress);
        QCOMPARE(child<StyledLabel>("downloadSizeLine")->isVisible(), sizeLine);
    }

    void stateLineColour() {
        auto* stateLine = child<StyledLabel>("stateLine");
        ModelPose::fields(*model).setState(AppState::needs(QStringLiteral("no network")));
        QCOMPARE(stateLine->tone(), TextTone::Attention);
        // Colours are read from the label's palette and compared with each other, not with fixed
        // values, so the shades may change as long as they stay distinct. The plain tone alone has
        // to equal the application's own text colour.
        const QColor orange = stateLine->palette().color(QPalette::WindowText);
        ModelPose::fields(*model).setState(AppState::ready());
        QCOMPARE(stateLine->tone(), TextTone::Good);
        const QColor green = stateLine->palette().color(QPalette::WindowText);
        ModelPose::fields(*model).setState(AppState::starting());
        QCOMPARE(stateLine->tone(), TextTone::Primary);
        const QColor primary = stateLine->palette().color(QPalette::WindowText);
        QCOMPARE(primary, QApplication::palette().color(QPalette::WindowText));
        QVERIFY(orange != green && orange != primary && green != primary);
    }

    void mainButtonsForwardTheirClick() {
        ModelPose::fields(*model).setState(AppState::ready());
        QTest::mouseClick(button("playButton"), Qt::LeftButton);
        // The list of requests grows over the whole test. Each comparison therefore shows both
        // that the latest click was passed on once and that nothing else was asked in between.
        QCOMPARE(requests->made(), QStringList{"play"});

        ModelPose::fields(*model).setState(AppState::downloading(QStringLiteral("the game")));
        QTest::mouseClick(button("cancelButton"), Qt::LeftButton);
        QCOMPARE(requests->made(), QStringList({"play", "cancel"}));

        ModelPose::fields(*model).setState(AppState::playing());
        QTest::mouseClick(button("stopButton"), Qt::LeftButton);
        QCOMPARE(requests->made(), QStringList({"play", "cancel", "stopGame"}));
    }

    // The notice comes and goes with the host's answer and with the runs, under the state line;
    // its button asks for the update that the settings offer.
    void updateNoticeShowsUnderTheStateAndAsksForTheUpdate() {
        ModelPose::fields(*model).setState(AppState::ready());
        // The record's changed flag is left at its default, so an installed game alone must not
        // bring up the notice.
        InstallRecord record;
        record.url = QUrl(QStringLiteral("http://127.0.0.1/grix-master.zip"));
        record.installedAt = QDateTime::currentDateTimeUtc();
        ModelPose::fields(*model).setInstallRecord(record);
        QWidget* notice = child<StyledLabel>("updateNotice");
        QPushButton* update = button("updateNoticeButton");
        QVERIFY(!notice->isVisible());
        QVERIFY(!update->isVisible());
        // The widgets may have different parents, so their positions are turned into window
        // coordinates before they are compared.
        const auto top = [this](QWidget* w) { return w->mapTo(window.get(), QPoint(0, 0)).y(); };
        const int playTop = top(button("playButton"));

        record.changed = true;
        ModelPose::fields(*model).setInstallRecord(record);
        // A layout change is carried out when its event is handled. Without this the position
        // would be read too early, and a jump of the play button would be missed.
        QCoreApplication::processEvents();
        // Nothing moves when it comes: the play button stays where a click may be on its way.
        QCOMPARE(top(button("playButton")), playTop);
        QVERIFY(notice->isVisible());
        QVERIFY(update->isVisible());
        QCOMPARE(child<StyledLabel>("updateNotice")->text(),
                 QStringLiteral("A newer version of the game is available."));
        QCOMPARE(update->text(), QStringLiteral("Update"));
        QCOMPARE(update->accessibleName(), QStringLiteral("Update"));
        QVERIFY(top(notice) > top(child<StyledLabel>("stateLine")));
        QVERIFY(top(notice) < top(button("playButton")));
        // The click must ask for the update and for nothing else; a request to play at this point
        // would mean that the notice is wired to the wrong action.
        QTest::mouseClick(update, Qt::LeftButton);
        QCOMPARE(requests->made(), QStringList{"updateGame"});

        // The run it starts hides it; a run that fails brings it back.
        ModelPose::fields(*model).setState(AppState::downloading(QStringLiteral("the game")));
        QVERIFY(!update->isVisible());
        ModelPose::fields(*model).setState(AppState::ready());
        QVERIFY(update->isVisible());
        // With no record there is no installed game to update, so the notice goes even though the
        // state is still ready.
        ModelPose::fields(*model).setInstallRecord(std::nullopt);
        QVERIFY(!update->isVisible());
        // Hiding and showing the button must not send the request again.
        QCOMPARE(requests->made(), QStringList{"updateGame"});
    }

    void comingBackToTheWindowRefreshesFromDisk() {
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Watches from before the first activation, so that a signal sent wrongly when the window
        // first becomes active is counted too.
        QSignalSpy reactivated(window.get(), &MainWindow::reactivated);
        // The first activation only opens the window.
        window->activateWindow();
        QTRY_VERIFY(window->isActiveWindow());
        QCOMPARE(reactivated.count(), 0);
        // A second window takes the activation away, so that the main window can get it back.
        // Losing it must send nothing; the signal belongs to the return alone.
        QWidget other;
        other.show();
        other.activateWindow();
        QTRY_VERIFY(!window->isActiveWindow());
        QCOMPARE(reactivated.count(), 0);
        window->activateWindow();
        QTRY_VERIFY(window->isActiveWindow());
        QCOMPARE(reactivated.count(), 1);
    }

    // The busy indicator and the bar stand in for each other. With no fraction set the indicator
    // runs, and once a fraction arrives the bar takes its place. The caption shows up when there
    // is a text for it.
    void progressGroup() {
        auto* bar = child<ProgressMeter>("progressBar");
        auto* busy = child<QWidget>("busyIndicator");
        auto* caption = child<StyledLabel>("progressCaption");

        ModelPose::fields(*model).setState(AppState::downloading(QStringLiteral("the game")));
        QVERIFY(busy->isVisible());
        QVERIFY(!bar->isVisible());
        QVERIFY(!caption->isVisible());

        ModelPose::fields(*model).setProgress(0.5);
        ModelPose::fields(*model).setProgressText(QStringLiteral("5 MB of 10 MB"));
        QVERIFY(bar->isVisible());
        QVERIFY(!busy->isVisible());
        QCOMPARE(bar->width(), 300);
        QCOMPARE(bar->fraction(), 0.5);
        QVERIFY(caption->isVisible());
        QCOMPARE(caption->text(), QStringLiteral("5 MB of 10 MB"));

        // Progress is not clamped by the model; the bar never runs past its ends.
        ModelPose::fields(*model).setProgress(1.7);
        // A fraction of 1.7 is stored in the model as it is and shown as 1.0, so the limit has to
        // be kept in the bar or on the way to it.
        QCOMPARE(bar->fraction(), 1.0);

        // The fraction and the text are not cleared first, so the end of the download alone has to
        // hide the whole group.
        ModelPose::fields(*model).setState(AppState::ready());
        QVERIFY(!bar->isVisible() && !busy->isVisible() && !caption->isVisible());
    }

    void downloadSizeLine() {
        auto* line = child<StyledLabel>("downloadSizeLine");
        QCOMPARE(line->text(), QStringLiteral("Downloads the game and the Godot engine once, a "
                                              "one-time download. Nothing to type."));
        // The size takes the place of the words "a one-time download" in the middle of the
        // sentence; the rest stays as it was.
        ModelPose::fields(*model).setDownloadSizeText(QStringLiteral("96 MB"));
        QCOMPARE(line->text(),
                 QStringLiteral(
                     "Downloads the game and the Godot engine once, 96 MB. Nothing to type."));
    }

    void factsFollowTheInstalledGame() {
        // The introduction is there for people who have no game yet. Once the project's own line
        // is known, it gives way to that.
        QVERIFY(child<StyledLabel>("intro")->isVisible());
        QVERIFY(!child<StyledLabel>("licence")->isVisible());
        QCOMPARE(child<ControlsBlock>("controlsBlock")->rowCount(), 0);
        QCOMPARE(child<StyledLabel>("controlsNote")->text(),
                 QStringLiteral("See README. The controls are read from the game after it is "
                                "downloaded."));

        ModelPose::fields(*model).setInfo(gameWithControls(3));
        QVERIFY(!child<StyledLabel>("intro")->isVisible());
        QCOMPARE(child<StyledLabel>("oneLiner")->text(), QStringLiteral("Race down the ridge."));
        QCOMPARE(child<StyledLabel>("licence")->text(), QStringLiteral("Licence: MIT License"));
        QCOMPARE(child<ControlsBlock>("controlsBlock")->rowCount(), 3);
        QVERIFY(child<StyledLabel>("controlsNote")
                    ->text()
                    .startsWith(QStringLiteral("The README lists no controls")));

        // A project without a one-line description and without controls. The missing line must be
        // hidden instead of leaving an empty gap, while the licence, which is known, stays.
        ProjectInfo quiet = gameWithControls(0);
        quiet.oneLiner.clear();
        ModelPose::fields(*model).setInfo(quiet);
        QVERIFY(!child<StyledLabel>("oneLiner")->isVisible());
        QVERIFY(child<StyledLabel>("licence")->isVisible());
        QCOMPARE(child<ControlsBlock>("controlsBlock")->rowCount(), 0);
        QVERIFY(
            child<StyledLabel>("controlsNote")->text().startsWith(QStringLiteral("See README.")));
        QCOMPARE(child<StyledLabel>("platformNote")->text(),
                 QStringLiteral("This is a 3D game and may run slowly on older computers."));
    }

    void aLongControlsTableScrollsInsideItsBlock() {
        const QSize before = window->size();
        auto* scroll = child<QScrollArea>("controlsScroll");
        ModelPose::fields(*model).setInfo(gameWithControls(3));
        // Adding rows only asks for a new layout. The scroll range and the heights are right after
        // the pending events have been handled.
        QApplication::processEvents();
        QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);
        // The height of a table that needs no scrolling, kept as the measure for the long one
        // below.
        const int shortHeight = scroll->height();

        ProjectInfo many = gameWithControls(40);
        // Gives one row 61 keys in a single cell. Such a text has to wrap; if it widened the table
        // instead, the check of the horizontal scroll bar further down would fail.
        many.controls[5].inputs = QStringLiteral("Key, ").repeated(60) + QStringLiteral("Key");
        ModelPose::fields(*model).setInfo(many);
        QApplication::processEvents();
        QCOMPARE(child<ControlsBlock>("controlsBlock")->rowCount(), 40);
        QCOMPARE(window->size(), before);
        // A few rows' height, the rest a scroll away, and every row reachable.
        QVERIFY(scroll->height() > shortHeight);
        // The block may grow with the table but must stay lower than it, or there would be nothing
        // to scroll and the window would have to grow.
        QVERIFY(scroll->height() < scroll->widget()->height());
        QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
        // The range is the table's height less the part in view, so the last position shows the
        // last row complete. A smaller maximum would leave rows that cannot be reached.
        QCOMPARE(scroll->verticalScrollBar()->maximum(),
                 scroll->widget()->height() - scroll->viewport()->height());
        QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
        // The keyboard reaches the rows below too.
        QVERIFY(scroll->focusPolicy() & Qt::TabFocus);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(scroll);
        // As a stop for the keyboard the scroll area is also read out by a screen reader, so it
        // needs a name and a description of its own.
        QVERIFY(!accessible->text(QAccessible::Name).isEmpty());
        QVERIFY(!accessible->text(QAccessible::Description).isEmpty());
        scroll->setFocus();
        // Twenty pages are meant to be more than the table has. Further presses at the end change
        // nothing, so the exact number does not matter.
        for (int page = 0; page < 20; ++page)
            QTest::keyClick(scroll, Qt::Key_PageDown);
        QCOMPARE(scroll->verticalScrollBar()->value(), scroll->verticalScrollBar()->maximum());
        // A table that fits is no stop for the keyboard.
        ModelPose::fields(*model).setInfo(gameWithControls(3));
        QApplication::processEvents();
        // The focus policy has to follow the contents both ways: after the long table is gone, Tab
        // must skip the block again, or it would stop at something that cannot be scrolled.
        QVERIFY(!(scroll->focusPolicy() & Qt::TabFocus));
        // The button's rectangle in window coordinates. If the window contains it whole, the table
        // has not pushed the button out of sight.
        const QRect play(button("playButton")->mapTo(window.get(), QPoint(0, 0)),
                         button("playButton")->size());
        QVERIFY(window->rect().contains(play));
    }

    void longFactsLeaveTheTitleAndPlayButtonInView() {
        // Long texts must not enlarge the window, so its size is taken before they are set.
        const QSize before = window->size();
        ProjectInfo info = gameWithControls(0);
        // The longest texts the project readers give: one unbroken word and a long sentence.
        info.oneLiner = QString(300, QLatin1Char('w')) + QChar(0x2026);
        info.licenseName = QStringLiteral("See LICENSE: ") +
                           QStringLiteral("Licence words ").repeated(21) + QChar(0x2026);
        ModelPose::fields(*model).setInfo(info);
        QApplication::processEvents();
        QCOMPARE(window->size(), before);
        for (const char* name : {"title", "oneLiner", "licence"}) {
            auto* label = child<StyledLabel>(name);
            QVERIFY2(label->isVisible(), name);
            // A label wider than the content would be cut at the window's edge or would widen the
            // layout.
            QVERIFY2(label->width() <= content()->width(), name);
        }
        // The unbroken word is shown elided; the licence's words wrap whole.
        const QString shown = child<StyledLabel>("oneLiner")->text();
        // The text given already ends in an ellipsis, so the ending alone proves little. That the
        // shown text is also shorter tells that it was cut to fit.
        QVERIFY(shown.size() < info.oneLiner.size() && shown.endsWith(QChar(0x2026)));
        QCOMPARE(child<StyledLabel>("licence")->text(),
                 QStringLiteral("Licence: ") + info.licenseName);
        const QRect play(button("playButton")->mapTo(window.get(), QPoint(0, 0)),
                         button("playButton")->size());
        QVERIFY(window->rect().contains(play));
    }

    void failureBoxCopiesExactlyTheReport() {
        auto* box = child<FailureBox>("failureBox");
        QVERIFY(!box->isVisible());

        // The indented line, the empty line and the space at the very end are there to be lost:
        // any trimming or reflowing on the way to the box or the clipboard would make the
        // comparison fail.
        const QString report = QStringLiteral("The game closed after 3 seconds (exit code 1).\n"
                                              "  indented line\n\nlast line ");
        ModelPose::fields(*model).setFailureReport(report);
        QVERIFY(box->isVisible());
        QCOMPARE(child<SelectableText>("failureReport")->toPlainText(), report);
        QVERIFY(child<SelectableText>("failureReport")->textInteractionFlags() &
                Qt::TextSelectableByMouse);

        // Puts other text on the clipboard first, so that the report can only come from the click
        // below and not from something left there before.
        QGuiApplication::clipboard()->setText(QStringLiteral("something older"));
        QTest::mouseClick(button("copyReportButton"), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), report);
        // Copying is done by the window itself and asks nothing of the model.
        QVERIFY(requests->made().isEmpty());

        ModelPose::fields(*model).setFailureReport(std::nullopt);
        QVERIFY(!box->isVisible());
    }

    void aReportOfHugeLinesIsShownCutAndCopiedWhole() {
        // The longest lines the log stores, as many as the report quotes.
        QStringList lines{QStringLiteral("The game closed after 3 seconds (exit code 1).")};
        // Each line has 65488 characters, so the thirty together come close to two million. The
        // letter changes from line to line and starts again at a after 26, so neighbouring lines
        // can be told apart.
        for (int i = 0; i < 30; ++i)
            lines << QString(64 * 1024 - 48, QLatin1Char('a' + i % 26));
        const QString report = lines.join(QLatin1Char('\n'));
        ModelPose::fields(*model).setFailureReport(report);
        auto* box = child<FailureBox>("failureBox");
        QVERIFY(box->isVisible());
        // The expected text comes from the same rule the window uses. This checks that the box
        // follows the rule, not where the rule makes its cut.
        QCOMPARE(box->shownText(), MainWindowRules::shownReport(report));
        QCOMPARE(child<SelectableText>("failureReport")->toPlainText(),
                 MainWindowRules::shownReport(report));
        QTest::mouseClick(button("copyReportButton"), Qt::LeftButton);
        // The clipboard gets the report as it was set in the model; copying the shown text would
        // lose the part that was cut.
        QCOMPARE(QGuiApplication::clipboard()->text(), report);
    }

    void failureBoxLeadsWithTheCauseAndCollapsesALongReport() {
        auto* box = child<FailureBox>("failureBox");
        model->log().append(QStringLiteral("Starting: Godot --path /g"));
        model->log().append(QStringLiteral("ERROR: start: Failed loading scene"));
        model->log().append(QStringLiteral("   At: main/main.cpp:1983."));
        model->log().append(QStringLiteral("ALSA lib: underrun occurred"));
        // Appended lines may reach the log a little later, so the test waits for all four. Setting
        // the ending earlier could leave the engine's error out of the box.
        QTRY_COMPARE(model->log().lines().size(), 4);
        QStringList lines{QStringLiteral("The game closed after 2 seconds (exit code 3). Last "
                                         "lines of the log:"),
                          QString()};
        // With the heading and the blank line the report comes to 32 lines, well over the length
        // at which it collapses.
        for (int i = 0; i < 30; ++i)
            lines << QStringLiteral("line %1").arg(i);
        const QString report = lines.join(QLatin1Char('\n'));
        // The kind is left at its default, which the expected sentence shows to be an ordinary
        // exit.
        GameEnding ending;
        ending.seconds = 2;
        ending.code = 3;
        ModelPose::fields(*model).setGameEnding(ending);
        ModelPose::fields(*model).setFailureReport(report);
        ModelPose::fields(*model).setState(
            AppState::needs(QStringLiteral("the game closed unexpectedly")));
        QVERIFY(box->isVisible());
        QCOMPARE(child<StyledLabel>("failureCause")->text(),
                 QStringLiteral("The game exited with code 3 after 2 seconds."));
        QCOMPARE(child<StyledLabel>("engineError")->text(),
                 QStringLiteral("ERROR: start: Failed loading scene\nAt: main/main.cpp:1983."));

        // Collapsed to a few lines, the full text still inside; the button opens and closes it.
        auto* text = child<SelectableText>("failureReport");
        QCOMPARE(text->toPlainText(), report);
        QVERIFY(box->isCollapsed());
        // Fewer than eight lines high although the text holds all 32: collapsing limits the
        // widget's height and does not shorten its contents.
        QVERIFY(text->height() < text->fontMetrics().lineSpacing() * 8);
        QPushButton* details = button("reportDetailsButton");
        QVERIFY(details->isVisible());
        QCOMPARE(details->text(), QStringLiteral("Show details"));
        QTest::mouseClick(details, Qt::LeftButton);
        QVERIFY(!box->isCollapsed());
        QCOMPARE(details->text(), QStringLiteral("Hide details"));
        // The new height comes with a later layout, so it is waited for. Room for at least thirty
        // lines means that the report is really open, not just marked so.
        QTRY_VERIFY(text->height() >= text->fontMetrics().lineSpacing() * 30);

        // Copy still copies exactly the report, nothing of the cause.
        QTest::mouseClick(button("copyReportButton"), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), report);

        // A short report shows whole, with no button to open it.
        ModelPose::fields(*model).setFailureReport(QStringLiteral("short\nreport"));
        // The box had been opened by hand, and a new, short report must not inherit the button of
        // the long one.
        QVERIFY(!box->isCollapsed());
        QVERIFY(!details->isVisible());

        // A game that could not start has a cause and no report: nothing to copy.
        ending.kind = GameEnding::Kind::LaunchFailure;
        // The same ending is used again, now as a failed launch. Its code and seconds are still
        // set, but the sentence must be made from the launch error alone.
        ending.launchError = QStringLiteral("execve: Permission denied");
        ModelPose::fields(*model).setGameEnding(ending);
        ModelPose::fields(*model).setFailureReport(std::nullopt);
        QVERIFY(box->isVisible());
        QVERIFY(!text->isVisible());
        QVERIFY(!button("copyReportButton")->isVisible());
        QCOMPARE(child<StyledLabel>("failureCause")->text(),
                 QStringLiteral("The game could not be started: execve: Permission denied."));
        // The error line from the earlier run is still in the log, yet it must not be shown beside
        // a launch that never got as far as the engine.
        QVERIFY(!child<StyledLabel>("engineError")->isVisible());

        // The state still says that the game closed unexpectedly. The box has to go all the same,
        // as neither an ending nor a report is left to show.
        ModelPose::fields(*model).setGameEnding(std::nullopt);
        QVERIFY(!box->isVisible());
    }

    void displaySwitchWritesFullscreen() {
        auto* display = child<SegmentedSwitch>("displaySwitch");
        QVERIFY(!display->isOn());
        // The click travels from the switch through the content's signal to the model's settings,
        // by the connection made in init.
        QTest::mouseClick(display->onButton(), Qt::LeftButton);
        QVERIFY(model->settings().fullscreen());
        QTest::mouseClick(display->offButton(), Qt::LeftButton);
        QVERIFY(!model->settings().fullscreen());
        // A change made elsewhere (the settings dialog) shows here too.
        model->settings().setFullscreen(true);
        // The switch listens to the setting as well as writing it, so it cannot fall out of step
        // with the settings dialog.
        QVERIFY(display->isOn());
    }

    void eachButtonOpensOnlyItsDialog_data() {
        QTest::addColumn<QString>("buttonName");
        QTest::newRow("Settings") << "settingsButton";
        QTest::newRow("Show log") << "showLogButton";
        QTest::newRow("About") << "aboutButton";
    }

    void eachButtonOpensOnlyItsDialog() {
        QFETCH(QString, buttonName);
        // The dialog that the button opens, as the content holds it.
        const auto current = [&]() -> QDialog* {
            if (buttonName == QLatin1String("settingsButton"))
                return content()->settingsView();
            if (buttonName == QLatin1String("showLogButton"))
                return content()->logView();
            return content()->aboutView();
        };
        QSignalSpy settingsOpened(content(), &ContentView::settingsOpened);
        QTest::mouseClick(button(buttonName.toLatin1().constData()), Qt::LeftButton);
        QDialog* settings = content()->settingsView();
        QDialog* log = content()->logView();
        QDialog* about = content()->aboutView();
        QDialog* expected = current();
        QVERIFY(expected);
        // Opening may take a turn of the event loop, so the dialog's visibility is waited for and
        // not read at once.
        QTRY_VERIFY(expected->isVisible());
        QCOMPARE(expected->windowModality(), Qt::WindowModal);
        QCOMPARE(expected->parentWidget(), window.get());
        int open = 0;
        // A dialog that has not been opened is a null pointer, hence the check before the call.
        // The sum tells how many are open, so a button that opens two is caught.
        for (QDialog* d : {settings, log, about})
            open += d && d->isVisible();
        QCOMPARE(open, 1);
        QVERIFY(requests->made().isEmpty());
        // Only a new settings dialog is announced, for the application to connect.
        QCOMPARE(settingsOpened.count(), settings ? 1 : 0);
        // Set only in the row of the Settings button, because the window is new for each row and
        // creates its dialogs on demand. The signal must hand over the very dialog that the
        // content holds.
        if (settings)
            QCOMPARE(settingsOpened.first().first().value<SettingsView*>(),
                     content()->settingsView());

        // Pressing again at once, while the closed one still waits for its deletion, opens a
        // fresh one, which stays when the closed one goes.
        const QPointer<QDialog> closed = expected;
        closed->close();
        QTest::mouseClick(button(buttonName.toLatin1().constData()), Qt::LeftButton);
        QDialog* reopened = current();
        QVERIFY(reopened);
        // Both dialogs still exist here, so different addresses do mean different objects; a freed
        // address could have been used again.
        QVERIFY(reopened != closed);
        QTRY_VERIFY(!closed);
        // The late deletion of the first dialog must clear only its own entry. If it cleared
        // whatever the content holds by then, the new dialog would be open but forgotten.
        QCOMPARE(current(), reopened);
        QVERIFY(reopened->isVisible());
        QCOMPARE(settingsOpened.count(), settings ? 2 : 0);

        // Closing it lets it go.
        reopened->close();
        QTRY_VERIFY(!content()->settingsView() && !content()->logView() && !content()->aboutView());
    }

    void everyButtonHasAnAccessibleName() {
        // A report brings the failure box and its copy button on screen; hidden buttons are
        // skipped below and would go unchecked.
        ModelPose::fields(*model).setFailureReport(QStringLiteral("report"));
        for (QPushButton* b : window->findChildren<QPushButton*>())
            if (b->isVisible())
                QVERIFY2(!b->accessibleName().isEmpty(), qPrintable(b->text()));
    }

    void everyControlAndTextHasANameARoleAndAState() {
        // The controls, the report and the problem state together bring many of the window's parts
        // on screen at once, so that the loops below have something to look at.
        ModelPose::fields(*model).setInfo(gameWithControls(2));
        ModelPose::fields(*model).setFailureReport(
            QStringLiteral("The game closed after 2 seconds."));
        ModelPose::fields(*model).setState(AppState::needs(QStringLiteral("no network")));
        QCoreApplication::processEvents();

        int controls = 0;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            // Keeps to the widgets that Tab can stop at. The block with two rows of controls is
            // not among them, as it has nothing to scroll.
            if (!w->isVisible() || !(w->focusPolicy() & Qt::TabFocus))
                continue;
            ++controls;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            const QByteArray name = w->objectName().toLatin1();
            QVERIFY2(a && a->isValid(), name.constData());
            QVERIFY2(!a->text(QAccessible::Name).isEmpty(), name.constData());
            QVERIFY2(!a->text(QAccessible::Description).isEmpty(), name.constData());
            QVERIFY2(a->state().focusable, name.constData());
            // The expected role follows from the widget's type, with the more special types asked
            // first because a segment may be a button too. Any other type ends at NoRole and is
            // meant to fail, so a new kind of control that takes the focus needs a line here.
            const QAccessible::Role expected =
                qobject_cast<SwitchSegment*>(w)     ? QAccessible::RadioButton
                : qobject_cast<SelectableText*>(w)  ? QAccessible::EditableText
                : qobject_cast<QAbstractButton*>(w) ? QAccessible::Button
                                                    : QAccessible::NoRole;
            QCOMPARE(a->role(), expected);
        }
        QVERIFY(controls >= 8); // the report, Copy, the main button, two segments, three actions

        for (StyledLabel* label : window->findChildren<StyledLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty())
                continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(label);
            QCOMPARE(a->role(), QAccessible::StaticText);
            QVERIFY2(!a->text(QAccessible::Name).isEmpty(), qPrintable(label->text()));
        }
        QCOMPARE(QAccessible::queryAccessibleInterface(child<StyledLabel>("stateLine"))
                     ->text(QAccessible::Name),
                 QStringLiteral("Needs something: no network"));

        // The display switch: a group named Display of two radio buttons, one of them chosen.
        QAccessibleInterface* group =
            QAccessible::queryAccessibleInterface(child<SegmentedSwitch>("displaySwitch"));
        QCOMPARE(group->role(), QAccessible::Grouping);
        QCOMPARE(group->text(QAccessible::Name), QStringLiteral("Display"));
        QCOMPARE(group->childCount(), 2);
        // Fetches the child again at every use, so the states read below are the current ones.
        const auto segment = [group](int i) { return group->child(i); };
        QCOMPARE(segment(0)->text(QAccessible::Name), QStringLiteral("Windowed"));
        QCOMPARE(segment(1)->text(QAccessible::Name), QStringLiteral("Fullscreen"));
        for (int i : {0, 1}) {
            QCOMPARE(segment(i)->role(), QAccessible::RadioButton);
            QVERIFY(segment(i)->state().checkable);
        }
        QVERIFY(segment(0)->state().checked && !segment(1)->state().checked);
        // Set through the model and not by a click, which shows that assistive technology also
        // learns of changes made elsewhere.
        model->settings().setFullscreen(true);
        QVERIFY(!segment(0)->state().checked && segment(1)->state().checked);

        // While a download runs: the switch is disabled, the bar is a progress bar with a value.
        ModelPose::fields(*model).setState(AppState::downloading(QStringLiteral("the game")));
        ModelPose::fields(*model).setProgress(0.25);
        // Disabling the group has to reach both segments, as a screen reader asks each of them
        // separately.
        QVERIFY(segment(0)->state().disabled && segment(1)->state().disabled);
        QAccessibleInterface* bar =
            QAccessible::queryAccessibleInterface(child<ProgressMeter>("progressBar"));
        QCOMPARE(bar->role(), QAccessible::ProgressBar);
        QVERIFY(bar->valueInterface());
        // Assistive technology gets whole percent, while the model counts from 0 to 1.
        QCOMPARE(bar->valueInterface()->maximumValue().toInt(), 100);
        QAccessibleInterface* cancel =
            QAccessible::queryAccessibleInterface(button("cancelButton"));
        QCOMPARE(cancel->text(QAccessible::Name), QStringLiteral("Cancel"));
        QVERIFY(!cancel->state().disabled);
    }

    void everyChangeOfStateIsAnnounced() {
        // The signal carries the announced text and a flag. The flag is false for ordinary
        // progress from state to state and true for a problem, which is not to wait behind other
        // speech.
        QSignalSpy announced(content()->statusAnnouncer(), &StatusAnnouncer::announced);
        QAccessibleInterface* status =
            QAccessible::queryAccessibleInterface(child<StyledLabel>("stateLine"));
        ModelPose::fields(*model).setState(AppState::downloading(QStringLiteral("the game")));
        // Read straight after the change without waiting, so the announcement has to be made
        // during the call itself.
        QCOMPARE(announced.count(), 1);
        QCOMPARE(announced.last().at(0).toString(), QStringLiteral("Downloading: the game"));
        QVERIFY(!announced.last().at(1).toBool());
        QCOMPARE(status->text(QAccessible::Name), QStringLiteral("Downloading: the game"));
        // Progress is no new state.
        ModelPose::fields(*model).setProgress(0.5);
        ModelPose::fields(*model).setProgressText(QStringLiteral("5 MB of 10 MB"));
        QCOMPARE(announced.count(), 1);
        // A problem is announced at once.
        ModelPose::fields(*model).setState(AppState::needs(QStringLiteral("no network")));
        QCOMPARE(announced.count(), 2);
        QCOMPARE(announced.last().at(0).toString(), QStringLiteral("Needs something: no network"));
        QVERIFY(announced.last().at(1).toBool());
        QCOMPARE(status->text(QAccessible::Name), QStringLiteral("Needs something: no network"));
    }

    void progressReachesAssistiveTechnologyAboutOnceASecond() {
        auto* meter = child<ProgressMeter>("progressBar");
        // The value that a screen reader reads, which is kept apart from the fraction that the bar
        // draws.
        QAccessibleValueInterface* value =
            QAccessible::queryAccessibleInterface(meter)->valueInterface();
        QAccessibleInterface* caption =
            QAccessible::queryAccessibleInterface(child<StyledLabel>("progressCaption"));
        ModelPose::fields(*model).setState(AppState::downloading(QStringLiteral("the game")));
        // Created after the change of state, so that an update sent with that change is not
        // counted below.
        QSignalSpy exposed(meter, &ProgressMeter::exposed);
        QElapsedTimer clock;
        clock.start();
        // A download reports many times a second; the bar follows each report.
        for (int i = 1; i <= 60; ++i) {
            ModelPose::fields(*model).setProgress(i / 100.0);
            ModelPose::fields(*model).setProgressText(QStringLiteral("%1 MB of 100 MB").arg(i));
            QCOMPARE(meter->fraction(), i / 100.0);
        }
        // The loop never returns to the event loop, so no timer can fire in it. An update counted
        // here would have been sent directly by a report.
        QCOMPARE(exposed.count(), 0);
        QCOMPARE(value->currentValue().toInt(), 0);
        QVERIFY(caption->text(QAccessible::Name) != QStringLiteral("60 MB of 100 MB"));
        // Within a second or so, the latest value and words, once.
        QTRY_COMPARE_WITH_TIMEOUT(value->currentValue().toInt(), 60, 2000);
        // The value must not have gone out much before the pace was over. The 50 milliseconds
        // allow for a timer that fires a little early.
        QVERIFY(clock.elapsed() >= ProgressMeter::pace - 50);
        // One update stands for all sixty reports, and it carries the last value, not the first.
        QCOMPARE(exposed.count(), 1);
        QCOMPARE(caption->text(QAccessible::Name), QStringLiteral("60 MB of 100 MB"));
        // A new state goes out at once, with the words it brings.
        ModelPose::fields(*model).setState(
            AppState::settingUp(QStringLiteral("unpacking the game")));
        // The second update is there right after the call, without a wait, so a change of state
        // does not have to sit out the pace.
        QCOMPARE(exposed.count(), 2);
    }

    void tabFollowsReadingOrder() {
        ModelPose::fields(*model).setState(AppState::ready());
        // A report of one line does not collapse, so there is no details button between the report
        // and the copy button in the order below.
        ModelPose::fields(*model).setFailureReport(QStringLiteral("report"));
        window->activateWindow();
        // Qt gives the keyboard focus only within the active window; without this wait focusWidget
        // could be null.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        auto* display = child<SegmentedSwitch>("displaySwitch");
        // The report above the bar, then the bar from the main button down; the display switch
        // is one stop, at its chosen segment. The last stop leads back to the first.
        const QList<QWidget*> order = {child<SelectableText>("failureReport"),
                                       button("copyReportButton"),
                                       button("playButton"),
                                       display->offButton(),
                                       button("settingsButton"),
                                       button("showLogButton"),
                                       button("aboutButton"),
                                       child<SelectableText>("failureReport")};
        order.first()->setFocus(Qt::TabFocusReason);
        for (qsizetype i = 1; i < order.size(); ++i) {
            // The key goes to whatever has the focus now, as it would for a user, so a wrong stop
            // shows up at once in the comparison below.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), order.at(i));
        }
    }

    void displaySwitchByKeyboard() {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        auto* display = child<SegmentedSwitch>("displaySwitch");
        display->offButton()->setFocus(Qt::TabFocusReason);
        // One press has to do two things: choose the other segment, which reaches the settings,
        // and move the focus there. If the focus stayed behind, it would rest on a segment that
        // Tab no longer stops at.
        QTest::keyClick(display->offButton(), Qt::Key_Right);
        QVERIFY(model->settings().fullscreen());
        QCOMPARE(QApplication::focusWidget(), display->onButton());
    }
};

// These tests need widgets, a clipboard and an active window, so they use the GUI form of the main
// macro.
ZINDLE_TEST_GUI_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
