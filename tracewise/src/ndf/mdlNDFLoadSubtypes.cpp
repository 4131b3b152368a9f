/*
 * Fills a shared map, from upper-cased family and number text to subtype name, out of a panel
 * program's subtypes.ndf, and answers lookups in both directions. readSubtypesNdf empties the map
 * before it fills it, so it has to run ahead of the number-to-name lookups. Of those,
 * resolveNdfSubtypeName adds what it does not find, while getNdfSubtypeName leaves the map as it
 * is. The name-to-number lookup, getSubtypeNumber, does not touch the map and reads the open
 * project's own table.
 */
#include "ndf/mdlNDFLoadSubtypes.h"

#include <filesystem>
#include <vector>

#include "app/mdlMainEnvironment.h"
#include "compat/Error.h"
#include "compat/Paths.h"
#include "compat/Text.h"
#include "compat/TextFile.h"
#include "model/clsProject.h"
#include "model/colSubtypeNameNumbers.h"
#include "model/colSubtypes.h"
#include "model/mdlBoardProcessesSubtypes.h"
#include "model/mdlModelRefs.h"
#include "ndfcheck/NdfText.h"
#include "ndfcheck/mdlNDFLoadLines.h"

namespace mdlNDFLoad {
namespace {

using mdlBoardProcesses::glblDictSubtypeNumberMap;

// Fields of a subtypes.ndf record: blanks and commas separate, empty fields dropped.
std::vector<std::string> recordFields(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    for (char c : line) {
        if (c == ' ' || c == ',') {
            if (!field.empty()) fields.push_back(std::move(field));
            // Needed after the move, which leaves the string valid but with unspecified content.
            field.clear();
        } else {
            field += c;
        }
    }
    // The last field has no separator behind it, so the loop has not stored it yet.
    if (!field.empty()) fields.push_back(std::move(field));
    return fields;
}

std::string withoutQuotes(std::string text) {
    std::erase(text, '"');
    return text;
}

}  // namespace

int16_t getSubtypeNumber(std::string& family, std::string& subtypeName) {
    if (!gProject || !gProject->colSubtypeNameNumbers()) return -1;
    const colSubtypeNameNumbers& table = *gProject->colSubtypeNameNumbers();
    if (!table.Exists(family)) return -1;
    const colSubtypes& subtypes = mdlModel::objectRef(table.Item(family)->colSubtypes(), "colSubtypes");
    if (!subtypes.Exists(subtypeName)) return -1;
    return NdfText::field16(subtypes.Item(subtypeName)->intSubtypeNumber,
                            "subtype number of " + family + " " + subtypeName);
}

NdfReadMessage readerFailureMessage(const std::string& path, int32_t lineCount) {
    if (lineCount == 0)
        return {"Error opening " + path +
                    "\r\n\r\nPlease make sure the file exists in the correct location.\r\n"
                    "Also make sure the file is not opened by another program.",
                "Unable to load necessary file."};
    return {"Error reading " + path + "\r\n\r\nFailed to interpret line." + std::to_string(lineCount) +
                ".\r\nPlease check the file for formatting errors.",
            "Unable to parse file."};
}

bool readSubtypesNdf(const std::string& folder, NdfReadMessages* messages) {
    // Emptied before the file is looked for, so a missing file cannot leave the names of an
    // earlier program behind.
    glblDictSubtypeNumberMap.RemoveAll();
    const std::filesystem::path file = compat::findCaseInsensitive(folder, "subtypes.ndf");
    std::error_code ec;
    // is_regular_file follows links, so a link has to be ruled out by its own test.
    if (file.empty() || std::filesystem::is_symlink(file, ec) || !std::filesystem::is_regular_file(file, ec))
        return false;
    int32_t lineCount = 0;
    try {
        for (std::string line : readProgramLines(file)) {
            normalizeWhitespace(line, true);
            if (line.starts_with(".CHECKSUM:")) continue;
            ++lineCount;
            if (line.empty() || line.front() == '#') continue;
            // The '@' is optional. A line holding nothing else gives no fields and is skipped
            // below.
            if (line.front() == '@') line.erase(0, 1);
            const std::vector<std::string> fields = recordFields(line);
            if (fields.empty()) continue;
            // Example: @BGA 12,"FINE" gives the fields BGA, 12 and "FINE", stored as BGA -> 12 ->
            // FINE without the quotes.
            auto& numbers = glblDictSubtypeNumberMap[compat::upperCase(fields[0])];
            if (fields.size() < 2) throw compat::Error(compat::err::InvalidArgument, "readSubtypesNdf", "no number");
            // Numbers are compared as text, so 3 and 03 are two different keys.
            if (!numbers.Exists(fields[1])) {
                if (fields.size() < 3)
                    throw compat::Error(compat::err::InvalidArgument, "readSubtypesNdf", "no subtype name");
                numbers.Add(fields[1], withoutQuotes(fields[2]));
            } else if (mdlMain::g_blnDebug) {
                // A repeated number needs its third field only in debug mode, where the message
                // quotes it; otherwise the line is passed over unread.
                if (fields.size() < 3)
                    throw compat::Error(compat::err::InvalidArgument, "readSubtypesNdf", "no subtype name");
                if (messages)
                    messages->push_back({"Duplicate subtype number.\r\nFamily:  " + fields[0] + "\r\nSubtype#:  " +
                                         fields[1] + "\r\nSubtype:  " + fields[2] + "\r\nLine #" +
                                         std::to_string(lineCount) +
                                         "\r\n\r\n(This message only appears in debug mode)",
                                     ""});
            }
        }
    } catch (const std::exception&) {
        if (mdlMain::g_blnDebug && messages) messages->push_back(readerFailureMessage(file.string(), lineCount));
        return false;
    }
    return true;
}

std::string resolveNdfSubtypeName(const std::string& family, const std::string& numberField) {
    // The same upper-casing as in readSubtypesNdf, without which a mixed-case family would miss
    // its records.
    auto& numbers = glblDictSubtypeNumberMap[compat::upperCase(family)];
    if (const std::string* name = numbers.Find(numberField)) return *name;
    // Recorded so that later lookups of this number, getNdfSubtypeName included, find the same
    // name.
    numbers.Add(numberField, numberField);
    return numberField;
}

bool getNdfSubtypeName(const std::string& family, const std::string& number, std::string& name) {
    // The const reference limits this lookup to Find, so asking for an unknown family does not
    // create it.
    const auto& map = mdlBoardProcesses::glblDictSubtypeNumberMap;
    const auto* numbers = map.Find(compat::upperCase(family));
    if (!numbers) return false;
    const std::string* found = numbers->Find(number);
    if (!found) return false;
    name = *found;
    return true;
}

}  // namespace mdlNDFLoad
