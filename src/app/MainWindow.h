#pragma once

#include <QMainWindow>

class QAction;

namespace zindle {

class AppModel;
class ContentView;
class QuitGuard;
struct PlatformProfile;

// The launcher's one window: the content, a menu with the Quit command, the keyboard's focus
// ring, and the quit guard, which every close of the window passes. The content, its dialogs
// and the guard emit what the user asks of the model; ZindleApp::connectWindow connects them.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    MainWindow(AppModel& model, const PlatformProfile& profile, QWidget* parent = nullptr);

    ContentView* content() const { return m_content; }
    QuitGuard* quitGuard() const { return m_guard; }
    QAction* quitAction() const { return m_quit; }

    // Small enough for a 1024×600 screen, and for a 1280×1000 one at a scale of 2: the content
    // scrolls above the bar of the main button and the actions.
    static constexpr QSize minimumWindowSize{560, 420};
    static constexpr int preferredHeight = 720;

Q_SIGNALS:
    // The window is active again after another window was: what is on disk may have changed.
    void reactivated();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildMenus();

    ContentView* m_content;
    QuitGuard* m_guard;
    QAction* m_quit = nullptr;
    bool m_wasActive = false;
};

} // namespace zindle
