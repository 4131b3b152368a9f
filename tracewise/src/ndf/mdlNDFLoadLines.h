#pragma once
// The two line functions every NDF reader of the import uses, and the reader of
// the x-out list. A reader first normalises a line's white space (and as a rule
// upper-cases it), then, for a line that may be a record, cuts a trailing
// comment and checks the record's field count. The x-out list is the project's
// dictXout: the lines of xout.ndf exactly as read, keyed "1", "2", ...

#include <cstdint>
#include <optional>
#include <string>

#include "compat/Error.h"

class clsProject;

namespace mdlNDFLoad {

// Tabs become blanks, blanks at both ends go, runs of blanks become one, and
// with `upper` the text is upper-cased. The result is also left in `text`.
std::string normalizeWhitespace(std::string& text, bool upper);

// True when the line is a usable record of at least `minimumFields` fields
// split at `delimiter` (empty pieces count; an empty line has none); `cleaned`
// then holds it. A comment from the first `commentMarker` on is cut and the rest
// trimmed. A line one field short gets `defaultValue` appended when that is not
// empty. A ".UNIT" line is never a record: False, with the line in `cleaned`.
bool cleanRecordLine(std::string line, int16_t minimumFields, const std::string& commentMarker,
                     const std::string& delimiter, const std::string& defaultValue, std::string& cleaned);

// Replaces the project's x-out list by the lines of `folder` + "xout.ndf" (the
// folder ends with a separator; the file is found without regard to case). No
// file: nothing changes. The whole file is read before the list is replaced,
// so a file that cannot be read leaves the list as it was and its error comes
// back for the caller to log under kXoutErrorMessage and show; in a debug mode
// the error is raised to the caller instead.
std::optional<compat::Error> ReadXoutNDF(const std::string& folder, clsProject& project);
// The same for the open project.
std::optional<compat::Error> ReadXoutNDF(const std::string& folder);

// The message under which a failed reading of xout.ndf is logged.
inline constexpr const char* kXoutErrorMessage =
    "Error in mdlNDFLoad:ReadXoutNDF\r\n\r\nThere was an error reading the Xout.NDF file.";

}  // namespace mdlNDFLoad
