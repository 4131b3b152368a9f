#pragma once
// The threshold tables of the family plug-ins in the release root's bin
// folder: the tables the engine judges a threshold value by, so that the
// compiler refuses what the engine's load would. Each plug-in is opened once,
// as the engine opens it, and its algorithms get the engine's message 0, with
// which some fill their tables from templates.

#include <map>
#include <string>
#include <vector>

struct t_AlgFamHeader;
struct t_ThreshTable;

namespace boardcomp {

class FamilyThresholds {
public:
    explicit FamilyThresholds(std::string releaseRoot);
    ~FamilyThresholds();
    FamilyThresholds(const FamilyThresholds&) = delete;
    FamilyThresholds& operator=(const FamilyThresholds&) = delete;

    // The table of a threshold line's first word ("ORB2_SPC": family, "_", algorithm), or null when no
    // plug-in of the release root holds that algorithm.
    const t_ThreshTable* table(const std::string& familyAlgorithm);

    // One line for each family looked up whose plug-in could not be had, so
    // that its threshold values went unchecked against its bounds.
    const std::vector<std::string>& unchecked() const { return unchecked_; }

private:
    t_AlgFamHeader* family(int32_t number);

    std::string releaseRoot_;
    std::map<int32_t, t_AlgFamHeader*> families_;  // null: no plug-in
    std::vector<void*> handles_;
    std::vector<std::string> unchecked_;
};

}  // namespace boardcomp
