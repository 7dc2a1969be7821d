#pragma once

#include <QProxyStyle>

namespace zindle {

// The desktop's own style, with one change: the menu bar's overflow arrow is loaded when it is
// first drawn. Qt loads that arrow from an image file as the menu bar is made, and to read the
// file it opens every image format plugin on the system, which held up the window's first frame
// by a millisecond or more for an arrow that shows only in a window too narrow for its menus.
class LauncherStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace zindle
