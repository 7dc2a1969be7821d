#pragma once

#include "platform/FileOperations.h"

#include <QString>

namespace zindle {

// Deletes a per-download temporary folder on every way out of the scope that owns it.
class TemporaryFolder {
public:
    explicit TemporaryFolder(QString path) : m_path(std::move(path)) {}
    ~TemporaryFolder() { FileOperations::removePath(m_path); }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

private:
    QString m_path;
};

} // namespace zindle
