#pragma once

#include <QString>
#include <QTemporaryDir>

namespace zindle::test {

// A tmpfs of a few bytes' room mounted in a fresh folder for the life of the object, to run out
// of disk on purpose. Mounting needs root; elsewhere isMounted() is false and skipReason() says
// why, for QSKIP.
class SmallFilesystem {
public:
    explicit SmallFilesystem(qint64 bytes);
    ~SmallFilesystem();
    SmallFilesystem(const SmallFilesystem&) = delete;
    SmallFilesystem& operator=(const SmallFilesystem&) = delete;

    bool isMounted() const { return m_mounted; }
    const QString& skipReason() const { return m_skipReason; }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_skipReason;
};

} // namespace zindle::test
