#pragma once
// Members of the step that later work builds: each logs once, in the error
// log, that it is not built yet, and does nothing.

#include <string>

namespace assignPackagesNotBuilt {
void report(const std::string& member);
}
