#include "model/ImportCheck.h"

#include "engine/EngineManager.h"
#include "platform/InstallLayout.h"

#include <QCoroFuture>
#include <QFileInfo>
#include <QFuture>
#include <QtConcurrent>

namespace zindle::ImportCheck {

bool isImported(const QString& root, const EngineSpec& engine) {
    // The marker alone is not trusted: an incomplete import or assets added since make it void.
    // It is written once a whole check held, so assets untouched since then are not read again:
    // a start over a game of gigabytes stays a walk.
    const QFileInfo marker(InstallLayout::importMarker());
    return marker.exists() && EngineManager::importIsComplete(root, engine, marker.lastModified());
}

QCoro::Task<bool> checkImported(QString root, EngineSpec engine) {
    // The future is made before it is awaited (gcc12-coroutines).
    QFuture<bool> check = QtConcurrent::run([root, engine] { return isImported(root, engine); });
    co_return co_await check;
}

} // namespace zindle::ImportCheck
