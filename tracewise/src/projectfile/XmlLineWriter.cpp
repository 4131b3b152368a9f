/*
 * Builds one line at a time in line_, hands it to the file writer and keeps a copy until the
 * file's byte count shows that it was written. A line goes through open, the value calls and end,
 * or through line when it is fixed text; commit comes last. Two counts run side by side, lines
 * handed over and lines written, and a file access error switches the reported count and last line
 * to the second.
 */
#include "projectfile/XmlLineWriter.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "compat/Error.h"
#include "compat/TextFile.h"
#include "projectfile/mdlXMLValues.h"

namespace {

// "delta_z" from the lead-in " delta_z=".
std::string_view attributeName(std::string_view leadIn) {
    // A lead-in of blanks alone gives an empty name, and one without an equals sign gives all that
    // follows the blanks.
    const size_t first = leadIn.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const size_t eq = leadIn.find('=', first);
    return leadIn.substr(first, eq == std::string_view::npos ? std::string_view::npos : eq - first);
}

}  // namespace

void XmlLineWriter::line(std::string_view text) {
    line_.assign(text);
    handOver();
}

XmlLineWriter& XmlLineWriter::open(std::string_view start) {
    line_.assign(start);
    const size_t lt = start.find('<');
    element_.assign(lt == std::string_view::npos ? start : start.substr(lt + 1));
    return *this;
}

void XmlLineWriter::leadIn(std::string_view leadIn) {
    line_.append(leadIn);
    line_.push_back('"');
}

void XmlLineWriter::failValue(std::string_view leadIn, const std::exception& cause) const {
    // Keeps the number of a compat::Error so that callers can still tell an overflow, for example;
    // other exceptions become Internal.
    const auto* e = dynamic_cast<const compat::Error*>(&cause);
    throw compat::Error(e ? e->number : compat::err::Internal, "XmlLineWriter",
                        "The attribute \"" + std::string(attributeName(leadIn)) + "\" of the element \"" + element_ +
                            "\" cannot be written: " + cause.what());
}

template <class F>
XmlLineWriter& XmlLineWriter::value(std::string_view lead, F&& append) {
    // When append throws, the line stays unfinished in line_ and is neither counted nor handed
    // over; the next open or line call overwrites it.
    leadIn(lead);
    try {
        append();
    } catch (const std::exception& e) {
        failValue(lead, e);
    }
    closeValue();
    return *this;
}

XmlLineWriter& XmlLineWriter::text(std::string_view lead, std::string_view v) {
    return value(lead, [&] { mdlXMLValues::appendText(line_, v); });
}

XmlLineWriter& XmlLineWriter::integer16(std::string_view lead, int32_t v) {
    return value(lead, [&] {
        // The parameter is 32 bits wide so that a value such as 32768 arrives intact and is
        // refused here. Thrown inside the lambda, the error also gets the element and attribute
        // names.
        if (!mdlXMLValues::fitsInteger16(v))
            throw compat::Error(compat::err::Overflow, "XmlLineWriter",
                                "Overflow: " + std::to_string(v) + " is out of the 16-bit integer range");
        mdlXMLValues::appendInteger(line_, v);
    });
}

XmlLineWriter& XmlLineWriter::integer32(std::string_view lead, int32_t v) {
    return value(lead, [&] { mdlXMLValues::appendInteger(line_, v); });
}

XmlLineWriter& XmlLineWriter::decimal(std::string_view lead, double v) {
    return value(lead, [&] { mdlXMLValues::appendDecimal(line_, v); });
}

XmlLineWriter& XmlLineWriter::single(std::string_view lead, float v) {
    return value(lead, [&] { mdlXMLValues::appendSingle(line_, v); });
}

XmlLineWriter& XmlLineWriter::regionalDecimal(std::string_view lead, double v) {
    return value(lead, [&] { mdlXMLValues::appendRegionalDecimal(line_, v); });
}

XmlLineWriter& XmlLineWriter::flag(std::string_view lead, bool v) {
    return value(lead, [&] { mdlXMLValues::appendFlag(line_, v); });
}

XmlLineWriter& XmlLineWriter::date(std::string_view lead, const compat::DateTime& v) {
    return value(lead, [&] { mdlXMLValues::appendDate(line_, v); });
}

void XmlLineWriter::end(std::string_view ending) {
    line_.append(ending);
    handOver();
}

template <class F>
void XmlLineWriter::toFile(F&& write) {
    try {
        write();
    } catch (const compat::Error& e) {
        // Other errors leave the count of lines handed over in force. The written count is brought
        // up to date before the error goes on, because the caller reads it afterwards.
        fileFailed_ = e.number == compat::err::FileAccess;
        if (fileFailed_) takeWritten();
        throw;
    }
    takeWritten();
}

void XmlLineWriter::takeWritten() {
    const uint64_t written = out_->bytesWritten();
    if (written == bytesWritten_) return;
    bytesWritten_ = written;
    // Counts the lines that end at or before the written byte. With ends at 10, 25 and 40 and 30
    // bytes written, two lines are taken and the third, only partly written, stays pending.
    const size_t taken =
        static_cast<size_t>(std::upper_bound(pendingEnds_.begin(), pendingEnds_.end(), written) - pendingEnds_.begin());
    if (taken == 0) return;
    linesWritten_ += static_cast<int32_t>(taken);
    const size_t textStart = taken == 1 ? 0 : pendingTextEnds_[taken - 2], textEnd = pendingTextEnds_[taken - 1];
    lastWritten_.assign(pendingText_, textStart, textEnd - textStart);
    pendingEnds_.erase(pendingEnds_.begin(), pendingEnds_.begin() + static_cast<std::ptrdiff_t>(taken));
    pendingTextEnds_.erase(pendingTextEnds_.begin(), pendingTextEnds_.begin() + static_cast<std::ptrdiff_t>(taken));
    // Text ends are offsets into pendingText_, so they shift with the erased front; pendingEnds_
    // holds positions in the file and stays as it is.
    for (size_t& end : pendingTextEnds_) end -= textEnd;
    pendingText_.erase(0, textEnd);
}

void XmlLineWriter::handOver() {
    // Counted and moved to last_ before the write, so an error other than file access reports the
    // line being written.
    ++lines_;
    std::swap(line_, last_);
    line_.clear();
    toFile([&] {
        out_->writeLine(last_);
        // Read after writeLine, so it is the end of this line including its line break.
        pendingEnds_.push_back(out_->bytesHanded());
        pendingText_ += last_;
        pendingTextEnds_.push_back(pendingText_.size());
    });
}

void XmlLineWriter::commit() {
    toFile([&] { out_->commit(); });
}
