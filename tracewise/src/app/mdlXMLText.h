#pragma once
// Text values of the program's XML files, which are written in Windows-1252
// without an XML declaration.

#include <string>
#include <string_view>

namespace mdlXMLText {

// "&", "<", ">", '"' and "'" as entity references ("&" first); a character that
// Windows-1252 cannot hold as a character reference "&#N;" (N decimal), so the
// reader gives back exactly this text. Tab, line feed and carriage return are
// written as references too; other control characters, which XML cannot carry,
// and malformed UTF-8 become "&#65533;".
std::string escapeText(std::string_view utf8);

}  // namespace mdlXMLText
