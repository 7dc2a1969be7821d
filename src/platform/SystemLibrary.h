#pragma once

#include <QLibrary>
#include <QString>

namespace zindle {

// A library of the system that is opened when first needed instead of at start-up, its
// functions looked up by name. Linking libarchive and libcrypto made the dynamic loader open
// them and the eight libraries they depend on at every start, about 6 ms before the window
// could begin; only setting up the game needs them.
class SystemLibrary {
public:
    // Opens lib<name> of the given major version ("libarchive.so.13" on Linux); throws a
    // PlatformError when it cannot.
    SystemLibrary(const QString& name, int majorVersion);
    // Opens the library file at `path`, such as one of the launcher's own beside the program;
    // throws a PlatformError when it cannot.
    explicit SystemLibrary(const QString& path);

    // Sets `slot` to the library's function of that name; throws a PlatformError when the
    // library has none.
    template <typename FunctionPointer> void bind(FunctionPointer& slot, const char* symbol) {
        slot = reinterpret_cast<FunctionPointer>(resolve(symbol));
    }

private:
    void load();
    QFunctionPointer resolve(const char* symbol);

    QLibrary m_library;
};

} // namespace zindle
