/*
 * Answers both questions by a linear search of constant tables, ignoring letter case. The class
 * holds no state of its own, so all instances give the same answers.
 */
#include "model/AlgorithmFamilyLibrary.h"

#include <array>

#include "compat/Text.h"

namespace {

struct FamilyRow {
    std::string_view name;
    int16_t maxSlices;
};

// The size must follow the rows: too many do not compile, while too few leave rows with an empty
// name and 0 slices.
constexpr std::array<FamilyRow, 27> kFamilies = {{
    {"BGA", 5},      {"ORB2", 5},       {"Cap", 1},      {"CGA", 5},     {"Chip", 1},    {"Connector", 1},
    {"Fiducial", 1}, {"Flipchip", 1},   {"FPGullwing", 2}, {"Gullwing", 1}, {"Image", 1},   {"Jlead", 1},
    {"LCC", 2},      {"MelfCap", 1},    {"MelfRes", 1},  {"Misc", 1},    {"Paste", 1},   {"Pcap", 2},
    {"PressFitConnector", 2}, {"PTH", 5}, {"Res", 1},    {"SMPGA", 2},   {"Socket", 1},  {"Sot", 1},
    {"Tab", 1},      {"Universal", 1},  {"Universal2D", 1},
}};

struct LastSliceRow {
    std::string_view family;
    std::array<std::string_view, 5> algorithms;
};

constexpr std::array<LastSliceRow, 1> kLastSlice = {{
    {"ORB2", {"OPEN", "INSUFFICIENT", "EXCESS", "MISALIGNMENT", "SHAPE"}},
}};

}  // namespace

// A family without a row in kLastSlice gives False for every algorithm: "orb2" with "shape" is
// True, "BGA" with "OPEN" is False.
bool AlgorithmFamilyLibrary::runsOnLastSlice(std::string_view familyName, std::string_view algorithm) const {
    for (const LastSliceRow& row : kLastSlice)
        if (compat::equalsIgnoreCase(row.family, familyName))
            for (std::string_view a : row.algorithms)
                if (compat::equalsIgnoreCase(a, algorithm)) return true;
    return false;
}

std::optional<int16_t> AlgorithmFamilyLibrary::getMaxSlices(std::string_view familyName) const {
    if (familyName.empty()) return std::nullopt;
    for (const FamilyRow& row : kFamilies)
        if (compat::equalsIgnoreCase(row.name, familyName)) return row.maxSlices;
    return std::nullopt;
}
