/*
 * Checks that LauncherStyle supplies toolbar arrows without loading an image format plugin, that
 * its icons match those of the desktop style it builds on, and that an arrow icon can outlive its
 * style. The plugin test has to stay first: a plugin loaded by a later test would remain in the
 * process and spoil its result.
 */
#include "app/LauncherStyle.h"

#include "TestEnvironment.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyleFactory>
#include <QTest>
#include <memory>

using namespace zindle;

namespace {

// Whether an image format plugin is loaded into this process (where the system tells).
bool imagePluginLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains("/imageformats/");
}

// The fixed ratio of 1.0 keeps the compared images independent of the screen's scaling.
QImage picture(const QIcon& icon, QIcon::Mode mode = QIcon::Normal) {
    return icon.pixmap(QSize(16, 16), 1.0, mode).toImage();
}

} // namespace

class LauncherStyleTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // First, while nothing in this program has read an image yet.
    void theMenuBarIsMadeWithoutImagePlugins() {
        // Without this file the helper returns false, and the checks below would pass without
        // having looked at anything.
        if (!QFile::exists(QStringLiteral("/proc/self/maps")))
            QSKIP("the system does not list a process's loaded libraries");
        QVERIFY(!imagePluginLoaded());
        // The application takes ownership of the style.
        QApplication::setStyle(new LauncherStyle);
        QMainWindow window;
        QVERIFY(window.menuBar()->addMenu(QStringLiteral("&File")));
        const QIcon arrow =
            QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
        QVERIFY(!arrow.isNull());
        QVERIFY(!imagePluginLoaded());
    }

    void theArrowsAndOtherIconsLookAsTheDesktopStyleDrawsThem() {
        LauncherStyle style;
        // Created by the base style's name, so both sides draw with the same desktop style.
        const std::unique_ptr<QStyle> desktop(QStyleFactory::create(style.baseStyle()->name()));
        for (const QStyle::StandardPixmap icon :
             {QStyle::SP_ToolBarHorizontalExtensionButton,
              QStyle::SP_ToolBarVerticalExtensionButton, QStyle::SP_MessageBoxWarning,
              QStyle::SP_DialogOkButton}) {
            const QIcon ours = style.standardIcon(icon);
            const QIcon theirs = desktop->standardIcon(icon);
            QVERIFY(!ours.isNull());
            QCOMPARE(picture(ours), picture(theirs));
            QCOMPARE(picture(ours, QIcon::Disabled), picture(theirs, QIcon::Disabled));
            QCOMPARE(ours.actualSize(QSize(64, 64)), theirs.actualSize(QSize(64, 64)));
        }
        // Two null images compare equal, so the loop alone would not notice arrows that draw
        // nothing.
        QVERIFY(!picture(style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton)).isNull());
    }

    void anArrowThatOutlivesItsStyleDrawsNothing() {
        QIcon arrow;
        {
            LauncherStyle style;
            arrow = style.standardIcon(QStyle::SP_ToolBarVerticalExtensionButton);
        }
        QVERIFY(picture(arrow).isNull());
    }
};

ZINDLE_TEST_GUI_MAIN(LauncherStyleTest)
#include "tst_launcherstyle.moc"
