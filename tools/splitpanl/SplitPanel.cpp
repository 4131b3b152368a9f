#include "SplitPanel.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <string_view>
#include <system_error>

#include "app/mdlFormatDataNames.h"
#include "compat/Error.h"
#include "compat/Numbers.h"
#include "compat/Paths.h"
#include "compat/Text.h"
#include "compat/TextFile.h"
#include "hashnamer/hashnamer.h"
#include "ndfcheck/mdlCheckSum.h"
#include "ndfcheck/mdlPackageChecksum.h"

namespace splitpanl {
namespace {

namespace fs = std::filesystem;

// The files of a panel folder and of a side folder that end with a checksum trailer.
const std::set<std::string> kPanelFiles = {"DIR_ID.DAT",  "PANEL.NDF",    "LANDPAT.NDF", "PADGEOM.NDF",
                                           "PACKAGE.NDF", "ALGSLICE.NDF", "FOV_DATA.NDF", "THRSHLDS.NDF",
                                           "PROJECT.NDF", "PROJECT.TRACEWISE", "SUBTYPES.NDF"};
const std::set<std::string> kSideFiles = {"DIR_ID.DAT", "BOARD.NDF",   "COMPONEN.NDF", "PINS.NDF",
                                          "CAMERA.NDF", "SURFMAP.NDF", "EXCLZONE.NDF"};

struct Failure {
    int status;
    std::string message;
};

std::string upper(const fs::path& p) { return compat::upperCase(p.filename().string()); }

void number(const std::string& text, const char* what) {
    double v = 0;
    if (!compat::tryParseEnglishNumber(text, v) || !std::isfinite(v) || v < 0)
        throw Failure{kBadArguments, std::string("the ") + what + " \"" + text + "\" is not a number of 0 or more"};
}

// The name as a message shows it on one line: control characters as <U+000D>.
std::string shown(const std::string& name) { return compat::visibleText(name); }

// A name written into the program's lines passes the desktop program's rule for
// panel program names: no control character, none of the characters the NDF
// lines reserve, at most as long as a panel name.
void checkProgramName(const std::string& name, const char* what) {
    std::string cleaned;
    if (mdlFormatData::removeInvalidCharacters(name, cleaned, false, mdlFormatData::kProjectNameMaxLength)) return;
    std::string reserved;  // the characters, as the list of the rule holds them
    for (const char c : mdlFormatData::invalidNameList(false))
        if (c != mdlFormatData::kListDelimiter[0]) reserved += c;
    throw Failure{kBadArguments, std::string("the ") + what + " \"" + shown(name) + "\" is no panel program name: at most " +
                                     std::to_string(mdlFormatData::kProjectNameMaxLength) +
                                     " characters, no control character and none of \"" + shown(reserved) + "\""};
}

// The name's Windows-1252 bytes; a character without one is a bad argument.
std::string bytesOf(const std::string& name, const char* what) {
    try {
        return compat::encodeWindows1252(name);
    } catch (const compat::Error&) {
        throw Failure{kBadArguments, std::string("the ") + what + " \"" + name + "\" cannot be written in the files"};
    }
}

void verifyFolder(const fs::path& folder, const std::set<std::string>& withTrailer) {
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
        if (!e.is_regular_file() || !withTrailer.count(upper(e.path()))) continue;
        if (!mdlPackage::verifyFileChecksum(e.path().string()))
            throw Failure{kBadInput, "the checksum trailer of " + e.path().string() + " does not verify"};
    }
}

// Every trailer of the panel program: the panel folder's files and those of
// each side folder (a folder holding DIR_ID.DAT).
void verifyProgram(const fs::path& panel) {
    for (const char* needed : {"DIR_ID.DAT", "panel.ndf"})
        if (compat::findCaseInsensitive(panel, needed).empty())
            throw Failure{kBadInput, "the panel program has no " + (panel / needed).string()};
    verifyFolder(panel, kPanelFiles);
    for (const fs::directory_entry& e : fs::directory_iterator(panel)) {
        if (!e.is_directory() || e.is_symlink() || upper(e.path()) == "BACKUP") continue;
        if (compat::findCaseInsensitive(e.path(), "DIR_ID.DAT").empty()) continue;
        verifyFolder(e.path(), kSideFiles);
    }
}

// The lines of a file as bytes, without their line ends.
std::vector<std::string> byteLines(const fs::path& file) {
    std::vector<std::string> lines;
    const std::string content = compat::readFileBytes(file);
    size_t at = 0;
    while (at < content.size()) {
        size_t lf = content.find('\n', at);
        if (lf == std::string::npos) lf = content.size();
        std::string line = content.substr(at, lf - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        at = lf + 1;
    }
    return lines;
}

// The lines, an empty line and the trailer over them, each ended by CR LF.
void writeWithTrailer(const fs::path& file, const std::vector<std::string>& lines) {
    std::string counted, out;
    for (const std::string& line : lines) {
        if (!mdlCheckSum::isLeftOutOfChecksum(line)) counted += line;
        out += line + "\r\n";
    }
    out += "\r\n.CHECKSUM: " + mdlCheckSum::checksumOfBytes(counted) + "\r\n";
    compat::AtomicFileWriter writer(file);
    writer.writeBytes(out);
    writer.commit();
}

// panel.ndf of the divided program: its own sub-panel name, marked as divided.
void rewritePanelFile(const fs::path& file, const std::string& dividedBytes) {
    std::vector<std::string> lines = byteLines(file);
    while (!lines.empty() && (lines.back().empty() || lines.back().find(".CHECKSUM") != std::string::npos))
        lines.pop_back();
    size_t after = std::string::npos;
    bool marked = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind(".SUBPANEL_ID:", 0) == 0) {
            lines[i] = ".SUBPANEL_ID: " + dividedBytes;
            if (after == std::string::npos) after = i;
        } else if (lines[i].rfind(".STAGE_SPEED:", 0) == 0) {
            after = i;
        } else if (lines[i].rfind(".CONTAINS_DIVIDED_BRD:", 0) == 0) {
            lines[i] = ".CONTAINS_DIVIDED_BRD: TRUE";
            marked = true;
        }
    }
    if (!marked)
        lines.insert(after == std::string::npos ? lines.end() : lines.begin() + static_cast<long>(after) + 1,
                     ".CONTAINS_DIVIDED_BRD: TRUE");
    writeWithTrailer(file, lines);
}

void writeDividedProgram(const fs::path& panel, const fs::path& target, const std::string& dividedBytes) {
    std::error_code ec;
    if (fs::exists(target, ec) && !fs::is_directory(target, ec))
        throw Failure{kWriteFailed, target.string() + " is in the way: it is not a folder"};
    const std::string tag = "." + std::to_string(::getpid());
    const fs::path temp = target.string() + ".splitpanl" + tag;
    fs::remove_all(temp, ec);
    try {
        fs::copy(panel, temp, fs::copy_options::recursive | fs::copy_options::skip_symlinks);
        writeWithTrailer(compat::findCaseInsensitive(temp, "DIR_ID.DAT"), {dividedBytes});
        rewritePanelFile(compat::findCaseInsensitive(temp, "panel.ndf"), dividedBytes);
        // The old divided program gives way only once the new one is complete.
        const fs::path old = target.string() + ".old" + tag;
        const bool replacing = fs::exists(target);
        if (replacing) fs::rename(target, old);
        fs::rename(temp, target, ec);
        if (ec) {
            if (replacing) fs::rename(old, target);
            throw fs::filesystem_error("cannot rename", temp, target, ec);
        }
        if (replacing) fs::remove_all(old, ec);
    } catch (const fs::filesystem_error& e) {
        fs::remove_all(temp, ec);
        throw Failure{kWriteFailed, "cannot write " + (e.path2().empty() ? e.path1() : e.path2()).string() + ": " +
                                        e.code().message()};
    } catch (const compat::Error& e) {
        fs::remove_all(temp, ec);
        throw Failure{kWriteFailed, "cannot write the divided program in " + target.string() + ": " + e.description};
    }
}

}  // namespace

Outcome run(const std::vector<std::string>& arguments) {
    try {
        if (arguments.size() != 5)
            throw Failure{kBadArguments, "expects 5 arguments (NDF root, panel name, divided name, offset, overlap), got " +
                                             std::to_string(arguments.size())};
        const fs::path root = arguments[0];
        const std::string& panelName = arguments[1];
        const std::string& dividedName = arguments[2];
        if (panelName.empty() || dividedName.empty()) throw Failure{kBadArguments, "a panel name is empty"};
        number(arguments[3], "offset");
        number(arguments[4], "overlap");
        checkProgramName(dividedName, "divided name");
        const std::string dividedBytes = bytesOf(dividedName, "divided name");
        const std::string panelHash = hashnamer::hashNameBytes(bytesOf(panelName, "panel name"));
        const std::string dividedHash = hashnamer::hashNameBytes(dividedBytes);
        if (panelHash == dividedHash)
            throw Failure{kBadArguments, "the divided name \"" + dividedName + "\" gives the folder of the panel"};
        std::error_code ec;
        if (!fs::is_directory(root, ec)) throw Failure{kBadInput, "the NDF root " + root.string() + " is missing"};
        const fs::path panel = compat::findCaseInsensitive(root, panelHash);
        if (panel.empty() || !fs::is_directory(panel, ec))
            throw Failure{kBadInput, "the panel program folder " + (root / panelHash).string() + " is missing"};
        verifyProgram(panel);
        writeDividedProgram(panel, root / dividedHash, dividedBytes);
        return {};
    } catch (const Failure& f) {
        return {f.status, f.message};
    } catch (const fs::filesystem_error& e) {
        return {kBadInput, "cannot read " + e.path1().string() + ": " + e.code().message()};
    } catch (const std::exception& e) {
        return {kBadInput, e.what()};
    }
}

}  // namespace splitpanl
