#include "cli/TerminalFrontEnd.h"
#include "model/AppModel.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QVBoxLayout>
#include <cstdio>

namespace {

// Without a display Qt aborts while creating the application; say it plainly instead.
bool displayAvailable() {
#ifdef Q_OS_LINUX
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#else
    return true;
#endif
}

} // namespace

int main(int argc, char** argv) {
    // A command runs in the terminal, with no window and no need for a display.
    if (argc > 1) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setOrganizationName(QStringLiteral("zindle"));
        QCoreApplication::setApplicationName(QStringLiteral("zindle"));
        return zindle::TerminalFrontEnd::run(QCoreApplication::arguments().mid(1));
    }
    if (!displayAvailable()) {
        std::fputs("zindle: no display found (DISPLAY and WAYLAND_DISPLAY are not set).\n", stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("zindle"));
    QApplication::setApplicationName(QStringLiteral("zindle"));
    QApplication::setApplicationDisplayName(QStringLiteral("3D Zindle"));

    zindle::AppModel& model = zindle::AppModel::shared();

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("3D Zindle"));
    window.setMinimumSize(560, 640);
    auto* central = new QWidget(&window);
    auto* layout = new QVBoxLayout(central);
    auto* stateLine = new QLabel(model.state().title(), central);
    stateLine->setAlignment(Qt::AlignCenter);
    layout->addWidget(stateLine);
    window.setCentralWidget(central);
    QObject::connect(&model, &zindle::AppModel::stateChanged, stateLine,
                     [&model, stateLine] { stateLine->setText(model.state().title()); });
    window.show();
    return app.exec();
}
