#pragma once

#include <QCoroTask>
#include <QtGlobal>

namespace zindle {

// The model operations the window and its dialogs start. The widgets call them through this
// interface rather than on the model itself, so that tests can see exactly which operations a
// click asks for without running any of them.
class ModelActions {
public:
    virtual ~ModelActions() = default;

    virtual void play() = 0;
    virtual void cancel() = 0;
    virtual void stopGame() = 0;

    virtual void updateGame() = 0;
    virtual void reinstall() = 0;
    virtual void removeEverything() = 0;
    virtual void showSaves() = 0;
    virtual void revealInFinder() = 0;
    virtual void refreshFromDisk() = 0;
    virtual QCoro::Task<qint64> installedSize() = 0;
};

} // namespace zindle
