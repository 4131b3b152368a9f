#pragma once
// The open project, its current board and the cell rule of the assignment
// grids, as the step's files share them.

#include <string>

#include "model/clsBoard.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/mdlModelRefs.h"

namespace assignPackagesModel {

inline clsProject& project() { return mdlModel::objectRef(gProject, "gProject"); }

inline clsBoard& currentBoard() {
    const clsProject& p = project();
    return mdlModel::objectRef(mdlModel::objectRef(p.colBoards(), "colBoards").Item(p.strCurrentBoard), "clsBoard");
}

// A Package cell that names a package: neither "Not Assigned" nor "---".
inline bool namesPackage(const std::string& cell) { return cell != "Not Assigned" && cell != "---"; }

}  // namespace assignPackagesModel
