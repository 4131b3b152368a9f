#include "DemoInspect.h"

#include "compat/Error.h"

namespace demo {

InspectionOutcome inspectInstance(const DemoTools&, const InstanceInspection&) {
    throw compat::Error(5, "demo::inspectInstance", "The inspection of a compiled board instance is not built yet.");
}

}  // namespace demo
