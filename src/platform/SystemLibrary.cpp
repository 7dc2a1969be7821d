/*
 * Opens a shared library through QLibrary and turns each failure into a PlatformError with
 * QLibrary's own text, so a constructed object has its library loaded and resolve() never returns
 * null.
 */
#include "platform/SystemLibrary.h"

#include "process/PlatformError.h"

namespace zindle {

SystemLibrary::SystemLibrary(const QString& name, int majorVersion)
    : m_library(name, majorVersion) {
    load();
}

SystemLibrary::SystemLibrary(const QString& path) : m_library(path) {
    load();
}

void SystemLibrary::load() {
    if (!m_library.load())
        throw PlatformError(m_library.errorString());
}

QFunctionPointer SystemLibrary::resolve(const char* symbol) {
    const QFunctionPointer found = m_library.resolve(symbol);
    if (!found)
        throw PlatformError(m_library.errorString());
    return found;
}

} // namespace zindle
