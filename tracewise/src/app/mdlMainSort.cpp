/*
 * Sorting is delegated whole to an engine that lives for one call.
 */
#include "app/mdlMainSort.h"

#include "app/clsAlphaNumericSortEngine.h"

namespace mdlMain {

void sortNatural(std::vector<std::string>& list) {
    clsAlphaNumericSortEngine engine;
    engine.sort(list);
}

}  // namespace mdlMain
