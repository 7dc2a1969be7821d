#pragma once

#include "app/ModelActions.h"

namespace zindle {

class AppModel;

// The operations of the window, run by the application model.
class AppModelActions : public ModelActions {
public:
    explicit AppModelActions(AppModel& model) : m_model(model) {}

    void play() override;
    void cancel() override;
    void stopGame() override;
    void updateGame() override;
    void reinstall() override;
    void removeEverything() override;
    void showSaves() override;
    void revealInFinder() override;
    void refreshFromDisk() override;
    QCoro::Task<qint64> installedSize() override;

private:
    AppModel& m_model;
};

} // namespace zindle
