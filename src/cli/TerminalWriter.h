#pragma once

#include <QByteArray>
#include <memory>

namespace zindle {

// Writes the terminal front end's output so that a reader that does not read (a pager never
// scrolled, a pipe nobody empties) never blocks the thread that handles signals and the game.
// Bytes for a regular file are written at once, since writing to one never waits for anyone;
// for anything else they wait in order for a thread of the writer's own, which may block. At
// most maxWaiting bytes wait; more is dropped. As it ends, the writer waits for what is left
// only while the reader takes it (a write that does not return for maxStillMs ends the wait),
// and at most maxEndWaitMs in all.
class TerminalWriter {
public:
    static constexpr qsizetype maxWaiting = 1024 * 1024;
    static constexpr int maxEndWaitMs = 5000;
    static constexpr int maxStillMs = 1000;

    TerminalWriter();
    ~TerminalWriter();
    TerminalWriter(const TerminalWriter&) = delete;
    TerminalWriter& operator=(const TerminalWriter&) = delete;

    void write(int fd, QByteArray bytes);

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};

} // namespace zindle
