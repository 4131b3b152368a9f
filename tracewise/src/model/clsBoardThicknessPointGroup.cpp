/*
 * Creates the group's pin collection on first read and replaces it on a set. The getter is not
 * const because reading may fill the member; after storing null, the next read starts an empty
 * collection.
 */
#include "model/clsBoardThicknessPointGroup.h"

#include "model/colBoardThicknessPins.h"
#include "model/mdlModelAccessors.h"

const std::shared_ptr<colBoardThicknessPins>& clsBoardThicknessPointGroup::colBoardThicknessPins() {
    return mdlModel::trappedGetOrCreate("clsBoardThicknessPointGroup:Get:colBoardThicknessPins ", 570,
                                        colBoardThicknessPins_);
}

void clsBoardThicknessPointGroup::colBoardThicknessPins(std::shared_ptr<::colBoardThicknessPins> c) {
    mdlModel::trappedSet("clsBoardThicknessPointGroup:Set:colBoardThicknessPins ", 571, colBoardThicknessPins_,
                         std::move(c));
}
