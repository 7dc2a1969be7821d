#pragma once

#include <QString>
#include <QtGlobal>

namespace zindle {

// How long something took, for the user: "2 seconds", "1 minute 20 seconds", "3 hours 5 minutes".
namespace DurationFormatter {

QString format(qint64 seconds);

} // namespace DurationFormatter

} // namespace zindle
