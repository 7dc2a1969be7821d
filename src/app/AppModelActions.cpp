/*
 * Forwards the window's operations unchanged to the AppModel it refers to, so callers depend on
 * the ModelActions interface alone. The model must outlive this object, and installedSize hands on
 * the model's own task without awaiting it.
 */
#include "app/AppModelActions.h"

#include "model/AppModel.h"

namespace zindle {

void AppModelActions::play() {
    m_model.play();
}
void AppModelActions::cancel() {
    m_model.cancel();
}
void AppModelActions::stopGame() {
    m_model.stopGame();
}
void AppModelActions::updateGame() {
    m_model.updateGame();
}
void AppModelActions::reinstall() {
    m_model.reinstall();
}
void AppModelActions::removeEverything() {
    m_model.removeEverything();
}
void AppModelActions::showSaves() {
    m_model.showSaves();
}
void AppModelActions::revealInFinder() {
    m_model.revealInFinder();
}
void AppModelActions::refreshFromDisk() {
    m_model.refreshFromDisk();
}
QCoro::Task<qint64> AppModelActions::installedSize() {
    return m_model.installedSize();
}

} // namespace zindle
