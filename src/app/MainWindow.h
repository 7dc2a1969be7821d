#pragma once

#include <QMainWindow>

class QAction;

namespace zindle {

class AppModel;
class ContentView;
class ModelActions;
class QuitGuard;
struct PlatformProfile;

// The launcher's one window: the content in a vertical scroll area, a menu with the Quit
// command, and the quit guard, which every close of the window passes.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    MainWindow(AppModel& model, ModelActions& actions, const PlatformProfile& profile,
               QWidget* parent = nullptr);

    ContentView* content() const { return m_content; }
    QAction* quitAction() const { return m_quit; }

    static constexpr QSize minimumWindowSize{560, 640};

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildMenus();

    ModelActions& m_actions;
    ContentView* m_content;
    QuitGuard* m_guard;
    QAction* m_quit = nullptr;
    bool m_wasActive = false;
};

} // namespace zindle
