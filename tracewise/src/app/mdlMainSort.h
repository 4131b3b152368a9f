#pragma once
// The program's one entry point for sorting lists of names in natural order.

#include <string>
#include <vector>

namespace mdlMain {

// Sorts in place with a new clsAlphaNumericSortEngine; equal elements come back reversed.
void sortNatural(std::vector<std::string>& list);

}  // namespace mdlMain
