// Renders the main window in each of its states and every dialog, as real windows, into PNG
// files in the folder given as the argument; in the system's palette, a dark one and a
// high-contrast one, to check each for legibility, and the window also at its smallest size.
// With a catalogue (a .qm file) or a language the launcher speaks ("de") as the second
// argument, in that language.

#include "app/screenshots/Scenes.h"
#include "platform/Translations.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QPalette>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTranslator>
#include <QWidget>
#include <cstdio>

using namespace zindle;

namespace {

// The window colour has a lightness of 44 (halfway between 0x2b and 0x2e), below the 128 where
// TextStyles::isDark() divides, so the labels take their dark tones.
QPalette darkPalette() {
    QPalette p;
    const QColor window(0x2b, 0x2b, 0x2e);
    const QColor base(0x1e, 0x1e, 0x20);
    const QColor text(0xee, 0xee, 0xee);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3e));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Link, QColor(0x6c, 0xb4, 0xff));
    p.setColor(QPalette::Highlight, QColor(0x35, 0x84, 0xe4));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::PlaceholderText, QColor(0x9a, 0x9a, 0x9a));
    // Must come after the colours above: setColor() without a group writes all groups, and would
    // overwrite the disabled grey.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    return p;
}

// White on black, as the desktops' inverse high-contrast themes.
QPalette highContrastPalette() {
    QPalette p;
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button})
        p.setColor(role, Qt::black);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, Qt::white);
    p.setColor(QPalette::Link, QColor(0x80, 0xc0, 0xff));
    p.setColor(QPalette::Highlight, QColor(0xff, 0xff, 0x00));
    p.setColor(QPalette::HighlightedText, Qt::black);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0xa0, 0xa0, 0xa0));
    return p;
}

bool renderAll(const QString& folder, const QString& suffix) {
    return Scenes::showAll({}, [&](const Scenes::Shot& shot) {
        const QString path = QDir(folder).filePath(shot.name + suffix + QStringLiteral(".png"));
        if (!shot.widget->grab().save(path)) {
            std::fprintf(stderr, "zindle_screenshots: cannot write %s\n", qPrintable(path));
            return false;
        }
        std::printf("%s\n", qPrintable(path));
        return true;
    });
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: zindle_screenshots <folder> [catalogue.qm | language]\n");
        return 2;
    }
    // Keep the real user's settings out of the pictures and the pictures out of the settings.
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral(".local/share"))));

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("zindle-screenshots"));
    QApplication::setApplicationName(QStringLiteral("zindle-screenshots"));
    QApplication::setApplicationDisplayName(QStringLiteral("3D Zindle"));

    QTranslator catalogue;
    if (argc == 3) {
        const QString language = QString::fromLocal8Bit(argv[2]);
        if (language.endsWith(QLatin1String(".qm"))) {
            if (!catalogue.load(language)) {
                std::fprintf(stderr, "zindle_screenshots: cannot read the catalogue %s\n", argv[2]);
                return 1;
            }
            QApplication::installTranslator(&catalogue);
        } else if (Translations::install({language}, Translations::builtInFolder,
                                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) !=
                   language) {
            std::fprintf(stderr, "zindle_screenshots: the launcher does not speak %s\n", argv[2]);
            return 1;
        } else {
            // Numbers as a user of that language sees them, whatever this machine's locale.
            QLocale::setDefault(QLocale(language));
        }
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "zindle_screenshots: cannot create %s\n", argv[1]);
        return 1;
    }
    bool ok = renderAll(folder, QString());
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(darkPalette());
    ok = renderAll(folder, QStringLiteral("-dark")) && ok;
    QApplication::setPalette(highContrastPalette());
    ok = renderAll(folder, QStringLiteral("-high-contrast")) && ok;
    return ok ? 0 : 1;
}
