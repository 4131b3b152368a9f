#pragma once
// Readers of the two files behind the slice editor's defaults: the engine's
// family description file (famalgnm.dat: ".FAMILY:" blocks with their "@"
// algorithm lines) and the release's slice-defaults file
// (algorithmSlice.defaults: ".SLICE_ORDER:" lines and "@<family>" algorithm
// lines). Both are read as Windows-1252 lines, each trimmed of blanks; line
// numbers count every line read. They hand back plain data and, when a line
// cannot be taken, the failure with the file and the line; no message is shown.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mdlFamilyFiles {

struct ReadFailure {
    enum class Kind { Open, Parse };
    Kind kind = Kind::Open;
    std::string path;
    int32_t line = 0;  // the line that could not be taken; 0 for Open
};

// An "@" line of a family: the name without "@", the rest of the line trimmed.
struct FamilyAlgorithm {
    std::string name;
    std::string value;
    int32_t line = 0;
};

// One ".FAMILY:" line: field 2 as written (empty when the line has none),
// the last field (the flag), its line number and its "@" lines in file order.
struct FamilyLine {
    std::string name;
    std::string flag;
    int32_t line = 0;
    std::vector<FamilyAlgorithm> algorithms;
    bool offered() const;  // flag "Y" in any case
};

struct FamilyFile {
    std::vector<FamilyLine> families;  // every ".FAMILY:" line of the file
    int32_t lineCount = 0;
    // The first line the editor's reading cannot take: an "@" line before the
    // first family, an "@" line of an offered family without a blank after the
    // name, a ".FAMILY:" line without a name. Reading goes on past it, so the
    // families after it are listed as well; the editor stops there.
    std::optional<ReadFailure> failure;
};

// Reads the family description file; an Open failure when it cannot be read.
FamilyFile readFamilyFile(const std::string& path);

// The fields of a slice-defaults line after its keyword: split at blanks, then
// at commas (a comma followed by a blank gives an empty field).
std::vector<std::string> splitDefaultsFields(std::string_view text);

struct DefaultSlice {
    std::string name;                     // the slice field without its parentheses
    std::vector<std::string> algorithms;  // names after the token's "_", each once (any case)
};
struct DefaultSubtype {
    std::string key;  // upper case
    std::vector<DefaultSlice> slices;
    int16_t padSlice = 0;  // 1-based; 0 none
};
struct DefaultFamily {
    std::string key;                       // upper case
    std::vector<DefaultSubtype> subtypes;  // in the order their last slice order came
};
struct DefaultsFile {
    std::vector<DefaultFamily> families;  // what was read, up to a failure
    std::optional<ReadFailure> failure;
};

// Reads the slice-defaults file. `offered` answers for an upper-cased family
// name whether the family description offers it; the lines of other families
// are passed over.
DefaultsFile readDefaultsFile(const std::string& path, const std::function<bool(const std::string&)>& offered);

}  // namespace mdlFamilyFiles
