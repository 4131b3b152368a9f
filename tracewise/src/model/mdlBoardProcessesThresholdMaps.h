#pragma once
// The first entry of a subtype in its family's threshold subtype map (the
// dictSubtypeMap of the family's tuned thresholds): the subtype's upper-case
// name to the tuned subtype whose thresholds it takes, or the empty text for
// the family's initial thresholds. Existing entries are never changed here.

#include <string_view>

class clsBoard;

namespace mdlBoardProcesses {

// Adds the entry of one subtype, adding the tuned family when the project has
// none yet. An existing subtype (newName False) whose upper-case name is a tuned
// subtype of the family, listed in upper case, takes that tuned subtype; any
// other, and every newly named subtype, the initial thresholds. True when an
// entry was added, False when the subtype had one. Errors are logged with the
// box and end the program; where a debug mode goes on, so does the routine.
bool updateThresholdSubtypeMap(std::string_view family, std::string_view subtype, bool newName);

// updateThresholdSubtypeMap for the pair of every subtype pin and inspection
// zone of the board, as existing subtypes; nothing when the project has no
// package. Errors pass to the caller.
void updateBoardThresholdSubtypeMaps(const clsBoard& board);

}  // namespace mdlBoardProcesses
