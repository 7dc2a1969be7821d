/*
 * Turns the build's preprocessor definitions into Qt strings at compile time, so a missing
 * definition stops the build.
 */
#include "platform/AppIdentity.h"

namespace zindle::AppIdentity {

QString applicationId() {
    return QStringLiteral(ZINDLE_APP_ID);
}

QString version() {
    return QStringLiteral(ZINDLE_VERSION);
}

QString licence() {
    return QStringLiteral(ZINDLE_LICENSE);
}

QByteArray userAgent() {
    return QByteArrayLiteral("zindle/" ZINDLE_VERSION " (3D Zindle)");
}

} // namespace zindle::AppIdentity
