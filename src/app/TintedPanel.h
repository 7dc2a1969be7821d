#pragma once

#include "app/TextStyles.h"

#include <QWidget>

namespace zindle {

// A panel with rounded corners on a light tint of one tone, for the failure report and the
// controls; its children go into its layout.
class TintedPanel : public QWidget {
    Q_OBJECT

public:
    TintedPanel(TextTone tone, double opacity, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TextTone m_tone;
    double m_opacity;
};

} // namespace zindle
