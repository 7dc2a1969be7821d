#pragma once

#include <QByteArray>
#include <QException>
#include <QString>
#include <exception>

namespace zindle {

// The base of every failure the launcher throws through its coroutines. The pipeline shows
// description() to the user unchanged and logs it after "Problem: ". A QException, so that work
// run with QtConcurrent::run hands it to the awaiting coroutine as itself: each subclass gives
// raise() and clone().
class LauncherError : public QException {
public:
    virtual QString description() const = 0;
    const char* what() const noexcept override;

protected:
    // what() must outlive the call, so the UTF-8 text is kept with the error.
    mutable QByteArray m_what;
};

// The description of any exception: ours word for word, others by what().
QString describe(const std::exception& error);

} // namespace zindle
