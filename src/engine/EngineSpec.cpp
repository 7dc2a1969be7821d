#include "engine/EngineSpec.h"

namespace zindle {

QStringList EngineSpec::importArgs(const QString& projectPath,
                                   const std::optional<QRect>& editorWindow) const {
    // Godot 4 imports headless and quits; Godot 3 has no such mode, so its editor does the
    // import and is closed by the caller once the import is complete. Its window would cover
    // the screen (the editor opens maximised): Godot 3's display options ask for a window of
    // a size and a place instead.
    if (major >= 4)
        return {QStringLiteral("--headless"), QStringLiteral("--import"), QStringLiteral("--path"),
                projectPath, QStringLiteral("--quit")};
    QStringList args{QStringLiteral("--editor")};
    if (editorWindow)
        args << QStringLiteral("--windowed") << QStringLiteral("--resolution")
             << QStringLiteral("%1x%2").arg(editorWindow->width()).arg(editorWindow->height())
             << QStringLiteral("--position")
             << QStringLiteral("%1,%2").arg(editorWindow->x()).arg(editorWindow->y());
    args << QStringLiteral("--path") << projectPath;
    return args;
}

} // namespace zindle
