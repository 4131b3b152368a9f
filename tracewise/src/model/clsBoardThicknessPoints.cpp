/*
 * Holds a board's thickness groups, tests whether there are some, copies them and drops them. The
 * test reads through the creating getter, so it also works on a set that never had groups.
 * CopySelf looks at the member itself instead, which keeps an absent collection absent.
 */
#include "model/clsBoardThicknessPoints.h"

#include "compat/Error.h"
#include "model/colBoardThicknessGroups.h"
#include "model/mdlModelAccessors.h"

namespace {
const std::string copySelfText = compat::memberText("clsBoardThicknessPoints", "CopySelf");
}  // namespace

const std::shared_ptr<colBoardThicknessGroups>& clsBoardThicknessPoints::colBoardThicknessGroups() {
    return mdlModel::trappedGetOrCreate("clsBoardThicknessPoints:Get:colBoardThicknessGroups ", 26, groups_);
}

void clsBoardThicknessPoints::colBoardThicknessGroups(std::shared_ptr<::colBoardThicknessGroups> c) {
    mdlModel::trappedSet("clsBoardThicknessPoints:Set:colBoardThicknessGroups ", 27, groups_, std::move(c));
}

void clsBoardThicknessPoints::CopySelf(std::shared_ptr<clsBoardThicknessPoints>& objBoardThicknessPoints) const {
    compat::trap(copySelfText, 28, [&] {
        auto copy = std::make_shared<clsBoardThicknessPoints>();
        copy->intFOV = intFOV;
        copy->strTechnique = strTechnique;
        if (groups_) copy->colBoardThicknessGroups(groups_->CopySelf());
        // Handed over only when complete: a failed copy leaves the caller's variable as it was.
        objBoardThicknessPoints = std::move(copy);
    });
}

// Not const, since merely asking may create the empty collection.
bool clsBoardThicknessPoints::hasBoardThicknessPoints() { return colBoardThicknessGroups()->Count() > 0; }

void clsBoardThicknessPoints::deleteBoardThicknessPoints() {
    // Swaps in a new collection instead of emptying the held one, so other holders of the former
    // collection keep their groups.
    colBoardThicknessGroups(std::make_shared<::colBoardThicknessGroups>());
}
