#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

class QPainter;

namespace zindle {

// The picture at the top of the window: a red-to-night gradient band with rounded corners and
// a white car with a soft shadow in its middle.
class HeaderArt : public QWidget {
    Q_OBJECT

public:
    explicit HeaderArt(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Paints the car seen from the side, facing right, in a box of the given height from the
    // painter's origin (98/37.5 times as wide); the painter must draw into an image with alpha.
    static void paintCar(QPainter& painter, double height, const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The car with its shadow at a device pixel ratio.
    static QImage carImage(double devicePixelRatio);
    // The car with its shadow, drawn once per device pixel ratio.
    const QPixmap& carPicture(double devicePixelRatio);

    QPixmap m_car;
};

} // namespace zindle
