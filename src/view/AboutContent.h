#pragma once

#include <QString>
#include <QUrl>

namespace zindle {

// Everything the about dialog shows.
struct AboutContent {
    QString heading;
    QString launcherLine; // the launcher's version and licence
    QString creditLine;
    QString linkLabel;
    QUrl linkUrl;
    QString notice;
    QString engineLine;
    QString basedOnLine;
    QString privacyLine;
    QString doneText;
};

} // namespace zindle
