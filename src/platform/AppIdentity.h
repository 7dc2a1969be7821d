#pragma once

#include <QByteArray>
#include <QString>

// Who the launcher is to the desktop and to the hosts it downloads from; every value comes from
// the build (the project's version, application id and licence), so each is written once.
namespace zindle::AppIdentity {

// The reverse-DNS id that names the desktop entry, the icon and the metainfo.
QString applicationId();
QString version();
// The launcher's own licence, as an SPDX identifier.
QString licence();
// "zindle/<version> (3D Zindle)", sent with every HTTP request.
QByteArray userAgent();

} // namespace zindle::AppIdentity
