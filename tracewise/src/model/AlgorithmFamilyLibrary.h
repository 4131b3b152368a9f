#pragma once
// The one place that knows how many slices (inspection heights) each algorithm
// family may have: 27 families, BGA, ORB2, CGA and PTH 5, FPGullwing, LCC, Pcap,
// PressFitConnector and SMPGA 2, the rest 1; and which algorithms a family runs
// on a subtype's last slice only: ORB2's OPEN, INSUFFICIENT, EXCESS,
// MISALIGNMENT and SHAPE, which judge the measurements of every slice at once
// (the engine's family runs them there and nowhere else). The slice editor
// keeps one instance, the NDF import its own; the table never changes.

#include <cstdint>
#include <optional>
#include <string_view>

class AlgorithmFamilyLibrary {
public:
    // The family's maximum slice count, the name matched in any letter case;
    // none for an empty name or a family outside the table, which the caller reports.
    std::optional<int16_t> getMaxSlices(std::string_view familyName) const;
    // True when the family runs the algorithm on the last slice only; names in any letter case.
    bool runsOnLastSlice(std::string_view familyName, std::string_view algorithm) const;
};
