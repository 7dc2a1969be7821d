/*
 * Runs the system's mount command to put a size-limited tmpfs over a temporary folder, and umount
 * when the object goes. A failure to mount is kept as a reason to skip, not raised as an error.
 */
#include "SmallFilesystem.h"

#include <QProcess>
#include <unistd.h>

namespace zindle::test {

namespace {

bool run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(30'000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

} // namespace

SmallFilesystem::SmallFilesystem(qint64 bytes) {
    if (::geteuid() != 0) {
        m_skipReason = QStringLiteral("mounting a small tmpfs needs root");
        return;
    }
    m_mounted = run(QStringLiteral("mount"),
                    {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                     QStringLiteral("size=%1").arg(bytes), QStringLiteral("tmpfs"), m_dir.path()});
    if (!m_mounted)
        m_skipReason = QStringLiteral("mount -t tmpfs failed (no mount rights here)");
}

SmallFilesystem::~SmallFilesystem() {
    // Lazy unmounting (-l) detaches the folder even while files in it are open, before m_dir
    // deletes it.
    if (m_mounted)
        run(QStringLiteral("umount"), {QStringLiteral("-l"), m_dir.path()});
}

} // namespace zindle::test
