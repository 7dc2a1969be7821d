/*
 * Opens the about dialog over a plain parent widget and checks its wording, size, link and the
 * ways to close it. init() gives each test cleared settings, a fresh parent and a fresh model. The
 * test then calls open() itself, so it can first change the palette, the model's game info, the
 * URL handler or PATH. After that the dialog is examined through its child widgets and driven with
 * simulated clicks and keys. Global state that a test changes is put back within that test, since
 * the tests share one process.
 */
#include "app/AboutView.h"
#include "app/NoticeBox.h"
#include "app/TextStyles.h"
#include "model/AppModel.h"
#include "model/ModelPose.h"
#include "platform/PlatformProfile.h"

#include "TestEnvironment.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace zindle;

// Stands in for the browser: records the addresses the desktop is asked to open.
class UrlRecorder : public QObject {
    Q_OBJECT

public:
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl& url) { opened << url; }
};

class AboutViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> mainWindow;
    // The dialog is built on this model, so the model has to outlive the window that owns the
    // dialog.
    std::unique_ptr<AppModel> model;
    // Becomes null by itself when the dialog is deleted, which is how the closing test sees that
    // the dialog is gone and not merely hidden.
    QPointer<AboutView> dialog;

    void open() {
        // The Linux profile is fixed here, so the dialog gets the same one on whatever system runs
        // the test. The parent window owns the dialog and deletes it in cleanup().
        dialog = new AboutView(*model, PlatformProfile::forSystem(PlatformProfile::System::Linux),
                               mainWindow.get());
        dialog->open();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
    }

    QStringList texts() const {
        QStringList result;
        for (QLabel* label : dialog->findChildren<QLabel*>())
            result << label->text();
        return result;
    }

private Q_SLOTS:
    // Windows are closed and deleted between tests; without this, Qt could take the last one
    // closing as a request to quit the application.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void init() {
        // Must come before the model is built, so that it cannot pick up settings left by an
        // earlier test.
        QSettings().clear();
        mainWindow = std::make_unique<QWidget>();
        mainWindow->resize(560, 640);
        mainWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow.get()));
        AppModel::Options options;
        options.estimateDownloadSize = false;
        model = std::make_unique<AppModel>(options);
    }

    void cleanup() {
        // The window goes first and takes a dialog that is still open with it, while the model the
        // dialog was given is still alive.
        mainWindow.reset();
        model.reset();
    }

    void theLinkReadsOnADarkWindow() {
        // A dark theme that keeps the default dark blue for links.
        const QPalette before = QApplication::palette();
        // By the WCAG formula pure blue on this grey reaches only about 1.6:1, so the check below
        // can pass only if the dialog gives the label a link colour of its own.
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(0x2d, 0x2d, 0x30));
        dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
        dark.setColor(QPalette::Link, QColor(0x00, 0x00, 0xff));
        QApplication::setPalette(dark);
        open();
        auto* link = dialog->findChild<QLabel*>(QStringLiteral("repositoryLink"));
        QVERIFY(link);
        QVERIFY(TextStyles::contrast(link->palette().color(QPalette::Link),
                                     dark.color(QPalette::Window)) >= TextStyles::textContrast);
        QApplication::setPalette(before);
    }

    void showsTheCreditsAtItsSize() {
        open();
        QCOMPARE(dialog->size(), QSize(480, 360));
        QCOMPARE(dialog->windowModality(), Qt::WindowModal);
        // The list's contains() matches whole strings: each text below must be the complete text
        // of one label. The notice further down is searched by a fragment instead.
        const QStringList shown = texts();
        QVERIFY(shown.contains(QStringLiteral("About 3D Zindle")));
        QVERIFY(shown.contains(QStringLiteral("The game \"Grix\" is made by pelorin (GitHub user). "
                                              "Licence: Unlicense (public domain), per the "
                                              "repository.")));
        QVERIFY(shown.contains(QStringLiteral(
            "Godot Engine is free software under the MIT licence (godotengine.org).")));
        QVERIFY(
            shown.contains(QStringLiteral("Based on https://github.com/pelorin/grix, Unlicense.")));
        QVERIFY(shown.contains(
            QStringLiteral("3D Zindle " ZINDLE_VERSION ". Licence of the launcher: Unlicense.")));
        bool notice = false;
        for (const QString& t : shown)
            notice = notice || t.contains(QStringLiteral("to your computer and starts them."));
        QVERIFY(notice);
    }

    void creditNamesTheInstalledGamesLicence() {
        ProjectInfo info = ProjectInfo::placeholder(QStringLiteral("/games/grix"));
        info.licenseName = QStringLiteral("MIT License");
        ModelPose::fields(*model).setInfo(info);
        open();
        QVERIFY(texts().contains(QStringLiteral(
            "The game \"Grix\" is made by pelorin (GitHub user). Licence: MIT License.")));
    }

    void linkOpensTheRepositoryInTheBrowser() {
        UrlRecorder browser;
        // Qt calls the handler's slot by its name, hence the recorder's slot and Q_OBJECT. The
        // handler is unset before the comparison, because a failed one returns at once and
        // destroys the recorder.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
        open();
        QLabel* link = dialog->link();
        QCOMPARE(link->accessibleName(), QStringLiteral("github.com/pelorin/grix"));
        QVERIFY(link->text().contains(QStringLiteral(">github.com/pelorin/grix</a>")));
        // Clicks near the left edge, where the text begins; the middle of a label wider than its
        // text would miss the link.
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(8, link->height() / 2));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(browser.opened,
                 QList<QUrl>{QUrl(QStringLiteral("https://github.com/pelorin/grix"))});
    }

    // Where nothing opens web addresses, the window says so and gives the address to copy.
    void aLinkNothingCouldOpenIsSaidWithItsAddress() {
        const QByteArray path = qgetenv("PATH");
        // No xdg-open, and no handler of Qt's: the offscreen platform opens nothing.
        QTemporaryDir empty;
        // With PATH naming only an empty folder, no helper program can be found through it. The
        // old value is put back straight after the click, before a check can end the test.
        qputenv("PATH", QFile::encodeName(empty.path()));
        open();
        QLabel* link = dialog->link();
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(8, link->height() / 2));
        qputenv("PATH", path);
        NoticeBox* notice = nullptr;
        // The search is repeated until the notice turns up or the wait runs out; the assignment
        // keeps the pointer for the checks that follow.
        QTRY_VERIFY((notice = dialog->findChild<NoticeBox*>()));
        QCOMPARE(notice->text(), QStringLiteral("The page could not be opened"));
        QVERIFY2(
            notice->informativeText().endsWith(QStringLiteral("https://github.com/pelorin/grix")),
            qPrintable(notice->informativeText()));
        notice->accept();
    }

    void doneReturnAndEscapeClose_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("Done") << 0;
        QTest::newRow("Return") << 1;
        QTest::newRow("Escape") << 2;
    }

    void doneReturnAndEscapeClose() {
        QFETCH(int, how);
        open();
        auto* done = dialog->findChild<QPushButton*>(QStringLiteral("doneButton"));
        QVERIFY(done->isDefault());
        if (how == 0)
            QTest::mouseClick(done, Qt::LeftButton);
        else
            QTest::keyClick(dialog, how == 1 ? Qt::Key_Return : Qt::Key_Escape);
        // Waits for the deletion itself, which may come only after control returns to the event
        // loop.
        QTRY_VERIFY(!dialog);
    }
};

ZINDLE_TEST_GUI_MAIN(AboutViewTest)
#include "tst_aboutview.moc"
