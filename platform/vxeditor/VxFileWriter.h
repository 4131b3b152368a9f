#pragma once
// Writes a VxDocument as a .VX text file (the form is described in README.md):
// one record per line, fields as name-value pairs in a fixed order, reals in
// their shortest exact form with "." whatever the locale. The file is written
// beside the target under a temporary name and then renamed over it, so a
// failed save leaves the last good file in place.

#include <string>

#include "vxeditor/VxDocument.h"

namespace vxeditor {

class VxFileWriter {
public:
    static constexpr int FormatVersion = 1;

    // The text of the document.
    static std::string text(const VxDocument& doc);
    // Saves the document; throws compat::Error naming the file on failure.
    static void write(const VxDocument& doc, const std::string& path);
};

}  // namespace vxeditor
