#pragma once
// The two steps every reader of panel-program text takes per line: white space
// normalised (and as a rule upper-cased), then, for a line that may be a data
// record, a trailing comment cut and the field count checked.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace mdlNDFLoad {

// Tabs become blanks, leading and trailing blanks go (carriage returns and
// other characters stay), runs of blanks become one; upper-cased when `upper`.
// Changes `text` in place and returns it.
std::string normalizeWhitespace(std::string& text, bool upper);

// True when the line is a record of at least `minimumFields` fields, which is
// then left in `cleanedLine`. The line is cut before the first `commentMarker`
// and trimmed only then; one missing last field is filled with `defaultValue`
// (nothing when empty). A ".UNIT" line gives False and is handed back itself.
bool cleanRecordLine(std::string line, int16_t minimumFields, const std::string& commentMarker,
                     const std::string& delimiter, const std::string& defaultValue, std::string& cleanedLine);

// Leading and trailing blanks removed in place.
void trimBlanks(std::string& text);

// The unit of a ".UNIT:" line's value (blanks trimmed, any case): 0 for INCHES,
// 1 for MILS, 2 for MILLIMETERS; -1 for any other text.
int16_t unitCode(std::string value);
// A length given in unit `code` (0, 1 or 2) in mils: x / units per inch * 1000,
// converted from inches or millimetres kept to a millionth of a mil (so that a
// file giving a program's lengths in another unit reads as the one in mils).
double unitsToMils(double x, int16_t code);

// The first byte of a file's `bytes` that no reader of panel-program text takes
// (NdfText::isTextByte; CR LF and LF end lines), as "line 3: the character U+0001
// is a control character, which its files cannot carry"; empty when there is none.
std::string unreadableByte(std::string_view bytes);
// The file's lines (decoded, line ends removed). A byte that unreadableByte
// finds raises error 5 naming the file, the line and the character: no reader
// takes a name holding a byte the writers refuse.
std::vector<std::string> readProgramLines(const std::filesystem::path& file);
// The file's lines by readProgramLines, each through normalizeWhitespace.
std::vector<std::string> readNormalizedLines(const std::filesystem::path& file, bool upper);

// The sub-folders (`folders`) or regular files of `folder`, sorted by name;
// links are passed over. A folder that cannot be read gives none.
std::vector<std::filesystem::path> programEntries(const std::filesystem::path& folder, bool folders);

// The regular file of `folder` named `name` without regard to case; empty when
// there is none or the entry is a link (never followed out of the program).
std::filesystem::path findProgramFile(const std::filesystem::path& folder, std::string_view name);

}  // namespace mdlNDFLoad
