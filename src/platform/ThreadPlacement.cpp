#include "platform/ThreadPlacement.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <sched.h>
#endif

namespace zindle::ThreadPlacement {

int currentProcessor() {
#ifdef Q_OS_LINUX
    return ::sched_getcpu();
#else
    return -1;
#endif
}

void leaveProcessor(int processor) {
#ifdef Q_OS_LINUX
    if (processor < 0 || processor >= CPU_SETSIZE || ::sched_getcpu() != processor)
        return;
    cpu_set_t allowed;
    if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return;
    cpu_set_t elsewhere = allowed;
    CPU_CLR(processor, &elsewhere);
    if (CPU_COUNT(&elsewhere) == 0)
        return;
    // Narrowing the set moves the thread now; widening it again leaves it where it is.
    if (::sched_setaffinity(0, sizeof elsewhere, &elsewhere) == 0)
        ::sched_setaffinity(0, sizeof allowed, &allowed);
#else
    Q_UNUSED(processor);
#endif
}

} // namespace zindle::ThreadPlacement
