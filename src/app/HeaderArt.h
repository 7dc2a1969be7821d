#pragma once

#include <QPixmap>
#include <QWidget>

class QPainterPath;

namespace zindle {

// The picture at the top of the window: a red-to-night gradient band with rounded corners and
// a white car with a soft shadow in its middle.
class HeaderArt : public QWidget {
    Q_OBJECT

public:
    explicit HeaderArt(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The car seen from the side, facing right, in a box of the given height.
    static QPainterPath carPath(double height);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The car with its shadow, drawn once per device pixel ratio.
    const QPixmap& carPicture(double devicePixelRatio);

    QPixmap m_car;
};

} // namespace zindle
