/*
 * Turns lines into Windows-1252 text with CR LF endings, gathers them in a buffer and hands them
 * to the writer in blocks. Lines still in the buffer reach the writer through commit, which
 * therefore has to follow the last line.
 */
#include "ndf/NdfOutputFile.h"

#include "compat/Error.h"

namespace {

// One pass over the line: whether it holds a line break, whether it is plain ASCII.
struct LineScan {
    bool lineBreak = false;
    bool ascii = true;
};

// Branch-free, so that the loop is vectorized.
LineScan scan(std::string_view s) {
    // Or-ing the bytes gathers their top bits: a single 0xC3 in the line leaves 0x80 set in high,
    // so the line is not ASCII.
    unsigned char high = 0, breaks = 0;
    for (char c : s) {
        const auto b = static_cast<unsigned char>(c);
        high |= b;
        breaks |= static_cast<unsigned char>((b == '\r') | (b == '\n'));
    }
    return LineScan{breaks != 0, (high & 0x80) == 0};
}

// Bytes gathered before they go to the writer.
constexpr size_t kPending = 64 * 1024;

}  // namespace

NdfOutputFile::NdfOutputFile(const std::filesystem::path& target) : writer_(target), name_(target.string()) {
    // The buffer is flushed after an append, so it can pass kPending by the line just added; the
    // extra room takes a usual one without reallocating.
    pending_.reserve(kPending + 256);
}

// The result views either the line itself or scratch, so both must outlive its use and stay
// unchanged meanwhile.
std::string_view NdfOutputFile::encodeLine(std::string_view line, std::string_view fileName, std::string& scratch) {
    const LineScan found = scan(line);
    if (found.lineBreak)
        throw compat::Error(compat::err::InvalidArgument, "NdfOutputFile",
                            "The line \"" + std::string(line) + "\"" +
                                (fileName.empty() ? std::string() : " of \"" + std::string(fileName) + "\"") +
                                " holds a line break");
    if (found.ascii) return line;
    try {
        scratch = compat::encodeWindows1252(line);
        return scratch;
    } catch (const compat::Error& e) {
        const std::string where = fileName.empty() ? std::string() : " to \"" + std::string(fileName) + "\"";
        // Keeps the error number of the failed conversion and adds the line and the file.
        throw compat::Error(e.number, "NdfOutputFile",
                            "The line \"" + std::string(line) + "\" cannot be written" + where + ": " + e.description);
    }
}

std::string NdfOutputFile::encodeLine(std::string_view line, std::string_view fileName) {
    std::string scratch;
    // Copied, because the view may point into the local scratch.
    return std::string(encodeLine(line, fileName, scratch));
}

void NdfOutputFile::writeLine(std::string_view line) {
    std::string scratch;
    writeEncodedLine(encodeLine(line, name_, scratch));
}

// Takes the bytes as they are: the caller has already run them through encodeLine.
void NdfOutputFile::writeEncodedLine(std::string_view bytes) {
    pending_.append(bytes).append("\r\n");
    if (pending_.size() >= kPending) flushPending();
}

void NdfOutputFile::flushPending() {
    writer_.writeBytes(pending_);
    pending_.clear();
}

void NdfOutputFile::commit() {
    flushPending();
    writer_.commit();
}
