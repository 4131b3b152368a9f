#pragma once
// The identifier rules of the machine's NDF compiler. At the start of an export
// the rules are read from k7r.chk; every package, land-pattern, component and
// pin name the export writes is then passed through checkIdentifier, which
// applies the substitution rules and, where a name still breaks the validity
// rule of its type, gives it a generated name (prefix and a running number).
// Each change is logged in logchk.dat of the panel folder in the form of a
// substitution rule. Within one export a name asked for again gets the same
// result, and its change is logged once.
//
// Identifier types (one letter, any case): "i" package, "g" land pattern,
// "c" component reference, "e" pin name.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace mdlTokenCheck {

// One ".s" (whole name) or ".x" (substring) line.
struct SubstitutionRule {
    std::string kind;   // "s" or "x"
    std::string spare;  // read and kept, not used
    std::string from;
    std::string type;
    std::string to;
};

// One ".v" line.
struct ValidityRule {
    std::string type;
    int16_t maxLength = 0;
    std::string legalCharacters;  // compared without regard to case
    std::string prefix;           // stem of generated names
    int32_t counter = 1;          // number of the next generated name
};

// Clears the rules, creates logchk.dat in the folder (replacing an old one) and
// writes its four header lines; the log stays open until closeIdentifierLog.
void openIdentifierLog(const std::filesystem::path& panelFolder);
// Reads the rules file and appends its rules. A missing file or a faulty line
// raises an error naming the file, the line number and the fault; nothing of a
// faulty file is kept.
void loadIdentifierRules(const std::filesystem::path& path);
// Parse one line each and append the rule; a faulty line raises its fault.
// A ".v" line that is not exactly four blank-separated fields is ignored.
void parseSubstitutionRule(std::string_view line);
void parseValidityRule(std::string_view line);
// The name to write for an identifier of the type. A name with a character
// Windows-1252 has not raises an error naming the type and the name. With no
// rules loaded the name comes back unchanged. While validity rules are loaded, a type without
// one raises an error naming the type and the rules file.
std::string checkIdentifier(std::string_view type, std::string_view name);
// Clears the rules and closes the log, so it is in place in the panel folder.
void closeIdentifierLog();

const std::vector<SubstitutionRule>& substitutionRules();
const std::vector<ValidityRule>& validityRules();

}  // namespace mdlTokenCheck
