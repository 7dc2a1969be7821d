/*
 * Fits both counts into one translated sentence in a single arg call, so neither inserted text is
 * scanned for placeholders again.
 */
#include "model/ImportProgressText.h"

#include <QCoreApplication>
#include <QLocale>

namespace zindle {

QString importProgressText(const ImportProgress& progress) {
    const QLocale locale;
    return QCoreApplication::translate("Import", "Preparing the game's files: %1 of %2")
        .arg(locale.toString(progress.imported), locale.toString(progress.total));
}

} // namespace zindle
