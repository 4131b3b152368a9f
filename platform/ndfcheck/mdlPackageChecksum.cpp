/*
 * Checks a file's stored checksum text against one recomputed from its lines, and picks the files
 * of a program whose trailers are to be checked. The path form only finds and reads the file; the
 * decision is made on the bytes, in one pass that gathers the counted lines and remembers the last
 * stored text.
 */
#include "ndfcheck/mdlPackageChecksum.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "compat/Paths.h"
#include "compat/Text.h"
#include "compat/TextFile.h"
#include "ndfcheck/NdfText.h"
#include "ndfcheck/mdlCheckSum.h"
#include "ndfcheck/mdlNDFLoadLines.h"

namespace mdlPackage {

bool verifyFileChecksum(std::string_view path) {
    const std::filesystem::path file = compat::resolveCaseInsensitive(std::filesystem::path(std::string(path)));
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return false;
    return verifyChecksumOfBytes(compat::readFileBytes(file));
}

bool verifyChecksumOfBytes(std::string_view content) {
    // The file's bytes are its Windows-1252 codes; lines end in LF or CR LF.
    std::string counted;
    counted.reserve(content.size());
    std::string_view stored;
    std::string_view rest = content;
    while (!rest.empty()) {
        const size_t lf = rest.find('\n');
        // Without an LF left, lf is npos and substr takes the rest as the last line.
        std::string_view line = rest.substr(0, lf);
        rest = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);
        // One CR goes with the line end; a further one stays and counts as data.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        if (line.find(".CHECKSUM") != std::string_view::npos) {
            const size_t colon = line.find(':');
            // A later line overwrites an earlier one, even with empty text. Without a colon the
            // whole line becomes the stored text.
            stored = NdfText::trimBlanks(colon == std::string_view::npos ? line : line.substr(colon + 1));
            continue;
        }
        counted.append(line);
    }
    // No checksum line, or a last one with nothing behind its colon, fails before a checksum is
    // computed.
    if (stored.empty()) return false;
    return mdlCheckSum::checksumOfBytes(counted) == stored;
}

namespace {

bool isNdf(const std::filesystem::path& file) { return compat::upperCase(file.extension().string()) == ".NDF"; }

}  // namespace

std::vector<std::filesystem::path> programFilesWithTrailers(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& file : mdlNDFLoad::programEntries(folder, false)) {
        const std::string upper = compat::upperCase(file.filename().string());
        if ((isNdf(file) && upper != "VERSION.NDF" && upper != "ALGO_THR.NDF" && upper != "XOUT.NDF") ||
            upper == "PROJECT.TRACEWISE")
            files.push_back(file);
    }
    for (const auto& side : mdlNDFLoad::programEntries(folder, true)) {
        if (compat::upperCase(side.filename().string()) == "BACKUP") continue;
        for (const auto& file : mdlNDFLoad::programEntries(side, false))
            if (isNdf(file) && compat::upperCase(file.filename().string()) != "ALGO_THR.NDF") files.push_back(file);
    }
    return files;
}

}  // namespace mdlPackage
