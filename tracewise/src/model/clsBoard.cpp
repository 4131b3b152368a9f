/*
 * Copies a board together with its child sets and answers lookups by component designator and land
 * pattern name. Child sets are reached through objectRef or itemAsserted, and the actual work is
 * left to the collection. The copy runs inside one trap, so a failure in any child set surfaces
 * under the board's own CopySelf text.
 */
#include "model/clsBoard.h"

#include "compat/Text.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/colAlignmentGroups.h"
#include "model/colComponents.h"
#include "model/colExclusionZones.h"
#include "model/colFiducials.h"
#include "model/colInspectionFamilies.h"
#include "model/colLandPatterns.h"
#include "model/colPadStacks.h"
#include "model/colSurfaceMaps.h"
#include "model/mdlModelLookups.h"

using mdlModel::objectRef;

namespace {
const std::string copySelfText = compat::memberText("clsBoard", "CopySelf");
}  // namespace

std::shared_ptr<clsBoard> clsBoard::CopySelf() const {
    return compat::trap(copySelfText, 125, [&] {
        // The child pointers are copied too, so for the moment both boards share their sets. Each
        // pointer has to be replaced below; a child set added to the class needs its own line
        // here, or edits to the copy would reach the original.
        auto b = std::make_shared<clsBoard>(*this);  // every value field
        // Cleared first, so that a board without a thickness set gives a copy without one;
        // otherwise the copy is handed back through this reference.
        b->thicknessPoints_ = nullptr;
        if (thicknessPoints_) thicknessPoints_->CopySelf(b->thicknessPoints_);
        b->colAlignmentGroups(objectRef(colAlignmentGroups_, "colAlignmentGroups").CopySelf());
        b->colComponents(objectRef(colComponents_, "colComponents").CopySelf());
        b->colFiducials(objectRef(colFiducials_, "colFiducials").CopySelf());
        b->colInspectionFamilies(objectRef(colInspectionFamilies_, "colInspectionFamilies").CopySelf());
        b->colLandPatterns(objectRef(colLandPatterns_, "colLandPatterns").CopySelf());
        b->colPadStacks(objectRef(colPadStacks_, "colPadStacks").CopySelf());
        b->colSurfaceMaps(objectRef(colSurfaceMaps_, "colSurfaceMaps").CopySelf());
        b->colExclusionZones(objectRef(colExclusionZones_, "colExclusionZones").CopySelf());
        return b;
    });
}

bool clsBoard::hasBoardThicknessPoints() const {
    return objectRef(thicknessPoints_, "clsBoardThicknessPoints").hasBoardThicknessPoints();
}

void clsBoard::deleteBoardThicknessPoints() const {
    // The const covers the pointer and not the set behind it, so this call does change the board's
    // thickness data.
    objectRef(thicknessPoints_, "clsBoardThicknessPoints").deleteBoardThicknessPoints();
}

bool clsBoard::hasComponent(std::string_view referenceDesignator) const {
    return objectRef(colComponents_, "colComponents").Exists(referenceDesignator);
}

std::shared_ptr<clsComponent> clsBoard::getComponent(std::string_view referenceDesignator) const {
    return mdlModel::itemAsserted(colComponents_, "colComponents", referenceDesignator, "clsBoard.getComponent()");
}

std::shared_ptr<clsLandPattern> clsBoard::getLandPattern(std::string_view landPatternName) const {
    Assert::check(!landPatternName.empty(), "clsBoard.getLandPatternName()");
    // Both sides are upper-cased, so "sot23" finds "SOT23"; the scan ends at the first match in
    // collection order.
    const std::string wanted = compat::upperCase(landPatternName);
    for (const auto& l : objectRef(colLandPatterns_, "colLandPatterns"))
        if (compat::upperCase(l->strName) == wanted) return l;
    return nullptr;
}
