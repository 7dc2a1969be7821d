#pragma once

#include "app/ModelActions.h"

#include <QCoroSignal>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace zindle::test {

// Records every operation a click asks of the model, in order, and runs none of them. The
// installed size answers at once, or, with holdSize, only when releaseSize() is called.
class RecordingActions : public ModelActions {
public:
    RecordingActions() { m_gate.setSingleShot(true); }

    QStringList calls;
    qint64 size = 1'234'567'890;
    bool holdSize = false;
    // Called with each operation's name as it is asked for.
    std::function<void(const QString&)> onCall;

    void releaseSize() { m_gate.start(0); }

    void play() override { record(QStringLiteral("play")); }
    void cancel() override { record(QStringLiteral("cancel")); }
    void stopGame() override { record(QStringLiteral("stopGame")); }
    void updateGame() override { record(QStringLiteral("updateGame")); }
    void reinstall() override { record(QStringLiteral("reinstall")); }
    void removeEverything() override { record(QStringLiteral("removeEverything")); }
    void showSaves() override { record(QStringLiteral("showSaves")); }
    void revealInFinder() override { record(QStringLiteral("revealInFinder")); }
    void refreshFromDisk() override { record(QStringLiteral("refreshFromDisk")); }
    QCoro::Task<qint64> installedSize() override {
        record(QStringLiteral("installedSize"));
        if (holdSize)
            co_await qCoro(&m_gate, &QTimer::timeout);
        co_return size;
    }

    // The calls a click asked for: without the refresh that every settings dialog and every
    // activation of the main window start with, and without the size load.
    QStringList userCalls() const {
        QStringList result = calls;
        result.removeAll(QStringLiteral("refreshFromDisk"));
        result.removeAll(QStringLiteral("installedSize"));
        return result;
    }

private:
    void record(const QString& name) {
        calls << name;
        if (onCall)
            onCall(name);
    }

    QTimer m_gate;
};

} // namespace zindle::test
