/*
 * Exports the module's functions as one table under an unmangled name, by which a loader can find
 * it.
 */
#include "network/NetworkParts.h"

extern "C" Q_DECL_EXPORT const zindle::NetworkFunctions* zindle_network_functions() {
    using namespace zindle::NetworkParts;
    // The order must match the members of NetworkFunctions.
    static const zindle::NetworkFunctions functions{newHttpFileTransfer, remoteSize, checksumList,
                                                    askChannel, listenOnChannel};
    return &functions;
}
