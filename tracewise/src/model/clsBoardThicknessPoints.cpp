#include "model/clsBoardThicknessPoints.h"

#include "compat/Error.h"
#include "model/colBoardThicknessGroups.h"

namespace {
const std::string copySelfText = compat::memberText("clsBoardThicknessPoints", "CopySelf");
}  // namespace

const std::shared_ptr<colBoardThicknessGroups>& clsBoardThicknessPoints::colBoardThicknessGroups() {
    if (!groups_) groups_ = std::make_shared<::colBoardThicknessGroups>();
    return groups_;
}

void clsBoardThicknessPoints::CopySelf(std::shared_ptr<clsBoardThicknessPoints>& objBoardThicknessPoints) const {
    compat::trap(copySelfText, 28, [&] {
        auto copy = std::make_shared<clsBoardThicknessPoints>();
        objBoardThicknessPoints = copy;
        copy->intFOV = intFOV;
        copy->strTechnique = strTechnique;
        if (groups_) copy->colBoardThicknessGroups(groups_->CopySelf());
    });
}

bool clsBoardThicknessPoints::hasBoardThicknessPoints() { return colBoardThicknessGroups()->Count() > 0; }

void clsBoardThicknessPoints::deleteBoardThicknessPoints() {
    colBoardThicknessGroups(std::make_shared<::colBoardThicknessGroups>());
}
