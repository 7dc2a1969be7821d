#include "app/MainWindow.h"

#include "app/ContentView.h"
#include "app/QuitGuard.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>

namespace zindle {

namespace {

// The desktop's keys for a standard command, or `fallback` where its key scheme has none.
QList<QKeySequence> keysFor(QKeySequence::StandardKey key, QKeySequence fallback) {
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    if (keys.isEmpty())
        keys << fallback;
    return keys;
}

} // namespace

MainWindow::MainWindow(AppModel& model, const PlatformProfile& profile, QWidget* parent)
    : QMainWindow(parent), m_content(new ContentView(model, profile)),
      m_guard(new QuitGuard(model, this)) {
    setWindowTitle(QStringLiteral("3D Zindle"));
    setMinimumSize(minimumWindowSize);
    resize(minimumWindowSize.width(), 720);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("contentScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The content scrolls to whatever takes the focus; the area itself is no Tab stop.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setWidget(m_content);
    // The window paints its background once; the scroll area and the content would paint the
    // same colour over it again, each over the whole window.
    scroll->viewport()->setAutoFillBackground(false);
    m_content->setAutoFillBackground(false);
    setCentralWidget(scroll);
    buildMenus();
}

void MainWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction* settings = file->addAction(QStringLiteral("&Settings\u2026"));
    settings->setShortcuts(keysFor(QKeySequence::Preferences, Qt::CTRL | Qt::Key_Comma));
    connect(settings, &QAction::triggered, m_content, &ContentView::openSettings);
    QAction* log = file->addAction(QStringLiteral("Show &log"));
    connect(log, &QAction::triggered, m_content, &ContentView::openLog);
    file->addSeparator();
    m_quit = file->addAction(QStringLiteral("&Quit"));
    m_quit->setObjectName(QStringLiteral("quitAction"));
    m_quit->setShortcuts(keysFor(QKeySequence::Quit, Qt::CTRL | Qt::Key_Q));
    m_quit->setMenuRole(QAction::QuitRole);
    // Quitting is closing the one window: the close passes the quit guard, and the application
    // ends with its last window.
    connect(m_quit, &QAction::triggered, this, &QWidget::close);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    QAction* about = help->addAction(QStringLiteral("&About 3D Zindle"));
    about->setMenuRole(QAction::AboutRole);
    connect(about, &QAction::triggered, m_content, &ContentView::openAbout);
}

void MainWindow::changeEvent(QEvent* event) {
    // Coming back to the window shows what is on disk now: a game another launcher installed,
    // or the end of its work that had kept this one waiting. The first activation, just after
    // the window opens, is no coming back: the model has just read the disk, and reading it
    // again (some 10 ms for a large game) would only hold up the new window.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        if (m_wasActive)
            Q_EMIT reactivated();
        m_wasActive = true;
    }
    QMainWindow::changeEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (m_guard->mayQuit())
        event->accept();
    else
        event->ignore();
}

} // namespace zindle
