#pragma once
// The component attribute table of the current board and its list of
// reference-designator prefixes, which the test-status and edit-components
// processes offer as filters. Rebuilt whenever the user picks a board.

#include <string>
#include <vector>

namespace mdlBoardProcesses {

// Row k (from 1) is the board's k-th component, column j (from 1) a keyword in
// the order the components first show it; row 0 holds the keywords, column 0 the
// reference designators, (0, 0) "x=refdes y=keyword", and every row is as wide
// as row 0. An entry no attribute fills is empty. "k7r_test_status", "SMD" and
// "REFNAME" (exact) get no column.
extern std::vector<std::vector<std::string>> glblStrComponentAttributes;
// The distinct prefixes in the order the components first show them (exact).
extern std::vector<std::string> glblStrRefDesPrefixes;

// Rebuilds both tables for the open project's current board and sets each
// component's lngAttributeArrayIndex to its row. A board without components
// gives the corner entry only and no prefix. A current board the project does
// not hold raises the lookup error.
void buildComponentAttributeTable();

}  // namespace mdlBoardProcesses
