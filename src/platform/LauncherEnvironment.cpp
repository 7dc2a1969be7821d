#include "platform/LauncherEnvironment.h"

#include <QtGlobal>
#include <cstdlib>
#include <ctime>

namespace zindle::LauncherEnvironment {

namespace {

const char* const zoneVariable = "TZ";
// The file the C library reads when TZ is unset; a leading ":" names a file.
const char* const systemZone = ":/etc/localtime";

// Written only before any thread starts.
bool zoneAdded = false;

} // namespace

void readTimeZoneOnce() {
#ifdef Q_OS_UNIX
    zoneAdded =
        !qEnvironmentVariableIsSet(zoneVariable) && ::setenv(zoneVariable, systemZone, 0) == 0;
    if (zoneAdded)
        ::tzset();
#endif
}

QProcessEnvironment forChildren() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString zone = QString::fromLatin1(zoneVariable);
    if (zoneAdded && environment.value(zone) == QLatin1String(systemZone))
        environment.remove(zone);
    return environment;
}

} // namespace zindle::LauncherEnvironment
