#pragma once

#include <QtGlobal>

namespace zindle {

// The process group that a child of the launcher leads, and so everything the child starts that
// stays in it: a stop reaches the whole group, and the group ends with the child. On Linux the
// launcher adopts what the child leaves behind (it is a child subreaper), and a small guard
// process in the group ends the group when the launcher itself dies, even by SIGKILL.
class ProcessGroup {
public:
    // The launcher becomes the parent of the orphans of its children's children, so that what
    // a game leaves behind stays ours to end and to reap. Once per program; where the system
    // has no such thing, nothing happens.
    static void adoptOrphans();

    // For the group led by the running child `leader`; starts the guard where the system has
    // one.
    explicit ProcessGroup(qint64 leader);
    // Ends what is left of the group: see end().
    ~ProcessGroup();
    ProcessGroup(const ProcessGroup&) = delete;
    ProcessGroup& operator=(const ProcessGroup&) = delete;

    // Asks every member to terminate (SIGTERM). Only while the leader has not been reaped, or
    // the guard still holds the group, so that no other program's group is ever signalled.
    void terminate() const;

    // Once the leader has been reaped: asks the members left to terminate, reaps those that are
    // ours, and kills those still there after `graceMs`. Returns at once when the leader was
    // alone.
    void end(int graceMs = 2000);

private:
    qint64 m_leader;
    bool m_guarded = false;
    bool m_ended = false;
};

} // namespace zindle
