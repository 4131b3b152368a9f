#pragma once
// The reader of threshold files: THRSHLDS.NDF of a panel program and the
// default threshold files ("*.thresholds"). Each "@" record carries family and
// algorithm ("@FAMILY_ALG"), subtype number, threshold name and value, then
// three quoted fields: subtype name, comment and status ("INITIAL", "TUNED" or
// "NOT TUNED"). Initial records go into the open project's initial-threshold
// tree, tuned ones into its tuned tree. The first initial record of a file
// replaces the initial tree; with `replaceTuned` the first tuned record
// replaces the tuned tree, otherwise tuned records join the existing one.
// Every line is upper-cased before it is read.
//
// The reader shows nothing: its boxes come back as messages, in order, for
// the caller to show.

#include <cstdint>
#include <string>
#include <vector>

#include "ndf/NdfReadMessage.h"

namespace mdlNDFLoad {

struct ThresholdsReadResult {
    // Both trees hold a family and at least one record was read.
    bool blnLoaded = false;
    // "@" lines read, whether or not taken.
    int32_t lngRecords = 0;
    // Records left out because they are malformed (too few fields, no family
    // and algorithm, an unknown status, a subtype number that is no 16-bit number).
    int32_t lngMalformed = 0;
    NdfReadMessages messages;
};

// Reads the file into the open project. `debugText`, when not empty, adds the
// "Attempting to open file:" message before and the count message after the
// reading, titled `title`. The boxes of a failed result are those of the
// missing, empty and incomplete files.
ThresholdsReadResult readThresholdsFile(const std::string& path, bool replaceTuned, const std::string& debugText,
                                        const std::string& title);

// Takes one "@" record into the trees; a record that is malformed or a
// duplicate adds nothing. Uses the flags of the file being read (a record read
// outside readThresholdsFile replaces neither tree).
void parseThresholdLine(const std::string& line);

// The texts inside the first three pairs of double quotes (a missing pair
// gives an empty field) in `fields` [0..2], [3] empty; returns them joined by ",".
std::string splitQuotedFields(const std::string& text, std::vector<std::string>& fields);

}  // namespace mdlNDFLoad
