/*
 * Answers project-wide questions by asking each board in turn, and finds packages by name. The
 * open project is held here in gProject.
 */
#include "model/clsProject.h"

#include "app/Assert.h"
#include "model/colBoards.h"
#include "model/colPackages.h"
#include "model/mdlModelLookups.h"

using mdlModel::objectRef;

std::shared_ptr<clsProject> gProject;

std::string clsProject::GetRefDesPrefix(std::string_view referenceDesignator) {
    // Bytes are compared unsigned, so characters above 127 count as part of the prefix. "R_5"
    // gives "R_", "R-5" gives "R", and text without a stopping character is returned whole.
    size_t n = 0;
    while (n < referenceDesignator.size() && static_cast<unsigned char>(referenceDesignator[n]) > '9') ++n;
    return std::string(referenceDesignator.substr(0, n));
}

bool clsProject::hasBoardThicknessPoints() const {
    for (const auto& board : objectRef(colBoards_, "colBoards"))
        if (board->hasBoardThicknessPoints()) return true;
    return false;
}

void clsProject::deleteBoardThicknessPoints() const {
    // The method is const, yet the boards change: constness covers the pointer, not what it points
    // to.
    for (const auto& board : objectRef(colBoards_, "colBoards")) board->deleteBoardThicknessPoints();
}

bool clsProject::doesComponentExist(std::string_view referenceDesignator) const {
    Assert::check(!referenceDesignator.empty(), "clsProject.doesComponentExist()");
    for (const auto& board : objectRef(colBoards_, "colBoards"))
        if (board->hasComponent(referenceDesignator)) return true;
    return false;
}

std::shared_ptr<clsPackage> clsProject::getPackage(std::string_view packageName) const {
    try {
        const auto& packages = objectRef(colPackages_, "colPackages");
        // A missing name gives none without logging; a caught error gives none too, but is logged
        // first.
        return packages.Exists(packageName) ? packages.Item(packageName) : nullptr;
    } catch (const compat::Error& e) {
        mdlModel::logLookupError("clsProject.getPackage()", e);
        return nullptr;
    }
}
