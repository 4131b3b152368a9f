/*
 * Reads the group's point collection with tag 5 and stores it with tag 4; the setter takes its
 * pointer by value and moves it on into the helper.
 */
#include "model/clsAlignmentGroup.h"

#include "model/colAlignmentPoints.h"
#include "model/mdlModelAccessors.h"

const std::shared_ptr<colAlignmentPoints>& clsAlignmentGroup::colAlignmentPoints() const {
    return mdlModel::trappedGet("clsAlignmentGroup:Get:colAlignmentPoints ", 5, colAlignmentPoints_);
}

void clsAlignmentGroup::colAlignmentPoints(std::shared_ptr<::colAlignmentPoints> c) {
    mdlModel::trappedSet("clsAlignmentGroup:Set:colAlignmentPoints ", 4, colAlignmentPoints_, std::move(c));
}
