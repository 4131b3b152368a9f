#pragma once
// One panel of the project: a panel block of the CAD data with its outline, the
// line at which a long panel is divided, facts kept from an NDF import, two
// flags of unfinished Define Panel work, and its four owned collections.
// Keyed by the decimal text of its geometry number in the project's colPanels.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

class colBoardInstances;
class colFiducials;
class colAlignmentGroups;
class colAlgSliceFamilies;

class clsPanel {
public:
    bool blnNDFDualPanel = false;
    int32_t intGeometrynumber = 0;
    int32_t lngFilePosition = 0;
    std::string strName;
    int32_t intFileNumber = 0;
    int32_t intType = 0;  // 8 panel block, -1 the single-board export's master panel
    int32_t lngArrayCount = 0;
    double dblYSplit = 0;  // negative: not divided
    int32_t lngSplitDataPosition = 0;
    bool IPD_DirtyAlignment = false;
    bool blnSurfaceMapBeforeAligning = false;
    double dblXExtent = 0;
    double dblYExtent = 0;
    std::string IPD_DirtyFlipped;  // "True", "False" or empty
    int32_t intNDFRotation = 0;

    const std::shared_ptr<::colBoardInstances>& colBoardInstances() const { return colBoardInstances_; }
    void colBoardInstances(std::shared_ptr<::colBoardInstances> c) { colBoardInstances_ = std::move(c); }
    const std::shared_ptr<::colFiducials>& colFiducials() const { return colFiducials_; }
    void colFiducials(std::shared_ptr<::colFiducials> c) { colFiducials_ = std::move(c); }
    const std::shared_ptr<::colAlignmentGroups>& colAlignmentGroups() const { return colAlignmentGroups_; }
    void colAlignmentGroups(std::shared_ptr<::colAlignmentGroups> c) { colAlignmentGroups_ = std::move(c); }
    const std::shared_ptr<::colAlgSliceFamilies>& colAlgSliceFamilies() const { return colAlgSliceFamilies_; }
    void colAlgSliceFamilies(std::shared_ptr<::colAlgSliceFamilies> c) { colAlgSliceFamilies_ = std::move(c); }

private:
    std::shared_ptr<::colBoardInstances> colBoardInstances_;
    std::shared_ptr<::colFiducials> colFiducials_;
    std::shared_ptr<::colAlignmentGroups> colAlignmentGroups_;
    std::shared_ptr<::colAlgSliceFamilies> colAlgSliceFamilies_;
};
