#pragma once
// The component test status: the attribute "k7r_test_status" of a component,
// its four statuses and their written forms, the family and subtype text of the
// pins of a component that is not inspected, the test flag of the machine's
// component file, and the default colours of the statuses. Readers upper-case a
// stored value before comparing; the system's writers use only the eight forms
// below.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mdlTestStatus {

inline constexpr std::string_view kAttributeKeyword = "k7r_test_status";

enum class TestStatus { Tested, Sampled, NoTest, NoLoad };

// "Tested", "Sampled", "No Test", "No Load": also the families of the pins of a
// not-inspected component, the colour names and the tree nodes' texts.
std::string_view statusText(TestStatus status);
// "TESTED", "SAMPLED", "NO TEST", "NO LOAD": what the status grid writes.
std::string_view statusUpperText(TestStatus status);
// The status of a stored value in any letter case; none for any other text.
std::optional<TestStatus> readTestStatus(std::string_view stored);

// True for the pin families "No Test" and "No Load" in any letter case.
bool isNotInspectedFamily(std::string_view family);

// The subtype text of a pin of a not-inspected component: the status word in
// upper case, the former family, "|", the former subtype, "|", the reference
// designator, "|", the pin name ("NO TESTGULLWING|SOIC8|U5|1"). Family and
// subtype come back through mdlFormatData::splitSubtypeName.
std::string notInspectedSubtype(TestStatus status, std::string_view family, std::string_view subtype,
                                std::string_view referenceDesignator, std::string_view pin);

// The test flag of the component file: "FALSE" when the component's pins are in
// "No Test" or "No Load", else "PARTIAL" for a stored "SAMPLED" (any case), else "TRUE".
std::string_view componentFileFlag(bool pinsNotInspected, std::string_view storedStatus);
// The status the NDF import writes for a test flag: "TRUE" Tested, "PARTIAL"
// Sampled, "FALSE" No Test (the file cannot tell No Load); none for another flag.
std::optional<TestStatus> statusOfComponentFileFlag(std::string_view flag);

struct StatusColour {
    std::string_view name;
    int16_t red;
    int16_t green;
    int16_t blue;
};
// The colours of the test-status process table by default: the four statuses and
// "Active" for components marked in the status form.
const std::array<StatusColour, 5>& defaultStatusColours();

}  // namespace mdlTestStatus
