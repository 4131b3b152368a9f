#pragma once
// Reads a .VX text file (see README.md) into a fresh VxDocument. The file is
// outside input: every record word, field name, number range, count and
// reference is checked, and the first fault is thrown as a compat::Error whose
// description names the file, the line and the field. The caller keeps its
// old document until the read has succeeded.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "vxeditor/VxDocument.h"

namespace vxeditor {

class VxFileReader {
public:
    static constexpr std::size_t MaxLine = 1u << 20;
    static constexpr std::uintmax_t MaxFileSize = 1ull << 30;

    // Reads the file at `path` into `into`, which must be a fresh document.
    static void read(const std::string& path, VxDocument& into);
    // Reads the text of a file; `fileName` names it in messages.
    static void readText(std::string_view text, const std::string& fileName, VxDocument& into);
};

}  // namespace vxeditor
