#include "ndf/NdfOutputFile.h"

#include "compat/Error.h"

namespace {

bool isAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace

NdfOutputFile::NdfOutputFile(const std::filesystem::path& target) : writer_(target), name_(target.string()) {}

std::string_view NdfOutputFile::encodeLine(std::string_view line, std::string_view fileName, std::string& scratch) {
    if (line.find_first_of("\r\n") != std::string_view::npos)
        throw compat::Error(compat::err::InvalidArgument, "NdfOutputFile",
                            "The line \"" + std::string(line) + "\"" +
                                (fileName.empty() ? std::string() : " of \"" + std::string(fileName) + "\"") +
                                " holds a line break");
    if (isAscii(line)) return line;
    try {
        scratch = compat::encodeWindows1252(line);
        return scratch;
    } catch (const compat::Error& e) {
        const std::string where = fileName.empty() ? std::string() : " to \"" + std::string(fileName) + "\"";
        throw compat::Error(e.number, "NdfOutputFile",
                            "The line \"" + std::string(line) + "\" cannot be written" + where + ": " + e.description);
    }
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
    writer_.writeBytes(bytes);
    writer_.writeBytes("\r\n");
}

void NdfOutputFile::commit() { writer_.commit(); }
