#pragma once
// One board geometry of the project: a board block of the CAD data, its step
// states, default camera settings and three flags, and the nine child sets it
// owns. Keyed by the decimal text of its geometry number in the project's
// colBoards; the project's current board is named by that text.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

class colComponents;
class colLandPatterns;
class colFiducials;
class colAlignmentGroups;
class colInspectionFamilies;
class colSurfaceMaps;
class colPadStacks;
class colExclusionZones;
class clsBoardThicknessPoints;
class clsComponent;
class clsLandPattern;

class clsBoard {
public:
    int32_t intGeometrynumber = 0;
    int32_t lngFilePosition = 0;
    std::string strName;
    int32_t intFileNumber = 0;
    int32_t intType = 0;  // 1 board block
    double dblXExtent = 0;
    double dblYExtent = 0;
    int32_t intStateAssignPackages = 0;
    int32_t intStateSubtypeComponents = 0;
    int32_t intStateSelectAlignmentPoints = 0;
    int32_t intStateSelectSurfaceMapPoints = 0;
    int32_t intStateBoardOptProcs = 0;
    int32_t intStateOptEditComps = 0;
    int32_t intStateOptEditCameraFile = 0;
    int32_t intStateOptCompTestStat = 0;
    int32_t intStateBoardThickness = 0;
    int32_t intStateOptSetInspection = 0;
    int32_t intTopContrast = 0;
    int32_t intTopIntegrations = 0;
    int32_t intBottomContrast = 0;
    int32_t intBottomIntegrations = 0;
    bool blnSubtypeBySurface = false;
    bool blnSurfaceMapBeforeAligning = false;
    bool blnCompletedSubtypeBySide = false;

    const std::shared_ptr<::colComponents>& colComponents() const { return colComponents_; }
    void colComponents(std::shared_ptr<::colComponents> c) { colComponents_ = std::move(c); }
    const std::shared_ptr<::colLandPatterns>& colLandPatterns() const { return colLandPatterns_; }
    void colLandPatterns(std::shared_ptr<::colLandPatterns> c) { colLandPatterns_ = std::move(c); }
    const std::shared_ptr<::colFiducials>& colFiducials() const { return colFiducials_; }
    void colFiducials(std::shared_ptr<::colFiducials> c) { colFiducials_ = std::move(c); }
    const std::shared_ptr<::colAlignmentGroups>& colAlignmentGroups() const { return colAlignmentGroups_; }
    void colAlignmentGroups(std::shared_ptr<::colAlignmentGroups> c) { colAlignmentGroups_ = std::move(c); }
    const std::shared_ptr<::colInspectionFamilies>& colInspectionFamilies() const { return colInspectionFamilies_; }
    void colInspectionFamilies(std::shared_ptr<::colInspectionFamilies> c) { colInspectionFamilies_ = std::move(c); }
    const std::shared_ptr<::colSurfaceMaps>& colSurfaceMaps() const { return colSurfaceMaps_; }
    void colSurfaceMaps(std::shared_ptr<::colSurfaceMaps> c) { colSurfaceMaps_ = std::move(c); }
    const std::shared_ptr<::colPadStacks>& colPadStacks() const { return colPadStacks_; }
    void colPadStacks(std::shared_ptr<::colPadStacks> c) { colPadStacks_ = std::move(c); }
    const std::shared_ptr<::colExclusionZones>& colExclusionZones() const { return colExclusionZones_; }
    void colExclusionZones(std::shared_ptr<::colExclusionZones> c) { colExclusionZones_ = std::move(c); }
    const std::shared_ptr<::clsBoardThicknessPoints>& clsBoardThicknessPoints() const { return thicknessPoints_; }
    void clsBoardThicknessPoints(std::shared_ptr<::clsBoardThicknessPoints> c) { thicknessPoints_ = std::move(c); }

    // Deep copy (the cancel snapshot): an absent thickness set stays absent, any
    // other absent child makes the copy fail (error 91, tag 125).
    std::shared_ptr<clsBoard> CopySelf() const;
    bool hasBoardThicknessPoints() const;
    void deleteBoardThicknessPoints() const;
    bool hasComponent(std::string_view referenceDesignator) const;
    // The designator must exist: a missing one fails the assertion, is logged and gives none.
    std::shared_ptr<clsComponent> getComponent(std::string_view referenceDesignator) const;
    // The first land pattern whose name matches without regard to case, or none.
    std::shared_ptr<clsLandPattern> getLandPattern(std::string_view landPatternName) const;

private:
    std::shared_ptr<::colComponents> colComponents_;
    std::shared_ptr<::colLandPatterns> colLandPatterns_;
    std::shared_ptr<::colFiducials> colFiducials_;
    std::shared_ptr<::colAlignmentGroups> colAlignmentGroups_;
    std::shared_ptr<::colInspectionFamilies> colInspectionFamilies_;
    std::shared_ptr<::colSurfaceMaps> colSurfaceMaps_;
    std::shared_ptr<::colPadStacks> colPadStacks_;
    std::shared_ptr<::colExclusionZones> colExclusionZones_;
    std::shared_ptr<::clsBoardThicknessPoints> thicknessPoints_;
};
