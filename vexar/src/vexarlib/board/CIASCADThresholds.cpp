// The thresholds file of the panel and the engine's diagnostic switch files.

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "compat/Text.h"
#include "ndfcheck/NdfText.h"
#include "runtimefiles/DiagSwitchRecord.h"
#include "sysframe/CxObj.h"
#include "utilkit/ParseUtil.h"
#include "vexarlib/alginterface/DispatcherEntries.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/board/BoardFileAccess.h"
#include "vexarlib/board/ByteReader.h"
#include "vexarlib/board/CIASCAD.h"
#include "vexarlib/base/EngineErrorTexts.h"
#include "vexarlib/base/EngineFiles.h"
#include "vexarlib/base/EnginePaths.h"
#include "vexarlib/records/t_DiagBitsMsg.h"

namespace {

// Results of parseThresholdLine, where 0 stands for a usable line. readThresholdFile hands them to
// vozErrorName for the log, so the numbers must agree with the ones known there.
constexpr int32_t invalidLine = 16;
constexpr int32_t invalidFamily = 17;
constexpr int32_t invalidAlgorithm = 18;
constexpr int32_t tagTooLong = 19;
// Longest family_algorithm word and threshold name a line may carry.
constexpr std::size_t maxFamilyWord = 79;
constexpr std::size_t maxThresholdName = 19;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Up to `n` blank-separated words of the text.
std::vector<std::string_view> firstWords(std::string_view text, std::size_t n) {
    // Views into the text, which must outlive them. Fewer than n words come back when the text
    // ends early, and the count then tells which word is the first one missing.
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (words.size() < n) {
        while (i < text.size() && isBlank(text[i])) ++i;
        if (i == text.size()) break;
        const std::size_t start = i;
        while (i < text.size() && !isBlank(text[i])) ++i;
        words.push_back(text.substr(start, i - start));
    }
    return words;
}

bool wholeInt(std::string_view s, int32_t& value) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), value);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// std::from_chars also reads "inf" and "nan" as numbers, hence the test for a finite value. As
// with whole numbers, trailing characters make the word fail.
bool wholeFloat(std::string_view s, float& value) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), value);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(value);
}

// Clears the field and copies at most size - 1 characters, so the text always ends in a NUL: a
// field of 20 bytes takes 19 characters and cuts the rest. The size must be at least 1.
void copyText(char* field, std::size_t size, const std::string& text) {
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

bool isTuningState(const std::string& state) {
    return compat::equalsIgnoreCase(state, "initial") || compat::equalsIgnoreCase(state, "tuned") ||
           compat::equalsIgnoreCase(state, "not tuned");
}

}  // namespace

// Checks the form of a threshold line and returns the first problem, or "" for a good line and for
// one that does not start with "@". The field names the part at fault and stays empty if the whole
// line is meant. Of the value only its presence is checked; thresholdValueProblem judges the
// number.
std::string CIASCAD::thresholdLineProblem(const std::string& line, std::string& field) {
    field.clear();
    if (line.empty() || line[0] != '@') return {};
    // The export holds every record to the same rule.
    static_assert(maxLineLength == NdfText::kLongestLine);
    if (std::string why = NdfText::longLineProblem(line); !why.empty()) return why;
    static const char* const fieldNames[4] = {"family_algorithm", "subtype", "threshold", "value"};
    const std::vector<std::string_view> words = firstWords(std::string_view(line).substr(1), 4);
    // The number of words found is the index of the first missing one: "@A_B 3" has two words, so
    // "threshold" is reported as missing.
    if (words.size() < 4) {
        field = fieldNames[words.size()];
        return "missing";
    }
    const std::string word(words[0]);
    field = fieldNames[0];
    if (word.size() > maxFamilyWord) return "\"" + word + "\" has more than " + std::to_string(maxFamilyWord) + " characters";
    if (word.find('_') == std::string::npos) return "\"" + word + "\" has no \"_\"";
    int32_t subtype = 0;
    field = fieldNames[1];
    if (!wholeInt(words[1], subtype)) return "\"" + std::string(words[1]) + "\" is not a whole number";
    // The parser gets the complete line and moves on with each call, so the three calls in the
    // loop give the quoted texts in their order.
    ParseUtil quoted(line);
    static const char* const textNames[3] = {"first text", "second text", "state"};
    for (const char* name : textNames) {
        field = name;
        const std::optional<std::string> text = quoted.getNextQuoteDelimitedToken();
        if (!text) return "missing (a text in double quotes)";
        // Compares pointers, which works because name is taken from the same array. Only the third
        // text has to be a tuning state.
        if (name == textNames[2] && !isTuningState(*text))
            return "\"" + *text + "\" is not \"initial\", \"tuned\" or \"not tuned\"";
    }
    field = fieldNames[2];
    if (words[2].size() > maxThresholdName)
        return "\"" + std::string(words[2]) + "\" has more than " + std::to_string(maxThresholdName) + " characters";
    // The last check left its field name here; a line without a problem returns with none.
    field.clear();
    return {};
}

// The first record of that name decides, with upper and lower case alike. Both limits belong to
// the range: for 0 to 10, the value 10 passes and 10.5 gives "is outside 0 to 10". Without a table
// or a matching name there is no bound to break, and the dispatcher has the last word on the line.
std::string CIASCAD::thresholdBoundProblem(const t_ThreshTable* table, const std::string& name, float value) {
    for (uint32_t i = 0; table && i < table->count; ++i) {
        const t_ThreshRecord* r = table->record(i);
        if (!r->name || !compat::equalsIgnoreCase(r->name, name)) continue;
        if (value >= r->minimum && value <= r->maximum) return {};
        char range[96];
        std::snprintf(range, sizeof range, "is outside %g to %g", static_cast<double>(r->minimum),
                      static_cast<double>(r->maximum));
        return range;
    }
    return {};
}

// Speaks up only about the value. A line that lacks words or has another mistake gives "", because
// readThresholdFile puts it through thresholdLineProblem and parseThresholdLine next.
std::string CIASCAD::thresholdValueProblem(const std::string& line) {
    if (line.empty() || line[0] != '@') return {};
    const std::vector<std::string_view> words = firstWords(std::string_view(line).substr(1), 4);
    if (words.size() < 4) return {};
    const std::string subtype(words[1]), name(words[2]), value(words[3]);
    const std::string where = "subtype " + subtype + ", threshold " + name + ": the value \"" + value + "\"";
    float v = 0.0f;
    // Must come before the call of parseThresholdLine, which answers a bad number with the general
    // invalidLine and would hide the reason.
    if (!wholeFloat(words[3], v)) return where + " is not a finite number";
    ThresholdMessageRecord record{};
    if (parseThresholdLine(line, record) != 0) return {};
    // parseThresholdLine accepts algorithm number 0, but a descriptor is looked up only for
    // numbers above 0. For algorithm 0 no bounds are checked here.
    const t_AlgDescriptor* d =
        record.family > 0 && record.algorithm > 0 ? dispatcher::descriptor(record.family, record.algorithm) : nullptr;
    if (const std::string bound = thresholdBoundProblem(d ? d->threshTable : nullptr, record.name, v); !bound.empty())
        return where + " " + bound;
    return {};
}

// Turns a line into the message for the dispatcher. A line such as @FAM_ALG 3 NAME 1.5 "a" "b"
// "tuned" gives level 3, name NAME and value 1.5, with the numbers looked up for FAM and ALG. Any
// result other than 0 leaves the record as it was.
int32_t CIASCAD::parseThresholdLine(const std::string& line, ThresholdMessageRecord& record) {
    if (line.empty() || line[0] != '@' || line.size() > maxLineLength) return invalidLine;
    const std::vector<std::string_view> words = firstWords(std::string_view(line).substr(1), 4);
    if (words.size() < 4 || words[0].size() > maxFamilyWord) return invalidLine;
    int32_t subtype = 0;
    float value = 0.0f;
    if (!wholeInt(words[1], subtype) || !wholeFloat(words[3], value)) return invalidLine;
    const std::string_view name = words[2];
    // The first underscore parts family from algorithm, so the algorithm name may hold more of
    // them: "A_B_C" is family "A" and algorithm "B_C".
    const std::size_t underscore = words[0].find('_');
    if (underscore == std::string_view::npos) return invalidLine;
    const std::string familyName(words[0].substr(0, underscore));
    const std::string algorithmName(words[0].substr(underscore + 1));
    const int32_t family = GetAlgFamilyNumber(familyName.c_str());
    if (family <= 0) return invalidFamily;
    const int32_t algorithm = GetAlgorithmNumber(family, algorithmName.c_str());
    // The two lookups have different limits: a family number must be above 0, while 0 is accepted
    // for an algorithm.
    if (algorithm < 0) return invalidAlgorithm;

    ParseUtil quoted(line);
    const std::optional<std::string> text1 = quoted.getNextQuoteDelimitedToken();
    // Each text is asked for only if the one before it was found. The single test of the state
    // below therefore covers all three, and the copies further down can use text1 and text2
    // without asking again.
    const std::optional<std::string> text2 = text1 ? quoted.getNextQuoteDelimitedToken() : std::nullopt;
    const std::optional<std::string> state = text2 ? quoted.getNextQuoteDelimitedToken() : std::nullopt;
    if (!state || !isTuningState(*state)) return invalidLine;
    if (name.size() > maxThresholdName) return tagTooLong;

    // Cleared only now that nothing can fail any more, so that the caller's record is either
    // complete or unchanged.
    record = ThresholdMessageRecord{};
    record.one = 1;
    record.value = value;
    record.flag = 4;
    record.level = subtype;
    record.family = family;
    record.algorithm = algorithm;
    copyText(record.name, sizeof record.name, std::string(name));
    copyText(record.text1, sizeof record.text1, *text1);
    copyText(record.text2, sizeof record.text2, *text2);
    copyText(record.state, sizeof record.state, *state);
    return 0;
}

// Sends the panel's thresholds to the dispatcher, with two degrees of strictness. A malformed line
// or a value that is out of bounds is logged and thrown, which ends the reading. A line whose
// names are unknown or which the dispatcher turns down is logged and left out, and reading goes
// on.
void CIASCAD::readThresholdFile(uint32_t& flags) {
    // Cleared before the file is opened, so both learning flags are off when there is no threshold
    // file.
    flags &= ~(useLearnedJoint | useLearnedSubtype);
    const std::string path = getRtfThresholdsFile(panelName);
    std::string bytes;
    if (!boardfileaccess::readWholeFile(path, bytes)) {
        log()->Report(2, 1, "%s", "Informational: Threshold file does not exist.\n");
        return;
    }
    bool reported = false;
    std::size_t lineNumber = 0;
    for (const std::string& line : boardfileaccess::textLines(bytes)) {
        // Counts the skipped lines too, so that the number in a message is the line's place in the
        // file.
        ++lineNumber;
        if (line.empty() || line[0] != '@') continue;
        if (const std::string problem = thresholdValueProblem(line); !problem.empty()) {
            log()->ReportError(1, 1, "%s: line %zu: %s.\n", enginepaths::shownPath(path).c_str(), lineNumber, problem.c_str());
            throw std::runtime_error("Invalid Threshold Value");
        }
        // A line of the wrong form would be left out, and its subtype inspected with the defaults.
        std::string field;
        if (const std::string problem = thresholdLineProblem(line, field); !problem.empty()) {
            const std::string where = field.empty() ? std::string() : "field " + field + ": ";
            log()->ReportError(1, 1, "%s: line %zu: %s%s.\n", enginepaths::shownPath(path).c_str(), lineNumber,
                               where.c_str(), problem.c_str());
            throw std::runtime_error("Invalid Threshold Line");
        }
        ThresholdMessageRecord record{};
        // Form and value have passed by now, so what is left to fail is the lookup of the family
        // or algorithm name.
        if (const int32_t c = parseThresholdLine(line, record); c != 0) {
            log()->Report(2, 16, "Informational: Threshold line contains an error: %s\n Threshold line not used, Line: %s\n",
                          vozErrorName(c), line.c_str());
            reported = true;
            continue;
        }
        // Such a line has been checked like the others, but it is not sent and cannot switch on
        // learning.
        if (compat::equalsIgnoreCase(record.state, "not tuned")) continue;
        if (const int32_t r = dispatcher::message(5, &record); r != 0) {
            log()->Report(2, 16,
                          "Informational: Alg Dispatcher reports threshold line contains an error,\n or this threshold "
                          "is not in VOZ. Threshold line not used, Error type: %s\n Line:\n %s\n",
                          algDispatcherResultText(r), line.c_str());
            reported = true;
            continue;
        }
        // Reached only by lines the dispatcher has accepted. One line with a value above 0 is
        // enough, whatever its subtype; a later line with 0 does not take the flag back.
        if (record.value > 0.0f && compat::equalsIgnoreCase(record.name, "USE_LEARNED_JOINT")) flags |= useLearnedJoint;
        if (record.value > 0.0f && compat::equalsIgnoreCase(record.name, "USE_LEARNED_SUBTYPE"))
            flags |= useLearnedSubtype;
    }
    if (reported)
        log()->Report(2, 16, "%s", "Informational: Threshold errors were detected, check the log for specifics.\n");
}

// Returns 0 when sent and 1 on failure. Only a negative answer counts as a failure here, unlike
// the threshold message, where any answer but 0 does.
int32_t CIASCAD::sendDiagCommand(int32_t family, int32_t algorithm, uint32_t bits, uint32_t mask) {
    t_DiagBitsMsg message{bits, family, algorithm, mask};
    if (dispatcher::message(6, &message) < 0) {
        log()->Report(2, 1, "%s", "Unable to send diag command to VOZ\n");
        return 1;
    }
    return 0;
}

// Rebuilds diagMask from the switch files and returns the bits that differ from before, so that a
// caller can see what changed: an old mask of 0x6 and a new one of 0x3 give 0x5.
uint32_t CIASCAD::readDiagBitFiles() {
    // The learned joint record size stays: it belongs to the map in use, which
    // a configuration change keeps unless the learning switches change.
    const uint32_t old = diagMask;
    diagMask = 0;
    // Each file goes with the mask of the switches it is responsible for. The mask travels with
    // each message, and all four together form the set that is turned off first.
    const std::pair<std::string, uint32_t> files[] = {
        {getDiagBitsFile(), 0x1FFFE}, {getMeasBitsFile(), 0x1}, {getLearnJointBitsFile(), learnJointMask},
        {getLearnSubtypeBitsFile(), learnSubtypeMask}};
    // Every switch the files can set starts off: a switch left on in an
    // algorithm after its file went would have it learn into data the engine
    // no longer maps for writing.
    uint32_t switches = 0;
    for (const auto& file : files) switches |= file.second;
    if (sendDiagCommand(0, -1, 0, switches) != 0) return 0;
    for (const auto& [path, mask] : files) {
        std::string bytes;
        // A file that is absent is not an error: its switches simply stay off after the reset.
        if (!boardfileaccess::readWholeFile(path, bytes)) continue;
        ByteReader r(bytes);
        DiagSwitchRecord record{};
        // Takes record after record until no whole one is left; the file has no count of its own.
        while (r.get(record)) {
            const uint32_t bits = record.bits | measurementFlag;
            if (sendDiagCommand(record.family, record.algorithm, bits, mask) != 0)
                log()->Report(2, 1, "Unable to send diag for family %d, Algorithm %d to VOZ\n",
                              static_cast<int>(record.family), static_cast<int>(record.algorithm));
            // The top bit goes out with the message but is kept out of diagMask, and so out of the
            // comparison at the end: 0x80000006 adds only 0x6.
            diagMask |= bits & ~0x80000000u;
        }
    }
    // Both learning flags are cleared first and then follow diagMask, so a switch that has gone
    // from the files also takes its flag away.
    dataFlags &= ~(learnSubtype | learnJoint);
    if (diagMask & learnSubtypeMask) dataFlags |= learnSubtype;
    if (diagMask & learnJointMask) dataFlags |= learnJoint;
    return old ^ diagMask;
}
