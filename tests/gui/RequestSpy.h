#pragma once

#include <QSignalSpy>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

namespace zindle::test {

// Watches the signals by which widgets ask things of the model, each with its own QSignalSpy,
// and names the requests made: each as often as it was emitted, in the order they were watched.
class RequestSpy {
public:
    template <typename Sender, typename Signal>
    void watch(const char* name, Sender* sender, Signal signal) {
        m_spies.emplace_back(QString::fromLatin1(name),
                             std::make_unique<QSignalSpy>(sender, signal));
    }

    QStringList made() const {
        QStringList names;
        for (const auto& [name, spy] : m_spies)
            for (qsizetype i = 0; i < spy->count(); ++i)
                names << name;
        return names;
    }

private:
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> m_spies;
};

} // namespace zindle::test
