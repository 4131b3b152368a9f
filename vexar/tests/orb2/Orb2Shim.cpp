// A stand-in ORB2.so for unit tests: it hands the engine the family header of
// the test program's own, statically linked copy of the family, so a test
// fills the family's stores and reads its tables in the very copy the engine
// drives.

#include "vexarlib/records/t_AlgFamHeader.h"

extern "C" t_AlgFamHeader* orb2TestFamilyHeader();

extern "C" __attribute__((visibility("default"))) t_AlgFamHeader* GetFamilyHeaderAddr() {
    return orb2TestFamilyHeader();
}
