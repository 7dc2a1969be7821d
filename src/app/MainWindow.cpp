#include "app/MainWindow.h"

#include "app/ContentView.h"
#include "app/FocusRing.h"
#include "app/QuitGuard.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <algorithm>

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
    // Taller where the screen has room, never taller than the screen: at a scale of 2 a
    // 1000-pixel screen has 500 to give.
    int height = preferredHeight;
    if (const QScreen* s = screen())
        height = std::clamp(s->availableGeometry().height() * 9 / 10, minimumWindowSize.height(),
                            preferredHeight);
    resize(minimumWindowSize.width(), height);
    setCentralWidget(m_content);
    buildMenus();
    FocusRing::follow(this);
}

void MainWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    QAction* settings = file->addAction(tr("&Settings…"));
    settings->setShortcuts(keysFor(QKeySequence::Preferences, Qt::CTRL | Qt::Key_Comma));
    connect(settings, &QAction::triggered, m_content, &ContentView::openSettings);
    QAction* log = file->addAction(tr("Show &log"));
    connect(log, &QAction::triggered, m_content, &ContentView::openLog);
    file->addSeparator();
    m_quit = file->addAction(tr("&Quit"));
    m_quit->setObjectName(QStringLiteral("quitAction"));
    m_quit->setShortcuts(keysFor(QKeySequence::Quit, Qt::CTRL | Qt::Key_Q));
    m_quit->setMenuRole(QAction::QuitRole);
    // Quitting is closing the one window: the close passes the quit guard, and the application
    // ends with its last window.
    connect(m_quit, &QAction::triggered, this, &QWidget::close);

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    QAction* about = help->addAction(tr("&About 3D Zindle"));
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

void MainWindow::keyPressEvent(QKeyEvent* event) {
    const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                       (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!enter)
        return QMainWindow::keyPressEvent(event);
    // A button outside a dialog takes only Space: Return and Enter come here unhandled, and
    // press the focused button, or the main button when no control has the focus.
    QWidget* focus = QApplication::focusWidget();
    if (auto* button = qobject_cast<QAbstractButton*>(focus); button && isAncestorOf(button)) {
        if (button->isEnabled())
            button->click();
    } else if (!focus || !isAncestorOf(focus) || !(focus->focusPolicy() & Qt::TabFocus)) {
        m_content->pressMainButton();
    } else {
        return QMainWindow::keyPressEvent(event);
    }
    event->accept();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (m_guard->mayQuit())
        event->accept();
    else
        event->ignore();
}

} // namespace zindle
