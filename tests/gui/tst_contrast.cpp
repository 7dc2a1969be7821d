/*
 * Measures the main window as it is drawn: the contrast of its text, the place of its main button,
 * its focus ring and its smallest size. showWindow() builds a new model and window in a given
 * palette, lets a scene pose the model and shows the result. Most tests then grab an image and
 * compare its pixels with widget geometry or with the thresholds in TextStyles and FocusRing. The
 * scenes and palettes at the top are combined into data rows, so a new entry in either list widens
 * the tests that walk it. Pixel measurements depend on the style and font fixed in initTestCase().
 */
#include "app/ContentView.h"
#include "app/FocusRing.h"
#include "app/MainWindow.h"
#include "app/StyledLabel.h"
#include "app/SwitchSegment.h"
#include "app/TextStyles.h"
#include "model/AppModel.h"
#include "model/DisplaySettings.h"
#include "model/InstallRecord.h"
#include "model/ModelPose.h"
#include "platform/PlatformProfile.h"

#include "TestEnvironment.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QStyleFactory>
#include <QTest>
#include <functional>
#include <memory>

using namespace zindle;

namespace {

// Explicit palettes, so the test does not depend on the desktop's theme.
QPalette lightPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(0xef, 0xef, 0xef));
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::Button, QColor(0xef, 0xef, 0xef));
    p.setColor(QPalette::ButtonText, Qt::black);
    p.setColor(QPalette::Highlight, QColor(0x4c, 0xa8, 0xe8)); // a light blue accent
    p.setColor(QPalette::HighlightedText, Qt::white);
    // setColor() without a group sets the active, inactive and disabled colours together, so the
    // disabled ones have to come after the general ones or they would be overwritten. The other
    // palettes follow the same order.
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x90, 0x90, 0x90));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x90, 0x90, 0x90));
    return p;
}

QPalette darkPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x2d, 0x2d, 0x30));
    p.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    p.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3d));
    p.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    return p;
}

// A high-contrast theme: white on black, a yellow highlight, as the desktops' inverse themes.
QPalette highContrastPalette() {
    QPalette p;
    // Window, fields and buttons share one colour here, so nothing can be told apart by its fill
    // alone; outlines and text have to carry the difference.
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        p.setColor(role, Qt::black);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, Qt::white);
    p.setColor(QPalette::Highlight, QColor(0xff, 0xff, 0x00));
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0xa0, 0xa0, 0xa0));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0xa0, 0xa0, 0xa0));
    return p;
}

// Black on white, with a dark blue highlight.
QPalette lightHighContrastPalette() {
    QPalette p;
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        p.setColor(role, Qt::white);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, Qt::black);
    // A dark highlight under white text, where the inverse theme has a bright one under black
    // text. Between them the two themes try accent handling in both directions.
    p.setColor(QPalette::Highlight, QColor(0x1a, 0x4f, 0xc4));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x70, 0x70, 0x70));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x70, 0x70, 0x70));
    return p;
}

// The names end up in the data row names, so they should stay distinct.
QList<std::pair<const char*, QPalette>> palettes() {
    return {{"light", lightPalette()},
            {"dark", darkPalette()},
            {"high contrast", highContrastPalette()},
            {"high contrast light", lightHighContrastPalette()}};
}

// The device pixels of a widget's rectangle in a grab of `ancestor`.
QRect pixelsOf(const QWidget* w, const QWidget* ancestor, qreal dpr) {
    // `ancestor` must really be a parent of `w`, as mapTo() requires. Position and size are scaled
    // and rounded separately: at a scale of 1.5, a widget at (10, 21) of 101 by 40 becomes (15,
    // 32) of 152 by 60.
    const QRect r(w->mapTo(ancestor, QPoint(0, 0)), w->size());
    return {QPoint(qRound(r.left() * dpr), qRound(r.top() * dpr)),
            QSize(qRound(r.width() * dpr), qRound(r.height() * dpr))};
}

// The top edge of the main button in a grab of the window, found from the pixels alone: the
// first row where a line of ink as wide as the button (and no wider: the header, the panels
// and the progress bar are wider, the focus ring a little) crosses the window's middle.
int mainButtonTopEdge(const QImage& shot, qreal dpr) {
    const int middle = shot.width() / 2;
    const auto ink = [&](int x, int y, QRgb background) {
        return TextStyles::contrast(QColor(shot.pixel(x, y)), QColor(background)) > 1.3;
    };
    for (int y = 0; y < shot.height(); ++y) {
        // The background is taken anew for each row, near the left edge, so a band that spans the
        // whole window counts as background and not as ink.
        const QRgb background = shot.pixel(1, y);
        if (!ink(middle, y, background))
            continue;
        // Grows the run of ink from the middle column outwards until a pixel on either side falls
        // back to the background, or the image ends.
        int left = middle;
        int right = middle;
        while (left > 0 && ink(left - 1, y, background))
            --left;
        while (right < shot.width() - 1 && ink(right + 1, y, background))
            ++right;
        // Back to logical pixels, so the limits hold at every scale. At a scale of 2, a run from
        // 320 to 799 is 480 device pixels or 240 logical ones, and its row is taken as the edge.
        const double width = (right - left + 1) / dpr;
        if (width >= 230 && width <= 242)
            return y;
    }
    // No row matched; the caller checks for a negative result and fails with the scene's name.
    return -1;
}

ProjectInfo sampleGame() {
    ProjectInfo info = ProjectInfo::placeholder(QStringLiteral("/games/grix"));
    info.oneLiner = QStringLiteral("Race a small car down winding mountain roads.");
    info.licenseName = QStringLiteral("MIT License");
    info.controls.append({QUuid::createUuid(), QStringLiteral("Accelerate"), QStringLiteral("W")});
    return info;
}

using Scene = std::function<void(AppModel&)>;

// The order matters: tests pick scenes by position, the first one for the smallest window and
// index 3, "needs", for the focus ring. Insert new scenes after those or adjust the indices. A
// scene sets only what differs from a fresh model, so it must not be applied on top of another.
QList<std::pair<const char*, Scene>> scenes() {
    return {
        {"not downloaded",
         [](AppModel& m) {
             ModelPose::fields(m).setDownloadSizeText(QStringLiteral("about 96 MB"));
         }},
        {"downloading",
         [](AppModel& m) {
             ModelPose::fields(m).setState(AppState::downloading(QStringLiteral("the game")));
             // Agrees with the text below: 31.7 of 75.4 MB is 0.42.
             ModelPose::fields(m).setProgress(0.42);
             ModelPose::fields(m).setProgressText(
                 QStringLiteral("31.7 MB of 75.4 MB \u00b7 8.2 MB/s"));
         }},
        {"setting up",
         [](AppModel& m) {
             ModelPose::fields(m).setInfo(sampleGame());
             ModelPose::fields(m).setState(AppState::settingUp(QStringLiteral("First-time setup")));
             ModelPose::fields(m).setProgressText(
                 QStringLiteral("Godot is preparing the game's files\u2026"));
             ModelPose::fields(m).setSetupNote(
                 QStringLiteral("A Godot window opens for a moment."));
         }},
        {"needs",
         [](AppModel& m) {
             ModelPose::fields(m).setInfo(sampleGame());
             // The ending's numbers match the sentence in the failure report, so the posed model
             // does not contradict itself.
             GameEnding ending;
             ending.seconds = 2;
             ending.code = 3;
             ModelPose::fields(m).setGameEnding(ending);
             ModelPose::fields(m).setFailureReport(
                 QStringLiteral("The game closed after 2 seconds (exit code 3)."));
             ModelPose::fields(m).setState(
                 AppState::needs(QStringLiteral("the game closed unexpectedly")));
         }},
        {"ready",
         [](AppModel& m) {
             ModelPose::fields(m).setInfo(sampleGame());
             ModelPose::fields(m).setState(AppState::ready());
         }},
        {"a long problem",
         [](AppModel& m) {
             ModelPose::fields(m).setInfo(sampleGame());
             ModelPose::fields(m).setFailureReport(
                 QStringLiteral("Godot did not finish preparing the game's files "
                                "(exit code 15). Open \"Show log\" for details."));
             // Deliberately longer than the two lines it mentions, to try the layout with a text
             // that has to be cut or wrapped.
             ModelPose::fields(m).setState(AppState::needs(QStringLiteral(
                 "Godot did not finish preparing the game's files (exit code 15). Open \"Show "
                 "log\" for details. The engine printed more than fits on two lines here.")));
         }},
        {"importing",
         [](AppModel& m) {
             ModelPose::fields(m).setInfo(sampleGame());
             ModelPose::fields(m).setState(AppState::settingUp(
                 QStringLiteral("First-time setup, this can take a minute or more")));
             // Roughly the 312 of 1,024 files named in the text, which is 0.305.
             ModelPose::fields(m).setProgress(0.3);
             ModelPose::fields(m).setProgressText(
                 QStringLiteral("Preparing the game's files: 312 of 1,024"));
             ModelPose::fields(m).setSetupNote(QStringLiteral(
                 "Godot 3 prepares the game in its editor. A Godot window opens for a moment and "
                 "is closed automatically; please leave it alone."));
         }},
        {"update available",
         [](AppModel& m) {
             ModelPose::fields(m).setInfo(sampleGame());
             ModelPose::fields(m).setState(AppState::ready());
             // The state stays ready; what sets this scene apart from the plain one is the install
             // record marked as changed.
             InstallRecord record;
             record.url = QUrl(QStringLiteral("https://example.org/game.zip"));
             record.installedAt = QDateTime::currentDateTimeUtc();
             record.changed = true;
             ModelPose::fields(m).setInstallRecord(record);
         }},
        {"starting",
         [](AppModel& m) {
             ModelPose::fields(m).setInfo(sampleGame());
             ModelPose::fields(m).setState(AppState::starting());
         }},
        {"playing",
         [](AppModel& m) {
             ModelPose::fields(m).setInfo(sampleGame());
             ModelPose::fields(m).setState(AppState::playing());
             // Goes through the model's settings and not through ModelPose. showWindow() clears
             // the stored settings before it builds the next model, so the choice does not carry
             // over into another scene.
             m.settings().setFullscreen(true);
         }},
    };
}

// The contrast of the text drawn in `area`: its most common colour is the background, and the
// pixel that stands out most from it is the ink (glyph stems reach the full text colour).
double measuredContrast(const QImage& shot, const QRect& area) {
    // Counts each colour in the area. With 900 white, 60 grey and 40 black pixels, white is the
    // background and black, at 21:1, the ink; the grey of smoothed glyph edges does not lower the
    // result.
    QHash<QRgb, int> counts;
    // Clipped to the image, since pixels outside it cannot be read. If nothing is left, no colour
    // is counted and the result stays 1.0, the lowest ratio there is, so the check fails instead
    // of passing unnoticed.
    const QRect inside = area.intersected(shot.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[shot.pixel(x, y)];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    double best = 1.0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, TextStyles::contrast(QColor(it.key()), QColor(background)));
    return best;
}

} // namespace

class ContrastTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AppModel> model;
    // Declared after the model it refers to, so it is also destroyed first when the test object
    // itself goes.
    std::unique_ptr<MainWindow> window;

    // A fresh model in its window, drawn in `palette`, set up by `scene` and shown (`height`
    // high, if given); true once the window is on screen.
    bool showWindow(const QPalette& palette, const Scene& scene = {}, int height = 0) {
        // The old window has to go before the model below is replaced, because it still refers to
        // the old one.
        window.reset();
        QSettings().clear();
        // Set before the window is built, so that widgets which derive colours from the palette in
        // their constructors see the right one.
        QApplication::setPalette(palette);
        AppModel::Options options;
        options.estimateDownloadSize = false;
        model = std::make_unique<AppModel>(options);
        window = std::make_unique<MainWindow>(
            *model, PlatformProfile::forSystem(PlatformProfile::System::Linux));
        // Posed before the window is shown, so the first thing drawn is already the scene.
        if (scene)
            scene(*model);
        // A height of 0 leaves the window at the size it chose for itself; otherwise the width is
        // the smallest allowed, where text is most likely to wrap.
        if (height > 0)
            window->resize(MainWindow::minimumWindowSize.width(), height);
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }

private Q_SLOTS:
    void initTestCase() {
        QApplication::setQuitOnLastWindowClosed(false);
        // Fusion draws from the palette on every platform, whereas a native style may use colours
        // of its own and make the palettes here meaningless.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QFont font(QStringLiteral("DejaVu Sans"));
        // A size in pixels, not points, keeps the text independent of the screen's reported
        // resolution, and with it the line breaks and widget heights.
        font.setPixelSize(14);
        QApplication::setFont(font);
    }

    void cleanup() {
        // Window before model, for the same reason as in showWindow().
        window.reset();
        model.reset();
    }

    void everyTextReadsInEveryStateAndPalette_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<int>("scene");
        const auto all = scenes();
        // Each palette is paired with each scene: 4 palettes and 10 scenes make 40 rows. The row
        // carries the scene's index, which the test looks up in a new scenes() list.
        for (const auto& [paletteName, palette] : palettes())
            for (int i = 0; i < all.size(); ++i)
                QTest::addRow("%s, %s", paletteName, all.at(i).first) << palette << i;
    }

    void everyTextReadsInEveryStateAndPalette() {
        QFETCH(QPalette, palette);
        QFETCH(int, scene);
        // The extra height is there to bring the content into view at once. Text is measured in
        // the grab at the label's mapped position, so a label scrolled out of sight would be
        // judged by whatever is drawn in that place.
        QVERIFY(showWindow(palette, scenes().at(scene).second, 1200));
        QWidget* content = window->content();
        const QImage shot = content->grab().toImage();
        const qreal dpr = shot.devicePixelRatio();
        const double normal = TextStyles::textTarget(palette);
        // Large text normally gets by with a lower ratio, but in a high-contrast palette it has to
        // reach the one for ordinary text.
        const double large = TextStyles::isHighContrast(palette) ? TextStyles::textContrast
                                                                 : TextStyles::largeTextContrast;

        QStringList checked;
        // A failing QVERIFY2 returns from this lambda alone. The loops below carry on, so one run
        // reports each text that falls short, and the test still counts as failed.
        const auto check = [&](QWidget* w, const QRect& area, double needed) {
            const double ratio = measuredContrast(shot, area);
            checked << w->objectName();
            QVERIFY2(ratio >= needed, qPrintable(QStringLiteral("%1 \"%2\": %3 < %4")
                                                     .arg(w->objectName(), w->accessibleName())
                                                     .arg(ratio, 0, 'f', 2)
                                                     .arg(needed)));
        };
        for (StyledLabel* label : content->findChildren<StyledLabel*>()) {
            // isVisibleTo() tells whether the label would show along with `content`, so labels the
            // scene hides are left out. Empty ones have no ink to measure and would come out at
            // 1.0.
            if (!label->isVisibleTo(content) || label->text().isEmpty())
                continue;
            // The app's title and the state line are large text.
            const bool isLarge = label->objectName() == QLatin1String("title") ||
                                 label->objectName() == QLatin1String("stateLine");
            check(label, pixelsOf(label, content, dpr), isLarge ? large : normal);
        }
        for (QAbstractButton* button : content->findChildren<QAbstractButton*>()) {
            // A disabled control is exempt, as the guidelines have it.
            if (!button->isVisibleTo(content) || !button->isEnabled() || button->text().isEmpty())
                continue;
            // Inside the frame: the label on the button's own fill.
            const int frame = qRound(4 * dpr);
            // Takes four logical pixels off each side, so that the border is not mistaken for the
            // ink: at a scale of 2, a button of 200 by 60 device pixels is measured over 184 by
            // 44.
            check(button, pixelsOf(button, content, dpr).adjusted(frame, frame, -frame, -frame),
                  normal);
        }
        // Guards against a test that passes because it measured nothing, for instance after labels
        // were renamed or hidden.
        QVERIFY(checked.contains(QStringLiteral("stateLine")));
        QVERIFY(checked.size() >= 6);
    }

    void theSmallestWindowFitsSmallScreens() {
        // In logical pixels, less some room for the title bar and a panel: a 1024×600 screen at a
        // scale of 1, and a 1280×1000 one at a scale of 2.
        constexpr int decorations = 60;
        for (const QSize screen : {QSize(1024, 600), QSize(640, 500)}) {
            QVERIFY(MainWindow::minimumWindowSize.width() <= screen.width());
            // With 60 pixels set aside, the two screens leave 540 and 440 for the window's height,
            // so the second one decides.
            QVERIFY(MainWindow::minimumWindowSize.height() <= screen.height() - decorations);
        }
        QVERIFY(showWindow(lightPalette(), scenes().first().second));
        // The layout asks for no more than the window's own minimum.
        QVERIFY(window->minimumSizeHint().width() <= MainWindow::minimumWindowSize.width());
        QVERIFY(window->minimumSizeHint().height() <= MainWindow::minimumWindowSize.height());
        // Far below the minimum on purpose: the window must stop at exactly its declared minimum,
        // neither smaller nor held larger by the layout.
        window->resize(100, 100);
        QCOMPARE(window->size(), MainWindow::minimumWindowSize);
    }

    void theMainButtonStaysPutAndEveryControlIsInView_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("smallest") << MainWindow::minimumWindowSize;
        QTest::newRow("on a 1024x600 screen") << QSize(560, 540);
        QTest::newRow("first size") << QSize(560, MainWindow::preferredHeight);
    }

    void theMainButtonStaysPutAndEveryControlIsInView() {
        QFETCH(QSize, size);
        // Filled in by the first scene and compared with the later ones, so each data row checks
        // that the button holds still across scenes at one window size.
        int firstTop = -1;
        for (const auto& [name, scene] : scenes()) {
            QVERIFY(showWindow(lightPalette(), scene));
            window->resize(size);
            // Lets the resize and the layout it causes take effect before anything is measured.
            QTest::qWait(0);
            // Without the focus ring, which would widen the button's outline.
            if (QWidget* focus = QApplication::focusWidget())
                focus->clearFocus();
            QCoreApplication::processEvents();
            const QImage shot = window->grab().toImage();
            const qreal dpr = shot.devicePixelRatio();

            const int top = mainButtonTopEdge(shot, dpr);
            QVERIFY2(top >= 0, name);
            QPushButton* main = window->content()->mainButton();
            // Checks the edge found in the pixels against the widget's own geometry, with two
            // logical pixels to spare for how the style draws its outline. Between scenes there is
            // no such tolerance: the edge must be on the same row.
            QVERIFY2(std::abs(top - pixelsOf(main, window.get(), dpr).top()) <= qRound(2 * dpr),
                     name);
            if (firstTop < 0)
                firstTop = top;
            QVERIFY2(top == firstTop, qPrintable(QStringLiteral("%1: top edge %2, not %3")
                                                     .arg(QLatin1String(name))
                                                     .arg(top)
                                                     .arg(firstTop)));

            // Every control is inside the window: in the bar as it stands, in the scrolling
            // part once scrolled to.
            auto* scroll = window->findChild<QScrollArea*>(QStringLiteral("contentScroll"));
            QList<QWidget*> controls;
            // Controls are whatever the Tab key can reach, so a new button is covered without
            // being named here. Hidden ones are skipped, since their geometry says nothing about
            // the scene.
            for (QWidget* w : window->content()->findChildren<QWidget*>())
                if (w->isVisible() && (w->focusPolicy() & Qt::TabFocus))
                    controls << w;
            QVERIFY(controls.size() >= 5);
            for (QWidget* w : controls) {
                const bool scrolls = scroll->widget()->isAncestorOf(w);
                if (scrolls) {
                    // Scrolled with no margin, then the events are processed so that mapTo() below
                    // gives the new position and not the old one.
                    scroll->ensureWidgetVisible(w, 0, 0);
                    QCoreApplication::processEvents();
                }
                const QRect area = QRect(w->mapTo(window.get(), QPoint(0, 0)), w->size());
                // A control in the scrolling part must fit in the viewport; being inside the
                // window is not enough, as it could still be cut off by the viewport's edge. One
                // larger than the viewport fails even after scrolling.
                const QRect room =
                    scrolls ? QRect(scroll->viewport()->mapTo(window.get(), QPoint(0, 0)),
                                    scroll->viewport()->size())
                            : window->rect();
                QVERIFY2(room.contains(area),
                         qPrintable(QStringLiteral("%1: %2 out of view")
                                        .arg(QLatin1String(name), w->objectName())));
            }
        }
    }

    void theFocusRingIsThickAndStandsOut_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<QString>("control");
        // Four palettes and four controls give 16 rows. Apart from "windowed", each name is used
        // as an object name to find the widget.
        for (const auto& [paletteName, palette] : palettes())
            for (const char* control :
                 {"playButton", "windowed", "settingsButton", "copyReportButton"})
                QTest::addRow("%s, %s", paletteName, control)
                    << palette << QString::fromLatin1(control);
    }

    void theFocusRingIsThickAndStandsOut() {
        QFETCH(QPalette, palette);
        QFETCH(QString, control);
        QVERIFY(showWindow(palette, scenes().at(3).second, 900)); // a failure, with its report
        // A widget has the keyboard focus only in an active window, so without this the ring might
        // not be drawn at all.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // "windowed" is not looked up by name: it stands for the first SwitchSegment found in the
        // content.
        QWidget* w = control == QLatin1String("windowed")
                         ? static_cast<QWidget*>(window->content()->findChild<SwitchSegment*>())
                         : window->content()->findChild<QWidget*>(control);
        QVERIFY(w && w->isVisible());

        // Left of the control, at its middle: the ring's pixels stand out from what lies
        // beyond the ring by 3:1, over at least two logical pixels; without the focus there is
        // no such ring.
        const auto ringPixels = [&] {
            QCoreApplication::processEvents();
            const QImage shot = window->grab().toImage();
            const qreal dpr = shot.devicePixelRatio();
            const QRect area = pixelsOf(w, window.get(), dpr);
            const int y = area.center().y();
            // The columns from here to the control's left edge cover the gap and the ring. If the
            // ring were 2 thick with a gap of 1, at a scale of 2 that would be 6 columns, with the
            // colour beyond taken 12 pixels out and 4 columns that have to stand out.
            const int reach = qRound((FocusRing::thickness + FocusRing::gap) * dpr);
            const QColor beyond(shot.pixel(area.left() - reach - qRound(3 * dpr), y));
            int count = 0;
            for (int x = area.left() - reach; x < area.left(); ++x)
                if (TextStyles::contrast(QColor(shot.pixel(x, y)), beyond) >=
                    TextStyles::focusContrast)
                    ++count;
            return std::pair(count, qRound(FocusRing::thickness * dpr));
        };
        // The focus is first put on another button, so the control can be measured without its
        // ring. A count of 0 shows that the pixels counted afterwards come from the ring and not
        // from a border or a neighbour.
        window->findChild<QWidget*>(QStringLiteral("aboutButton"))->setFocus(Qt::TabFocusReason);
        if (control != QLatin1String("aboutButton"))
            QCOMPARE(ringPixels().first, 0);
        // Given as if by the Tab key, since a widget may show its ring only for focus that came
        // from the keyboard.
        w->setFocus(Qt::TabFocusReason);
        const auto [count, needed] = ringPixels();
        QVERIFY2(count >= needed, qPrintable(QStringLiteral("%1 of %2").arg(count).arg(needed)));
    }

    void theChosenSegmentIsFilledWithTheAccent() {
        for (const QPalette& palette : {lightPalette(), darkPalette()}) {
            QVERIFY(showWindow(palette));
            const QList<SwitchSegment*> segments =
                window->content()->findChildren<SwitchSegment*>();
            QCOMPARE(segments.size(), 2);
            for (SwitchSegment* b : segments) {
                // Reads the button's palette and not its pixels, so a gradient or shading added by
                // the style does not disturb the comparison.
                const QColor fill = b->palette().color(QPalette::Button);
                if (b->isChecked())
                    QCOMPARE(fill, TextStyles::accentFill(palette));
                else
                    QCOMPARE(fill, palette.color(QPalette::Button));
            }
        }
    }

    void mainButtonKeepsOneSizeAndTheBlocksBelowStayPut() {
        // One window is kept for the whole test and its model is moved from state to state, so
        // this also covers changes in a live window, where the scene tests build a new one each
        // time.
        QVERIFY(showWindow(lightPalette(),
                           [](AppModel& m) { ModelPose::fields(m).setInfo(sampleGame()); }));
        QWidget* content = window->content();
        auto* display = content->findChild<QWidget*>(QStringLiteral("displaySwitch"));
        QVERIFY(display);

        QList<QRect> buttons;
        QList<int> switchTops;
        for (const AppState& state :
             {AppState::ready(), AppState::downloading(QStringLiteral("the game")),
              AppState::settingUp(QStringLiteral("unpacking the game")), AppState::starting(),
              AppState::playing(), AppState::needs(QStringLiteral("no network"))}) {
            ModelPose::fields(*model).setState(state);
            // Only the downloading state has a known fraction; the others get none, so both forms
            // of progress are tried for their effect on the layout.
            ModelPose::fields(*model).setProgress(
                state.kind() == AppState::Kind::Downloading ? std::optional(0.5) : std::nullopt);
            ModelPose::fields(*model).setProgressText(state.isBusy() ? QStringLiteral("some words")
                                                                     : QString());
            QCoreApplication::processEvents();
            // Applies a pending layout now; otherwise the positions read below could still be
            // those of the previous state.
            content->layout()->activate();
            // The three buttons take turns in one place. Those the state shows are recorded in the
            // content's coordinates, so that they can be compared whichever button it is.
            for (const char* name : {"playButton", "cancelButton", "stopButton"}) {
                auto* b = content->findChild<QPushButton*>(QLatin1String(name));
                if (b->isVisibleTo(content))
                    buttons << QRect(b->mapTo(content, QPoint(0, 0)), b->size());
            }
            switchTops << display->mapTo(content, QPoint(0, 0)).y();
        }
        // Six states with one button each; a state that showed two would make it seven. The
        // rectangles are then compared whole, position and size together.
        QCOMPARE(buttons.size(), 6);
        for (const QRect& r : buttons)
            QCOMPARE(r, buttons.first());
        // The display switch lies below the button and the progress text, so its top would move if
        // anything above it changed height with the state.
        for (int top : switchTops)
            QCOMPARE(top, switchTops.first());
    }
};

ZINDLE_TEST_GUI_MAIN(ContrastTest)
#include "tst_contrast.moc"
