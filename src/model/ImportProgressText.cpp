#include "model/ImportProgressText.h"

#include <QLocale>

namespace zindle {

QString importProgressText(const ImportProgress& progress) {
    const QLocale locale;
    return QStringLiteral("Preparing the game's files: %1 of %2")
        .arg(locale.toString(progress.imported), locale.toString(progress.total));
}

} // namespace zindle
