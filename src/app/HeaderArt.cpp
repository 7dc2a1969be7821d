#include "app/HeaderArt.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <vector>

namespace zindle {

namespace {

constexpr int bandHeight = 120;
constexpr double cornerRadius = 16.0;
constexpr double carHeight = 70.0;
constexpr double shadowRadius = 6.0;
constexpr double shadowOpacity = 0.33;

// The car is drawn in a box 98 units wide and 37.5 high (roof to the bottom of the tyres).
constexpr double unitWidth = 98.0;
constexpr double unitHeight = 37.5;

// One pass of a box blur of `radius` over the alpha channel, along rows or columns; three
// passes come close to a Gaussian blur. Pixels are reached through one pointer: scanLine() on
// a writable image checks for sharing on every call.
void boxBlurAlpha(QImage& image, int radius, bool alongRows) {
    const int w = image.width();
    const int h = image.height();
    const int lines = alongRows ? h : w;
    const int length = alongRows ? w : h;
    QRgb* const pixels = reinterpret_cast<QRgb*>(image.bits());
    const qsizetype stride = image.bytesPerLine() / qsizetype(sizeof(QRgb));
    const qsizetype lineStep = alongRows ? stride : 1;
    const qsizetype pixelStep = alongRows ? 1 : stride;
    std::vector<int> source(length);
    for (int line = 0; line < lines; ++line) {
        QRgb* const first = pixels + line * lineStep;
        for (int i = 0; i < length; ++i)
            source[i] = qAlpha(first[i * pixelStep]);
        int sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += source[std::clamp(i, 0, length - 1)];
        const int window = 2 * radius + 1;
        for (int i = 0; i < length; ++i) {
            // Premultiplied black: the colour channels stay 0.
            first[i * pixelStep] = qRgba(0, 0, 0, sum / window);
            sum += source[std::min(i + radius + 1, length - 1)];
            sum -= source[std::max(i - radius, 0)];
        }
    }
}

} // namespace

HeaderArt::HeaderArt(QWidget* parent) : QWidget(parent) {
    setFixedHeight(bandHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize HeaderArt::sizeHint() const {
    return {512, bandHeight};
}

QSize HeaderArt::minimumSizeHint() const {
    return {200, bandHeight};
}

void HeaderArt::paintCar(QPainter& painter, double height, const QColor& colour) {
    // Body: a low hatchback outline, from the rear bumper over the roof to the front bumper.
    QPainterPath body;
    body.moveTo(8, 30);
    body.lineTo(93, 30);
    body.cubicTo(97, 30, 98, 28, 98, 25);
    body.lineTo(98, 21);
    body.cubicTo(98, 17.5, 96, 15.5, 92, 15);
    body.lineTo(71, 13);
    body.cubicTo(65, 5, 60, 0.5, 51, 0.5);
    body.lineTo(31, 0.5);
    body.cubicTo(25, 0.5, 20, 5, 15.5, 12);
    body.lineTo(6, 14);
    body.cubicTo(2, 15, 0, 17, 0, 21);
    body.lineTo(0, 25);
    body.cubicTo(0, 28, 3, 30, 8, 30);
    body.closeSubpath();

    // The windows and the wheel arches are cut out of the body.
    QPainterPath cuts;
    cuts.moveTo(20, 12);
    cuts.cubicTo(23, 7.5, 26, 4, 31, 4);
    cuts.lineTo(39.5, 4);
    cuts.lineTo(39.5, 12);
    cuts.closeSubpath();
    cuts.moveTo(42.5, 4);
    cuts.lineTo(50.5, 4);
    cuts.cubicTo(56, 4, 60.5, 6.5, 65, 12);
    cuts.lineTo(42.5, 12);
    cuts.closeSubpath();

    const QPointF rear(23, 30);
    const QPointF front(77, 30);
    constexpr double tyre = 7.5;
    constexpr double arch = 9.3;
    constexpr double rim = 3.4;
    constexpr double hub = rim * 0.45;
    for (const QPointF& centre : {rear, front})
        cuts.addEllipse(centre, arch, arch);

    // Each wheel: a tyre ring around an open rim with a hub in its middle (the odd-even fill
    // leaves the ring between the rim and the hub open).
    QPainterPath wheels;
    wheels.setFillRule(Qt::OddEvenFill);
    for (const QPointF& centre : {rear, front}) {
        wheels.addEllipse(centre, tyre, tyre);
        wheels.addEllipse(centre, rim, rim);
        wheels.addEllipse(centre, hub, hub);
    }

    // Filling and clearing on the painter's own layer takes a fraction of the time that
    // boolean operations on the outlines would; the painter must draw into an image with alpha.
    painter.save();
    const double scale = height / unitHeight;
    painter.scale(scale, scale);
    painter.fillPath(body, colour);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillPath(cuts, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.fillPath(wheels, colour);
    painter.restore();
}

QImage HeaderArt::carImage(double devicePixelRatio) {
    const double margin = shadowRadius * 3;
    const QSizeF logical(carHeight * unitWidth / unitHeight + 2 * margin, carHeight + 2 * margin);
    const QSize pixels = (logical * devicePixelRatio).toSize();

    QImage car(pixels, QImage::Format_ARGB32_Premultiplied);
    car.fill(Qt::transparent);
    {
        QPainter p(&car);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(devicePixelRatio, devicePixelRatio);
        p.translate(margin, margin);
        paintCar(p, carHeight, Qt::white);
    }
    // The shadow: the car's own coverage in black at the shadow's opacity, then blurred.
    QImage shadow(pixels, QImage::Format_ARGB32_Premultiplied);
    shadow.fill(QColor::fromRgbF(0, 0, 0, float(shadowOpacity)));
    {
        QPainter p(&shadow);
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        p.drawImage(0, 0, car);
    }
    const int blur = std::max(1, qRound(shadowRadius * devicePixelRatio / 2.0));
    for (int pass = 0; pass < 3; ++pass) {
        boxBlurAlpha(shadow, blur, true);
        boxBlurAlpha(shadow, blur, false);
    }

    {
        QPainter p(&shadow);
        p.drawImage(0, 0, car);
    }
    shadow.setDevicePixelRatio(devicePixelRatio);
    return shadow;
}

const QPixmap& HeaderArt::carPicture(double devicePixelRatio) {
    if (!m_car.isNull() && qFuzzyCompare(m_car.devicePixelRatio(), devicePixelRatio))
        return m_car;
    m_car = QPixmap::fromImage(carImage(devicePixelRatio));
    return m_car;
}

void HeaderArt::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF band(rect());
    QPainterPath clip;
    clip.addRoundedRect(band, cornerRadius, cornerRadius);
    QLinearGradient gradient(band.topLeft(), band.bottomRight());
    gradient.setColorAt(0, QColor::fromRgbF(0.85f, 0.1f, 0.1f));
    gradient.setColorAt(1, QColor::fromRgbF(0.1f, 0.1f, 0.25f));
    painter.fillPath(clip, gradient);

    painter.setClipPath(clip);
    const QPixmap& car = carPicture(devicePixelRatioF());
    const QSizeF size = car.deviceIndependentSize();
    painter.drawPixmap(QPointF((width() - size.width()) / 2.0, (height() - size.height()) / 2.0),
                       car);
}

} // namespace zindle
