/*
 * Runs the openssl command-line tool once as a child process, blocks until it ends, and judges
 * success by how it exited, without opening the files written.
 */
#include "TestCertificate.h"

#include <QDir>
#include <QProcess>

namespace zindle::test {

bool makeSelfSignedCertificate(const QString& folder) {
    QProcess openssl;
    // Its progress dots are of no interest.
    openssl.setStandardOutputFile(QProcess::nullDevice());
    openssl.setStandardErrorFile(QProcess::nullDevice());
    // `-nodes` leaves the key unencrypted, so no passphrase prompt can stall the run; the
    // subjectAltName is there because TLS clients match an IP address against it rather than the
    // CN.
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                   QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
                   QStringLiteral("-keyout"), QDir(folder).filePath(QStringLiteral("key.pem")),
                   QStringLiteral("-out"), QDir(folder).filePath(QStringLiteral("cert.pem"))});
    // A missing tool or a run over 60 seconds fails the first test; the exit code means something
    // only after a normal exit, so it comes last.
    return openssl.waitForFinished(60'000) && openssl.exitStatus() == QProcess::NormalExit &&
           openssl.exitCode() == 0;
}

} // namespace zindle::test
