/*
 * Formats the thresholds, cross-reference and frame-grabber files as whole strings, with CR LF
 * written out at each line end. It also holds two helpers used beyond these files: requireFits,
 * the length check made before names go into limited fields, and floatText, which formats
 * threshold values too.
 */
#include <charconv>

#include "compat/Error.h"
#include "runtimefiles/RuntimeFiles.h"

namespace runtimefiles {
namespace {
constexpr const char* lineEnd = "\r\n";
}

// The limit itself still fits: with 79, a name of 79 bytes passes and one of 80 throws.
void requireFits(const std::string& name, std::size_t maxLength, const char* what) {
    if (name.size() <= maxLength) return;
    throw compat::Error(compat::err::InvalidArgument, "runtimefiles",
                        std::string("The ") + what + " \"" + name + "\" has more than " + std::to_string(maxLength) +
                            " characters");
}

std::string floatText(float value) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

std::string thresholdsFile(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out.append(l).append(lineEnd);
    return out;
}

std::string fovXrefFile(const std::vector<RuntimeBoard::CrossReferenceLine>& lines, bool calibrationObjectMode) {
    std::string out;
    for (const auto& l : lines) {
        out.append(std::to_string(l.solderIndex))
            .append(" ")
            .append(std::to_string(l.cameraSetting))
            .append(" ")
            .append(std::to_string(l.fovIndex))
            .append(" ")
            .append(floatText(l.fovMils));
        if (calibrationObjectMode) out.append(" ").append(l.tableName);
        out.append(lineEnd);
    }
    return out;
}

std::string frameGrabberFile(const RuntimePanel::FrameGrabberTable& table) {
    std::string out;
    for (const auto& record : table) {
        for (std::size_t i = 0; i < record.size(); ++i) {
            // Separators go between the numbers only, so no line ends in a space.
            if (i) out.append(" ");
            out.append(std::to_string(record[i]));
        }
        out.append(lineEnd);
    }
    return out;
}

}  // namespace runtimefiles
