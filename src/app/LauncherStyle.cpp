#include "app/LauncherStyle.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <functional>
#include <memory>

namespace zindle {

namespace {

// An icon made on its first use. Copies share the one made icon.
class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make)
        : m_icon(std::make_shared<Made>(Made{std::move(make), {}})) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    // Asked before anything is drawn; answering it must not make the icon.
    bool isNull() override { return !m_icon->make && m_icon->icon.isNull(); }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    struct Made {
        std::function<QIcon()> make;
        QIcon icon;
    };

    const QIcon& icon() {
        if (m_icon->make)
            m_icon->icon = std::exchange(m_icon->make, nullptr)();
        return m_icon->icon;
    }

    std::shared_ptr<Made> m_icon;
};

} // namespace

QIcon LauncherStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                  const QWidget* widget) const {
    if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(icon, option, widget);
    // The arrow is made without the option and widget, which may be gone by then, and from the
    // desktop's style as long as that lives.
    return QIcon(new DeferredIconEngine([base = QPointer<QStyle>(baseStyle()), icon] {
        return base ? base->standardIcon(icon) : QIcon();
    }));
}

} // namespace zindle
