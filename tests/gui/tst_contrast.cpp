#include "app/ContentView.h"
#include "app/MainWindow.h"
#include "app/StyledLabel.h"
#include "app/SwitchSegment.h"
#include "app/TextStyles.h"
#include "model/AppModel.h"
#include "platform/PlatformProfile.h"

#include "TestEnvironment.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QLayout>
#include <QPushButton>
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

ProjectInfo sampleGame() {
    ProjectInfo info = ProjectInfo::placeholder(QStringLiteral("/games/grix"));
    info.oneLiner = QStringLiteral("Race a small car down winding mountain roads.");
    info.licenseName = QStringLiteral("MIT License");
    info.controls.append({QUuid::createUuid(), QStringLiteral("Accelerate"), QStringLiteral("W")});
    return info;
}

using Scene = std::function<void(AppModel&)>;

QList<std::pair<const char*, Scene>> scenes() {
    return {
        {"not downloaded",
         [](AppModel& m) { m.setDownloadSizeText(QStringLiteral("about 96 MB")); }},
        {"downloading",
         [](AppModel& m) {
             m.setState(AppState::downloading(QStringLiteral("the game")));
             m.setProgress(0.42);
             m.setProgressText(QStringLiteral("31.7 MB of 75.4 MB \u00b7 8.2 MB/s"));
         }},
        {"setting up",
         [](AppModel& m) {
             m.setInfo(sampleGame());
             m.setState(AppState::settingUp(QStringLiteral("First-time setup")));
             m.setProgressText(QStringLiteral("Godot is preparing the game's files\u2026"));
             m.setSetupNote(QStringLiteral("A Godot window opens for a moment."));
         }},
        {"needs",
         [](AppModel& m) {
             m.setInfo(sampleGame());
             GameEnding ending;
             ending.seconds = 2;
             ending.code = 3;
             m.setGameEnding(ending);
             m.setFailureReport(QStringLiteral("The game closed after 2 seconds (exit code 3)."));
             m.setState(AppState::needs(QStringLiteral("the game closed unexpectedly")));
         }},
        {"ready",
         [](AppModel& m) {
             m.setInfo(sampleGame());
             m.setState(AppState::ready());
         }},
        {"starting",
         [](AppModel& m) {
             m.setInfo(sampleGame());
             m.setState(AppState::starting());
         }},
        {"playing",
         [](AppModel& m) {
             m.setInfo(sampleGame());
             m.setState(AppState::playing());
             m.setFullscreen(true);
         }},
    };
}

// The contrast of the text drawn in `area`: its most common colour is the background, and the
// pixel that stands out most from it is the ink (glyph stems reach the full text colour).
double measuredContrast(const QImage& shot, const QRect& area) {
    QHash<QRgb, int> counts;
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
    std::unique_ptr<MainWindow> window;

    // A fresh model in its window, drawn in `palette`, set up by `scene` and shown (`height`
    // high, if given); true once the window is on screen.
    bool showWindow(const QPalette& palette, const Scene& scene = {}, int height = 0) {
        window.reset();
        QSettings().clear();
        QApplication::setPalette(palette);
        AppModel::Options options;
        options.estimateDownloadSize = false;
        model = std::make_unique<AppModel>(options);
        window = std::make_unique<MainWindow>(
            *model, PlatformProfile::forSystem(PlatformProfile::System::Linux));
        if (scene)
            scene(*model);
        if (height > 0)
            window->resize(MainWindow::minimumWindowSize.width(), height);
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }

private Q_SLOTS:
    void initTestCase() {
        QApplication::setQuitOnLastWindowClosed(false);
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(14);
        QApplication::setFont(font);
    }

    void cleanup() {
        window.reset();
        model.reset();
    }

    void everyTextReadsInEveryStateAndPalette_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<int>("scene");
        const QList<std::pair<const char*, QPalette>> palettes = {{"light", lightPalette()},
                                                                  {"dark", darkPalette()}};
        const auto all = scenes();
        for (const auto& [paletteName, palette] : palettes)
            for (int i = 0; i < all.size(); ++i)
                QTest::addRow("%s, %s", paletteName, all.at(i).first) << palette << i;
    }

    void everyTextReadsInEveryStateAndPalette() {
        QFETCH(QPalette, palette);
        QFETCH(int, scene);
        QVERIFY(showWindow(palette, scenes().at(scene).second, 1200));
        QWidget* content = window->content();
        const QImage shot = content->grab().toImage();

        QStringList checked;
        const auto check = [&](QWidget* w, const QRect& area, double needed) {
            const double ratio = measuredContrast(shot, area);
            checked << w->objectName();
            QVERIFY2(ratio >= needed, qPrintable(QStringLiteral("%1 \"%2\": %3 < %4")
                                                     .arg(w->objectName(), w->accessibleName())
                                                     .arg(ratio, 0, 'f', 2)
                                                     .arg(needed)));
        };
        for (StyledLabel* label : content->findChildren<StyledLabel*>()) {
            if (!label->isVisibleTo(content) || label->text().isEmpty())
                continue;
            // The app's title and the state line are large text.
            const bool large = label->objectName() == QLatin1String("title") ||
                               label->objectName() == QLatin1String("stateLine");
            check(label, QRect(label->mapTo(content, QPoint(0, 0)), label->size()),
                  large ? TextStyles::largeTextContrast : TextStyles::textContrast);
        }
        for (QPushButton* button : content->findChildren<QPushButton*>()) {
            // A disabled control is exempt, as the guidelines have it.
            if (!button->isVisibleTo(content) || !button->isEnabled() || button->text().isEmpty())
                continue;
            const QRect area(button->mapTo(content, QPoint(0, 0)), button->size());
            // Inside the frame: the label on the button's own fill.
            check(button, area.adjusted(4, 4, -4, -4), TextStyles::textContrast);
        }
        QVERIFY(checked.contains(QStringLiteral("stateLine")));
        QVERIFY(checked.size() >= 6);
    }

    void theChosenSegmentIsFilledWithTheAccent() {
        for (const QPalette& palette : {lightPalette(), darkPalette()}) {
            QVERIFY(showWindow(palette));
            const QList<SwitchSegment*> segments =
                window->content()->findChildren<SwitchSegment*>();
            QCOMPARE(segments.size(), 2);
            for (SwitchSegment* b : segments) {
                const QColor fill = b->palette().color(QPalette::Button);
                if (b->isChecked())
                    QCOMPARE(fill, TextStyles::accentFill(palette));
                else
                    QCOMPARE(fill, palette.color(QPalette::Button));
            }
        }
    }

    void mainButtonKeepsOneSizeAndTheBlocksBelowStayPut() {
        QVERIFY(showWindow(lightPalette(), [](AppModel& m) { m.setInfo(sampleGame()); }));
        QWidget* content = window->content();
        auto* display = content->findChild<QWidget*>(QStringLiteral("displaySwitch"));
        QVERIFY(display);

        QList<QRect> buttons;
        QList<int> switchTops;
        for (const AppState& state :
             {AppState::ready(), AppState::downloading(QStringLiteral("the game")),
              AppState::settingUp(QStringLiteral("unpacking the game")), AppState::starting(),
              AppState::playing(), AppState::needs(QStringLiteral("no network"))}) {
            model->setState(state);
            model->setProgress(state.kind() == AppState::Kind::Downloading ? std::optional(0.5)
                                                                           : std::nullopt);
            model->setProgressText(state.isBusy() ? QStringLiteral("some words") : QString());
            QCoreApplication::processEvents();
            content->layout()->activate();
            for (const char* name : {"playButton", "cancelButton", "stopButton"}) {
                auto* b = content->findChild<QPushButton*>(QLatin1String(name));
                if (b->isVisibleTo(content))
                    buttons << QRect(b->mapTo(content, QPoint(0, 0)), b->size());
            }
            switchTops << display->mapTo(content, QPoint(0, 0)).y();
        }
        QCOMPARE(buttons.size(), 6);
        for (const QRect& r : buttons)
            QCOMPARE(r, buttons.first());
        for (int top : switchTops)
            QCOMPARE(top, switchTops.first());
    }
};

ZINDLE_TEST_GUI_MAIN(ContrastTest)
#include "tst_contrast.moc"
