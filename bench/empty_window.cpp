// The smallest Qt Widgets program that shows a window of the launcher's size: what start-up
// costs before any of the launcher's own work.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Empty"));
    window.resize(560, 720);
    window.show();
    return app.exec();
}
