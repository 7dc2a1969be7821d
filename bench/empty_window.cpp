// The smallest Qt Widgets programs that show a window of the launcher's size: what start-up
// costs before any of the launcher's own work.
//   empty_window          an empty window
//   empty_window label    a window with one label in the launcher's title style (its own
//                         font at 2.3 times the size, bold): the text's font set-up, shaping
//                         and drawing, which every window with text pays

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Empty"));
    window.resize(560, 720);
    if (argc > 1 && std::strcmp(argv[1], "label") == 0) {
        auto* layout = new QVBoxLayout(&window);
        auto* label = new QLabel(QStringLiteral("Grix Ridar 3D"), &window);
        QFont title = QApplication::font();
        if (title.pointSizeF() > 0)
            title.setPointSizeF(title.pointSizeF() * 2.3);
        else
            title.setPixelSize(qRound(title.pixelSize() * 2.3));
        title.setWeight(QFont::Bold);
        label->setFont(title);
        layout->addWidget(label);
    }
    window.show();
    return app.exec();
}
