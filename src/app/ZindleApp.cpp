#include "app/ZindleApp.h"

#include "app/AppModelActions.h"
#include "app/MainWindow.h"
#include "model/AppModel.h"
#include "platform/PlatformProfile.h"

#include <QApplication>

namespace zindle::ZindleApp {

int run(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("zindle"));
    QApplication::setApplicationName(QStringLiteral("zindle"));
    QApplication::setApplicationDisplayName(QStringLiteral("3D Zindle"));
    QApplication::setQuitOnLastWindowClosed(true);

    // The window, its dialogs and the quit guard all act on this one model.
    AppModel& model = AppModel::shared();
    AppModelActions actions(model);
    MainWindow window(model, actions, PlatformProfile::current());
    window.show();
    return app.exec();
}

} // namespace zindle::ZindleApp
