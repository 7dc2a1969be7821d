#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

namespace zindle {

// A determinate progress bar whose changes reach assistive technology at a pace a screen reader
// can speak: the bar itself follows every report (a download reports many times a second), its
// accessible value at most once a second, and at once when told so (a new state). To assistive
// technology it is a progress bar with a value from 0 to 100.
class ProgressMeter : public QWidget {
    Q_OBJECT

public:
    explicit ProgressMeter(QWidget* parent = nullptr);

    // 0 to 1; values outside are held at the ends.
    void setFraction(double fraction);
    double fraction() const { return m_fraction; }
    // The percentage assistive technology was last told.
    int exposedPercent() const { return m_exposedPercent; }
    // Tells assistive technology the current value now.
    void exposeNow();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int pace = 1000; // milliseconds between two values told

Q_SIGNALS:
    // Assistive technology has been told the current value: the moment for the words beside it.
    void exposed();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_fraction = 0;
    int m_exposedPercent = 0;
    QElapsedTimer m_sinceExposed;
    QTimer m_due;
};

} // namespace zindle
