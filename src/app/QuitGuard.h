#pragma once

#include <QObject>
#include <QPointer>

class QSessionManager;
class QWidget;

namespace zindle {

class AppModel;

// Decides whether the application may quit: while the game runs, or a download or setup, it
// asks first; quitting anyway stops the game, or cancels the setup and quits once the run has
// cleaned up after itself. Every way of quitting comes here: the main window's close, the Quit
// command (which closes the window) and the desktop session ending. The stop and the cancel it
// asks for by its signals, which the application connects to the model.
class QuitGuard : public QObject {
    Q_OBJECT

public:
    QuitGuard(AppModel& model, QWidget* dialogParent);

    // True when the application may quit now; may ask the user, and stops the game before it
    // answers yes to a quit while the game runs.
    bool mayQuit();

Q_SIGNALS:
    void stopGameRequested();
    void cancelRequested();

private:
    void commitDataRequested(QSessionManager& manager);
    bool askUser();
    // Stops the game or cancels the setup; true when the run has already ended.
    bool stopTheRun();
    // Closes the window again once the cancelled run has ended.
    void closeWhenTheRunEnds();

    AppModel& m_model;
    QPointer<QWidget> m_dialogParent;
    // The user has agreed to quit: the game is being stopped or the setup cancelled, and nothing
    // asks again.
    bool m_quitAgreed = false;
};

} // namespace zindle
