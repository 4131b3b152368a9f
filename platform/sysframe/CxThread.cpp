/*
 * Succeeds with priority 0 for any input, skipping a null pointer.
 */
#include "sysframe/CxThread.h"

int32_t CxThread::ConvSysPriority(int32_t, int32_t, int32_t* priority) {
    if (priority) *priority = 0;
    return 0;
}
