#pragma once

#include <QString>

namespace zindle::test {

// A self-signed certificate for 127.0.0.1 and its RSA key, made with the openssl tool in
// `folder` as cert.pem and key.pem; false when the tool failed. No system trusts it.
bool makeSelfSignedCertificate(const QString& folder);

} // namespace zindle::test
