#include "ndfcheck/NdfOutputFile.h"

#include <cstdint>
#include <cstring>

#include "compat/Error.h"
#include "compat/Text.h"
#include "ndfcheck/NdfText.h"

namespace {

// One pass over the line: whether it holds a line break, or a control
// character other than tab (and the first), whether it is plain ASCII.
struct LineScan {
    bool lineBreak = false;
    bool control = false;
    unsigned char firstControl = 0;
    bool ascii = true;
};

void lookAtControlBytes(const char* p, size_t n, LineScan& found) {
    for (size_t i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(p[i]);
        if (!compat::isControlByte(b) || b == '\t') continue;
        if (b == '\r' || b == '\n')
            found.lineBreak = true;
        else if (!found.control)
            found.control = true, found.firstControl = b;
    }
}

// Eight bytes at a time: the high bits of every byte or-ed together, and
// whether any byte lies below the blank or is DEL; only such a word is looked
// at byte by byte.
LineScan scan(std::string_view s) {
    constexpr uint64_t kOnes = 0x0101010101010101ULL, kHigh = 0x8080808080808080ULL;
    // Some byte of w is below 0x20, or is 0x7F (exact answers, though not exact places).
    const auto belowBlank = [](uint64_t w) { return ((w - kOnes * 0x20) & ~w & kHigh) != 0; };
    const auto anyDel = [](uint64_t w) {
        const uint64_t x = w ^ (kOnes * 0x7F);
        return ((x - kOnes) & ~x & kHigh) != 0;
    };
    uint64_t high = 0;
    LineScan found;
    const char* p = s.data();
    size_t n = s.size();
    for (; n >= 8; p += 8, n -= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        high |= w;
        if (belowBlank(w) || anyDel(w)) lookAtControlBytes(p, 8, found);
    }
    for (size_t i = 0; i < n; ++i) high |= static_cast<unsigned char>(p[i]);
    lookAtControlBytes(p, n, found);
    found.ascii = (high & kHigh) == 0;
    return found;
}

}  // namespace

NdfOutputFile::NdfOutputFile(const std::filesystem::path& target)
    : writer_(target), name_(target.string()), pending_(new char[kPending]) {}

std::string_view NdfOutputFile::encodeLine(std::string_view line, std::string_view fileName, std::string& scratch) {
    const LineScan found = scan(line);
    if (found.lineBreak)
        throw compat::Error(compat::err::InvalidArgument, "NdfOutputFile",
                            "The line \"" + compat::visibleText(line) + "\"" +
                                (fileName.empty() ? std::string() : " of \"" + std::string(fileName) + "\"") +
                                " holds a line break");
    const auto refuse = [&](int number, std::string why) {
        const std::string where = fileName.empty() ? std::string() : " to \"" + std::string(fileName) + "\"";
        if (!why.empty() && why[0] >= 'a' && why[0] <= 'z') why[0] = static_cast<char>(why[0] - 'a' + 'A');
        return compat::Error(number, "NdfOutputFile",
                             "The line \"" + compat::visibleText(line) + "\" cannot be written" + where + ": " + why);
    };
    // The readers take no control character but tab.
    if (found.control) throw refuse(compat::err::InvalidArgument, NdfText::refusedByteText(found.firstControl));
    if (found.ascii) return line;
    try {
        scratch = compat::encodeWindows1252(line);
    } catch (const compat::Error& e) {
        throw refuse(e.number, e.description);
    }
    // The code points Windows-1252 leaves undefined encode to their own bytes, which the readers refuse.
    for (const char c : scratch) {
        const auto b = static_cast<unsigned char>(c);
        if (NdfText::isTextByte(b)) continue;
        throw refuse(compat::err::InvalidArgument, NdfText::refusedByteText(b));
    }
    return scratch;
}

std::string NdfOutputFile::encodeLine(std::string_view line, std::string_view fileName) {
    std::string scratch;
    return std::string(encodeLine(line, fileName, scratch));
}

void NdfOutputFile::writeLine(std::string_view line) {
    std::string scratch;
    writeEncodedLine(encodeLine(line, name_, scratch));
}

void NdfOutputFile::writeEncodedLine(std::string_view bytes) {
    const size_t n = bytes.size() + 2;
    if (used_ + n > kPending) {
        flushPending();
        if (n > kPending) {  // a line longer than the room goes on its own
            writer_.writeBytes(bytes);
            writer_.writeBytes("\r\n");
            return;
        }
    }
    char* at = pending_.get() + used_;
    if (!bytes.empty()) std::memcpy(at, bytes.data(), bytes.size());
    at[n - 2] = '\r';
    at[n - 1] = '\n';
    used_ += n;
}

void NdfOutputFile::flushPending() {
    if (used_ > 0) writer_.writeBytes(std::string_view(pending_.get(), used_));
    used_ = 0;
}

void NdfOutputFile::commit() {
    flushPending();
    writer_.commit();
}
