#pragma once
// Builds the lines of one of the program's XML files and hands them, one call
// per line ended by CR LF, to an atomic file writer. Every element stands on a
// line of its own; the caller gives each line's fixed pieces exactly as the
// format has them (leading blanks, the lead-in of each attribute such as
// " name=", " fov= " or "  subtypenum=", and the line end " >", ">", " />" or
// "/>"), the writer adds the quoted values converted by their kinds
// (mdlXMLValues). It counts the lines handed over and keeps the last one for the
// failure message of a save; the file writer buffers, so when the file itself
// fails the message counts the lines that had reached it, to the byte.
//
//   w.open("    <Component").text(" reference_name=", c.strReferenceName).flag(" locked=", c.blnLocked).end(" >");
//   w.line("    </Component>");
//
// A value that cannot be written (a Double that is not finite, a 16-bit field
// out of its range) raises the error with the element and the attribute named.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compat/DateTime.h"

namespace compat {
class AtomicFileWriter;
}

class XmlLineWriter {
public:
    explicit XmlLineWriter(compat::AtomicFileWriter& out) : out_(&out) {}

    // A whole line of fixed text.
    void line(std::string_view text);

    // Starts a line: its leading blanks, "<" and the element name.
    XmlLineWriter& open(std::string_view start);
    XmlLineWriter& text(std::string_view leadIn, std::string_view value);
    XmlLineWriter& integer16(std::string_view leadIn, int32_t value);
    XmlLineWriter& integer32(std::string_view leadIn, int32_t value);
    XmlLineWriter& decimal(std::string_view leadIn, double value);
    XmlLineWriter& single(std::string_view leadIn, float value);
    XmlLineWriter& regionalDecimal(std::string_view leadIn, double value);
    XmlLineWriter& flag(std::string_view leadIn, bool value);
    XmlLineWriter& date(std::string_view leadIn, const compat::DateTime& value);
    // Ends the line with `ending` and hands it over.
    void end(std::string_view ending);

    // Lines handed over so far, and the last of them; once writing to the file
    // itself failed, the lines that had reached it and the last of those.
    int32_t lineNumber() const { return fileFailed_ ? linesWritten_ : lines_; }
    const std::string& lastLine() const { return fileFailed_ ? lastWritten_ : last_; }
    // Puts the file in place.
    void commit();

private:
    void leadIn(std::string_view leadIn);
    void closeValue() { line_.push_back('"'); }
    [[noreturn]] void failValue(std::string_view leadIn, const std::exception& cause) const;
    template <class F>
    XmlLineWriter& value(std::string_view leadIn, F&& append);
    void handOver();
    template <class F>
    void toFile(F&& write);
    // Moves the pending lines the file has taken to the written ones.
    void takeWritten();

    compat::AtomicFileWriter* out_;
    std::string line_;
    std::string last_;
    std::string element_;
    int32_t lines_ = 0;
    // What the file held when its writer last wrote out its buffer.
    uint64_t bytesWritten_ = 0;
    int32_t linesWritten_ = 0;
    std::string lastWritten_;
    // The lines handed over that may still wait in the buffer: where each ends
    // in the file, and their texts one after another (where each text ends).
    std::vector<uint64_t> pendingEnds_;
    std::vector<size_t> pendingTextEnds_;
    std::string pendingText_;
    bool fileFailed_ = false;
};
