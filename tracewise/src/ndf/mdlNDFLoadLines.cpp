/*
 * Supplies the text steps that prepare a line for the NDF readers, and loads the x-out list.
 * Normalising comes first, because the field count treats two delimiters in a row as enclosing an
 * empty field. ReadXoutNDF skips both steps and stores its lines untouched.
 */
#include "ndf/mdlNDFLoadLines.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "app/mdlMainEnvironment.h"
#include "compat/Paths.h"
#include "compat/Text.h"
#include "compat/TextFile.h"
#include "model/clsProject.h"
#include "model/mdlModelRefs.h"

namespace mdlNDFLoad {
namespace {

// Fields of a line split at `delimiter`, empty pieces kept; an empty line has none.
int32_t fieldCount(const std::string& line, const std::string& delimiter) {
    if (line.empty()) return 0;
    // An empty delimiter would be found at the same position again and again, and the loop below
    // would not end.
    if (delimiter.empty()) return 1;
    int32_t n = 1;
    for (std::size_t at = line.find(delimiter); at != std::string::npos; at = line.find(delimiter, at + delimiter.size()))
        ++n;
    return n;
}

std::string trimBlanks(const std::string& s) {
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string normalizeWhitespace(std::string& text, bool upper) {
    std::string out;
    out.reserve(text.size());
    bool blank = false;
    for (char c : text) {
        if (c == '\t' || c == ' ') {
            blank = true;
            continue;
        }
        // A blank is written only once another character follows, which drops trailing blanks; the
        // check on `out` drops leading ones.
        if (blank && !out.empty()) out.push_back(' ');
        blank = false;
        out.push_back(c);
    }
    if (upper) out = compat::upperCase(out);
    text = out;
    return out;
}

bool cleanRecordLine(std::string line, int16_t minimumFields, const std::string& commentMarker,
                     const std::string& delimiter, const std::string& defaultValue, std::string& cleaned) {
    // Cleared first, so a refused line leaves it empty unless a branch below fills it.
    cleaned.clear();
    if (!commentMarker.empty()) {
        const std::size_t at = line.find(commentMarker);
        if (at != std::string::npos) line = trimBlanks(line.substr(0, at));
    }
    int32_t fields = fieldCount(line, delimiter);
    // With a minimum of 3 and the default "62", "10 20" becomes "10 20 62". Only one default is
    // added, so "10" alone is still refused.
    if (fields < minimumFields && !defaultValue.empty()) {
        line += delimiter + defaultValue;
        fields = fieldCount(line, delimiter);
        if (fields < minimumFields) return false;
        cleaned = line;
        return true;
    }
    if (line.rfind(".UNIT", 0) == 0) {
        cleaned = line;
        return false;
    }
    if (fields < minimumFields) return false;
    cleaned = line;
    return true;
}

std::optional<compat::Error> ReadXoutNDF(const std::string& folder, clsProject& project) {
    try {
        const std::filesystem::path file = compat::resolveCaseInsensitive(folder + "xout.ndf");
        std::error_code ec;
        // The error-code overload makes a path that cannot be examined count as no file.
        if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return std::nullopt;
        const std::vector<std::string> lines = compat::readTextLines(file);
        auto list = std::make_shared<compat::OrderedDictionary<std::string>>();
        for (const std::string& line : lines) list->Add(std::to_string(list->Count() + 1), line);
        project.dictXout(std::move(list));
        return std::nullopt;
    } catch (const compat::Error& e) {
        if (mdlMain::g_blnDebug) throw;
        return e;
    } catch (const std::exception& e) {
        if (mdlMain::g_blnDebug) throw;
        return compat::Error(compat::err::Internal, "mdlNDFLoad:ReadXoutNDF", e.what());
    }
}

std::optional<compat::Error> ReadXoutNDF(const std::string& folder) {
    // The open project is looked up outside the other overload's try block, so an error from the
    // lookup is raised, not returned.
    return ReadXoutNDF(folder, mdlModel::objectRef(gProject, "gProject"));
}

}  // namespace mdlNDFLoad
