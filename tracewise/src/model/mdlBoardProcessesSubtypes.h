#pragma once
// Subtype numbering: every subtype of an algorithm family is known on the
// machine by a number 0 to 255, unique within the family. updateSubtypeStructure
// rebuilds the open project's subtype table from what its boards use (the pair
// of family and subtype of every subtype pin and inspection zone): a pair that
// had a number keeps it, each new pair gets getNextSubtypeNumber of its family,
// pairs nothing uses drop out. glblDictSubtypeNumberMap is rebuilt alongside.
//
// A stored number outside 0 to 255 counts as none: it flags nothing and the
// rebuild numbers its pair again. Errors are logged with the box and end the
// program; where a debug mode goes on, the rebuild carries on with its next step.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "compat/OrderedDictionary.h"

class clsBoard;

namespace mdlBoardProcesses {

// Upper-cased family name -> (subtype number as decimal text -> subtype name).
// Keys compare exactly; the first name recorded for a number stays.
using SubtypeNumberMap = compat::OrderedDictionary<compat::OrderedDictionary<std::string>>;
extern SubtypeNumberMap glblDictSubtypeNumberMap;

void updateSubtypeStructure();

// Hands `visit` the (family, subtype) texts of the board's subtype pins in walk
// order, a run of pins with the same texts once with the run's length; false
// when it does not know the board, whose pins are then walked.
using PinPairRuns = std::function<bool(const clsBoard&,
                                       const std::function<void(const std::string&, const std::string&, size_t)>&)>;
// The rebuild with the pins' pairs from `runs` (none: walked).
void updateSubtypeStructure(const PinPairRuns& runs);

// The number the next new subtype of the family gets: one above the highest
// number in use while that stays at most 254, else the highest free number
// below it, 255 only when 0 to 254 are taken, -1 when none is free. Reads only.
int16_t getNextSubtypeNumber(std::string_view family);

// Records the number and name under the upper-cased family unless that family
// already has an entry for that number.
void addToSubtypeMap(std::string_view family, const std::string& subtype, int32_t number);

}  // namespace mdlBoardProcesses
