// zindle_bench_window_play: the launcher's window with the installed game of the environment's
// data folder; presses Play once the window is shown and ends when the run has ended, so that
// the window's whole process, the game's output in its log included, can be measured.

#include "app/MainWindow.h"
#include "app/ZindleApp.h"
#include "model/AppModel.h"
#include "platform/PlatformProfile.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication::setOrganizationName(QStringLiteral("zindle"));
    QApplication::setApplicationName(QStringLiteral("zindle"));
    QApplication app(argc, argv);
    zindle::AppModel::Options options;
    options.estimateDownloadSize = false;
    zindle::AppModel& model = zindle::AppModel::shared(options);
    zindle::MainWindow window(model, zindle::PlatformProfile::current());
    zindle::ZindleApp::connectWindow(window, model);
    QObject::connect(&model, &zindle::AppModel::runFinished, &app, &QCoreApplication::quit);
    window.show();
    QTimer::singleShot(0, &model, &zindle::AppModel::play);
    const int status = QApplication::exec();
    zindle::AppModel::endShared();
    return status;
}
