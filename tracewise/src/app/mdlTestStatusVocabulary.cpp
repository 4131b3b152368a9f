/*
 * Translates test statuses between the enum, their display and upper-case texts and the
 * component-file flags, using constant tables. Writing indexes a table by the enum's value, while
 * reading searches the same rows. The string views returned here point to string literals, so they
 * stay valid for the whole run.
 */
#include "app/mdlTestStatusVocabulary.h"

#include "compat/Text.h"

namespace mdlTestStatus {
namespace {

struct StatusForms {
    TestStatus status;
    std::string_view text;
    std::string_view upper;
};

// The rows must stay in the order of the TestStatus enumerators: NoTest has value 2 and picks the
// third row.
constexpr std::array<StatusForms, 4> kForms = {{{TestStatus::Tested, "Tested", "TESTED"},
                                                {TestStatus::Sampled, "Sampled", "SAMPLED"},
                                                {TestStatus::NoTest, "No Test", "NO TEST"},
                                                {TestStatus::NoLoad, "No Load", "NO LOAD"}}};

// This order differs from the enum's and includes "Active", so a colour is found by name, not by
// status value.
constexpr std::array<StatusColour, 5> kColours = {{{"Active", 249, 255, 121},
                                                   {"Tested", 95, 95, 95},
                                                   {"No Test", 255, 0, 255},
                                                   {"No Load", 0, 255, 255},
                                                   {"Sampled", 255, 128, 0}}};

// The index is not checked, so status must be one of the four enumerators.
const StatusForms& formsOf(TestStatus status) { return kForms[static_cast<size_t>(status)]; }

}  // namespace

std::string_view statusText(TestStatus status) { return formsOf(status).text; }

std::string_view statusUpperText(TestStatus status) { return formsOf(status).upper; }

std::optional<TestStatus> readTestStatus(std::string_view stored) {
    // Stored texts are nearly always the display forms: those first, exactly.
    for (const auto& f : kForms)
        if (stored == f.text) return f.status;
    // Catches other letter cases, such as "TESTED" or "sampled".
    for (const auto& f : kForms)
        if (compat::equalsIgnoreCase(stored, f.upper)) return f.status;
    return std::nullopt;
}

bool isNotInspectedFamily(std::string_view family) {
    return compat::equalsIgnoreCase(family, "No Test") || compat::equalsIgnoreCase(family, "No Load");
}

std::string notInspectedSubtype(TestStatus status, std::string_view family, std::string_view subtype,
                                std::string_view referenceDesignator, std::string_view pin) {
    // No "|" separates the status word from the family, so a reader has to know the word to split
    // them. Empty parts still leave their three bars.
    std::string text(statusUpperText(status));
    text.append(family).append("|").append(subtype).append("|").append(referenceDesignator).append("|").append(pin);
    return text;
}

std::string_view componentFileFlag(bool pinsNotInspected, std::string_view storedStatus) {
    if (pinsNotInspected) return "FALSE";
    // An empty or unknown stored text compares unequal to Sampled and so gives "TRUE".
    return readTestStatus(storedStatus) == TestStatus::Sampled ? "PARTIAL" : "TRUE";
}

std::optional<TestStatus> statusOfComponentFileFlag(std::string_view flag) {
    // Flags are matched in exact case, so "true" gives none.
    if (flag == "TRUE") return TestStatus::Tested;
    if (flag == "PARTIAL") return TestStatus::Sampled;
    if (flag == "FALSE") return TestStatus::NoTest;
    return std::nullopt;
}

const std::array<StatusColour, 5>& defaultStatusColours() { return kColours; }

}  // namespace mdlTestStatus
