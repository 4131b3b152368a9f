#pragma once
// How the reader chooses a document's character encoding. A document that
// names none (no byte-order mark, no encoding in its XML declaration) is
// Windows-1252, read losslessly: every byte maps to one character. Anything the
// document states itself is left to the parser.

#include <string_view>

namespace saxxml {

enum class EncodingSource {
    Undeclared,  // read as Windows-1252
    Document,    // a byte-order mark, a UTF-16 layout or an encoding declaration decides
    Undecided,   // the bytes end before the XML declaration does
};

// Looks at the first bytes of a document; Undecided only when more bytes could change the answer.
EncodingSource encodingSource(std::string_view start);

inline constexpr const char* kWindows1252 = "windows-1252";

// "windows-1252" or "cp1252", without regard to case.
bool isWindows1252Name(std::string_view name);

}  // namespace saxxml
