// View location for the host. Not built yet: status 1, nothing written.

#include "vexarlib/AlgPrimitives.h"

extern "C" {

int32_t locateView(const t_LocateViewData*, t_LocateViewResult*) { return 1; }

}  // extern "C"
