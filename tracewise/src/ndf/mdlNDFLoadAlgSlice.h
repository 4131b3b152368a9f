#pragma once
// The algorithm-slice settings of a panel program: famalgnm.dat names the
// families the inspection software offers, and algslice.ndf gives, for each
// admitted family and subtype, its slices, its pad slice, the algorithms of
// each slice and two view options. The result replaces the current panel's
// slice-family tree.

#include <memory>
#include <string>

#include "compat/OrderedDictionary.h"
#include "ndf/NdfReadMessage.h"

class clsAlgSliceSubtype;
class colAlgSliceFamilies;

namespace mdlNDFLoad {

// The admitted families: upper-cased family name -> the name as read.
using FamilyList = compat::OrderedDictionary<std::string>;

// Reads the families flagged "Y" in `famAlgNmFile` and hands them, with the
// panel folder, to readAlgSliceNdf. Loads the subtype map first when it holds
// no family, and gives the project a current panel when it has none set.
// False when the project has no panel, the file cannot be read to its end, or
// readAlgSliceNdf gives False. In a debug mode failures leave their message in
// `messages` when given.
bool readFamAlgNm(const std::string& folder, const std::string& famAlgNmFile, NdfReadMessages* messages = nullptr);
// The same with famalgnm.dat of the VOZ root directory, found without regard to case.
bool readFamAlgNm(const std::string& folder, NdfReadMessages* messages = nullptr);

// Reads `folder` + "algslice.ndf" into a new tree and puts it on the current
// panel. False when the file is missing or the first pass fails; the panel then
// keeps its tree. A slice-order line naming no subtype is left out with a
// message (file and line) in `messages` when given, in any mode; so are named
// the ORB2 slice orders taken with slices that run algorithms without SPC, and
// the orders that run no algorithm on any slice (their subtypes are left out).
// Empty slices are taken out and the slices left are keyed SLICE1, SLICE2, ...
// by position again, each with its algorithms and the pad slice at its slice.
bool readAlgSliceNdf(const FamilyList& families, const std::string& folder, NdfReadMessages* messages = nullptr);

// Applies one ".SLICE_ORDER:" line of an admitted family to the tree: the
// subtype (replacing an earlier one of that name; "ALL" replaces them all) with
// its slices SLICE1, SLICE2, ... and its pad slice. False when passed over.
// A line without a subtype field raises an error. `made`, when given, gets the subtype.
bool parseSliceOrder(const std::string& line, colAlgSliceFamilies& tree, const FamilyList& families,
                     std::shared_ptr<clsAlgSliceSubtype>* made = nullptr);

// The slice name a slice-order token stands for ("TOP+10", "BOTTOM-5",
// "BARREL@50"); `bare` tells a TOP/BTM/BOTTOM token without an offset,
// `padSlice` a token in parentheses.
std::string sliceTokenName(std::string token, bool& bare, bool& padSlice);

// Second pass over algslice.ndf: the "@" records attach algorithm names to the
// slices they list. True when read to its end or missing.
bool readAlgSliceAlgorithms(const std::string& folder, colAlgSliceFamilies& tree, NdfReadMessages* messages = nullptr);

// Removes slices without algorithms and subtypes without slices (families
// stay). Slice keys stay (readAlgSliceNdf numbers them anew once its messages
// named the slices by their numbers in the file); each pad slice becomes its
// slice's position among those left, 0 when that slice went.
void pruneEmptySlices(colAlgSliceFamilies& tree);

// In a debug mode: the current panel's slice tree, depth first, written over
// "AlgSliceStructure.log" in the program-state folder. Shows nothing; a dump
// that cannot be made (no project, no panel, a folder that cannot be written)
// is passed over.
void dumpAlgSliceStructure();

}  // namespace mdlNDFLoad
