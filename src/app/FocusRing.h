#pragma once

#include <QFocusFrame>
#include <QPointer>

class QWidget;

namespace zindle {

// The keyboard focus, drawn as a ring around the control that has it: two pixels of the
// palette's highlight that stand out from the window by at least 3:1, whatever the desktop's
// style draws on the control itself (Fusion changes a one-pixel border in a shade close to the
// old one). One ring follows the focus through the window and its dialogs.
class FocusRing : public QFocusFrame {
    Q_OBJECT

public:
    // Follows the focus within `window` and the dialogs it owns.
    static void follow(QWidget* window);

    // The ring's thickness and its distance from the control, in logical pixels.
    static constexpr int thickness = 2;
    static constexpr int gap = 1;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    explicit FocusRing(QWidget* parent);
};

} // namespace zindle
