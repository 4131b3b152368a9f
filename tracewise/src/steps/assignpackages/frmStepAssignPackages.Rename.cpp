// A package under a new name: Rename Package everywhere in the project, a
// component row's own copy of its group's package (applyDerivedPackageName),
// and a package's family from the families of its pins.
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "compat/Text.h"
#include "model/clsComponent.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPackageLibrary.h"
#include "model/clsPin.h"
#include "model/colComponents.h"
#include "model/colLandPatterns.h"
#include "model/colPackageLibraries.h"
#include "model/colPackages.h"
#include "model/colPins.h"
#include "project/mdlPackagePins.h"
#include "project/mdlTokenCheckPinShapes.h"
#include "steps/assignpackages/StepGuard.h"
#include "steps/assignpackages/StepModel.h"
#include "steps/assignpackages/frmStepAssignPackages.h"
#include "ui/TextOrder.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

using assignPackagesModel::currentBoard;
using assignPackagesModel::project;
using mdlModel::objectRef;

// Callers treat an empty answer as giving up, so the name passed in comes back only if the user
// leaves the default text standing.
std::string frmStepAssignPackages::askPackageName(const std::string& title, const std::string& prompt,
                                                  const std::string& name, bool placed) {
    ui::InputBoxRequest request;
    request.prompt = prompt;
    request.title = title;
    request.defaultText = name;
    // A placed box opens at the Rename Package button's position; otherwise the request keeps its
    // default placement.
    if (placed) {
        request.placed = true;
        request.left = cmdRenamePackage.left();
        request.top = cmdRenamePackage.top();
    }
    return ui::services().inputBox(request);
}

// The rename adds a copy under the new name, points every user of the old name at it, and only
// then removes the old package, so nothing is left naming a package that is gone.
void frmStepAssignPackages::cmdRenamePackage_Click() {
    StepGuard guard(*this, {&fgPrefix, &fgRefDes});
    try {
        vxeditor::instance().setDrawing(false);
        // The shared pointer keeps the old package alive after it leaves the project's collection;
        // its geometry number is still read after that.
        const auto oldPackage = getSelectedRowPackage();
        const std::string oldName = objectRef(oldPackage, "clsPackage").strName;
        std::string newName =
            askPackageName("Rename Package", "Enter the new name for package " + oldName + ":", oldName, true);
        int16_t geom = 0;
        // A name differing only in letter case counts as unchanged: "sot23" for "SOT23" does
        // nothing. The copy step may ask again and replace newName, so everything below uses the
        // accepted name, not the first entry.
        if (!newName.empty() && !compat::equalsIgnoreCase(newName, oldName) &&
            copyPackageUnderNewName(newName, geom, oldName)) {
            // Everything that names the old package is looked up before anything changes.
            clsProject& p = project();
            // Components are gathered from every board, because packages belong to the project.
            // The comparison here is exact, letter case included.
            std::vector<std::shared_ptr<clsComponent>> components;
            std::vector<std::shared_ptr<colPackageLibraries>> candidateLists;
            for (const auto& b : objectRef(p.colBoards(), "colBoards")) {
                for (const auto& c : objectRef(b->colComponents(), "colComponents"))
                    if (c->strPackageName == oldName) components.push_back(c);
                for (const auto& lp : objectRef(b->colLandPatterns(), "colLandPatterns"))
                    if (objectRef(lp->colPackageLibraries(), "colPackageLibraries").Exists(oldName))
                        candidateLists.push_back(lp->colPackageLibraries());
            }
            // The grid can show a package that its component does not carry yet, so the components
            // of matching rows are collected too. One already found above is then listed twice,
            // which only sets the same name again.
            const auto& currentComponents = objectRef(currentBoard().colComponents(), "colComponents");
            std::vector<int> refDesRows;
            for (int r = 1; r < fgRefDes.rows(); ++r)
                if (fgRefDes.text(r, colPackage) == oldName) {
                    refDesRows.push_back(r);
                    components.push_back(currentComponents.Item(fgRefDes.text(r, colRefDes)));
                    // The result is dropped: the call is there to check the component before the
                    // first cell or name is changed.
                    objectRef(components.back(), "clsComponent");
                }
            std::vector<std::shared_ptr<clsPackageLibrary>> oldCandidates;
            for (const auto& list : candidateLists) oldCandidates.push_back(list->Item(oldName));

            for (int r : refDesRows) fgRefDes.setText(r, colPackage, newName);
            for (const auto& c : components) c->strPackageName = newName;
            for (size_t i = 0; i < candidateLists.size(); ++i) {
                const clsPackageLibrary& old = *oldCandidates[i];
                // Copied out first because the candidate is replaced rather than edited: the list
                // is keyed by package name, so a new name needs Remove followed by Add.
                const std::string landPattern = old.strLandPatternName, family = old.strFamily;
                candidateLists[i]->Remove(oldName);
                candidateLists[i]->Add(newName, landPattern, family, newName);
            }
            for (int r = 1; r < fgPrefix.rows(); ++r)
                if (fgPrefix.text(r, colPackage) == oldName) fgPrefix.setText(r, colPackage, newName);
            auto& packages = objectRef(p.colPackages(), "colPackages");
            // This comes after the copy, which reads its pins and sizes from the package under its
            // old name.
            packages.Remove(oldName);
            vxeditor::instance().deleteGeometry(static_cast<int16_t>(oldPackage->intGeometrynumber));
            // The undo list starts again from the renamed package.
            resetPackageUndo();
            pushPackageUndo(packages.Item(newName));
        }
    } catch (const std::exception& e) {
        reportStepError("cmdRenamePackage_Click", e);
    }
    // Reached on success, on a cancelled prompt and after a reported error alike.
    showPackagePinLayer();
}

// Returns false with nothing created when the user gives up. On true, newName holds the accepted
// name and geometryNumber the new geometry; the old package stays in place, and removing it is up
// to the caller.
bool frmStepAssignPackages::copyPackageUnderNewName(std::string& newName, int16_t& geometryNumber,
                                                    const std::string& oldName) {
    clsProject& p = project();
    auto& packages = objectRef(p.colPackages(), "colPackages");
    const clsPackage& old = objectRef(packages.Item(oldName), "clsPackage");
    const auto fileNumber = static_cast<int16_t>(currentBoard().intFileNumber);
    std::string message;
    // Test 0 means the name passed. Any other result asks again with the rejected name as default,
    // until a name passes or the answer is empty or the old name.
    for (int test = checkPackageName(newName, fileNumber, message); test != 0;
         test = checkPackageName(newName, fileNumber, message)) {
        newName = askPackageName("Rename Package", packageNamePrompt(test, newName, message, false), newName, true);
        if (newName.empty() || compat::equalsIgnoreCase(newName, oldName)) return false;
    }
    const auto& oldPins = objectRef(old.colPins(), "colPins");
    auto pins = oldPins.CopySelf();
    vxeditor::VxControl& vx = vxeditor::instance();
    // Both callers pass geometryNumber as 0; the pin shapes, the pad graphic and the new package
    // all use the value it holds after this call.
    vx.addGeometry(newName, -1, 5, geometryNumber);
    // The pitch markers are drawn in the scratch geometry, so markers left from another package
    // must go first.
    clearScratchGeometryEntities();
    // One running value handed by reference through all marker drawing and then to the pad
    // graphic; resetting it in between would break the sequence.
    int32_t insert = 0;
    for (const auto& pin : oldPins) {
        // Pitch markers come in two kinds: an outline for each pin, or a single marker for the
        // whole package, drawn once after the loop. The pin shapes are drawn in both cases.
        if (!old.blnSinglePin)
            drawPinOutline(static_cast<int16_t>(pin->intOrientation), pin->dblPadXLocation, pin->dblPadYLocation,
                           pin->dblPadXSize, pin->dblPadYSize, pin->dblPitch, pin->dblPadRotation, insert);
        mdlTokenCheck::drawPackagePinShapes(geometryNumber, *pin);
    }
    if (old.blnSinglePin) drawSinglePinMarker(old, insert);
    mdlPackage::addPadGraphic(static_cast<int16_t>(p.intEmptyGeometryNumber), geometryNumber, newName, "", 0, 0, 0,
                              insert);
    const auto copy = packages.Add(newName, geometryNumber, old.blnSMD, old.strFamily, old.intBodyLength,
                                   old.dblBodyLength, old.dblCentroid, "", "New Package", old.dblXCentroid,
                                   old.dblYCentroid, newName);
    // Add takes no pitch pad or single-pin values, so these are carried over one by one. A new
    // package field of this kind must be added here too, or renaming loses it.
    copy->dblPitchPadLength = old.dblPitchPadLength;
    copy->dblPitchPadWidth = old.dblPitchPadWidth;
    copy->dblSinglePinPitch(old.dblSinglePinPitch());
    copy->blnSinglePin = old.blnSinglePin;
    copy->colPins(pins);
    return true;
}

// Gives a row its own package when it still uses the one named after its group. With land pattern
// SOIC8, prefix U and reference U7, "SOIC8_U" becomes "SOIC8_U7". Any other package name is left
// alone, so a second call finds nothing to do.
void frmStepAssignPackages::applyDerivedPackageName() {
    if (cboGroupBy.text() != "Ref Des") return;
    const int r = fgRefDes.row();
    if (r < 1) return;
    const std::string package = fgRefDes.text(r, colPackage);
    if (package != fgRefDes.text(r, colLandPattern) + "_" + fgRefDes.text(r, colPrefix)) return;
    // Not const, because the copy step may replace it with a name the user typed.
    std::string derived = fgRefDes.text(r, colLandPattern) + "_" + fgRefDes.text(r, colRefDes);
    // The land pattern is found by the key in the colGeoNum column, not by its displayed name, and
    // before the copy is made.
    const auto lp = objectRef(currentBoard().colLandPatterns(), "colLandPatterns").Item(fgRefDes.text(r, colGeoNum));
    auto& candidates = objectRef(objectRef(lp, "clsLandPattern").colPackageLibraries(), "colPackageLibraries");
    int16_t geom = 0;
    // If the user gives up, the row stays on the group's package.
    if (!copyPackageUnderNewName(derived, geom, package)) return;
    fgRefDes.setText(r, colPackage, derived);
    // Unlike a rename, the group's package remains a candidate, since other rows may still use it.
    // Only the grid and the candidate list change here; the component is not written.
    candidates.Add(derived, fgRefDes.text(r, colLandPattern), fgRefDes.text(r, colFamily), derived);
}

// Scans both grids for the rows, then leaves the work to the overload below, which a caller that
// already knows its rows can use directly.
void frmStepAssignPackages::setPackageFamilyFromPins(clsPackage& package) {
    // Every row whose Package cell is the package's name exactly.
    std::vector<int> refDesRows, prefixRows;
    for (int r = 1; r < fgRefDes.rows(); ++r)
        if (fgRefDes.text(r, colPackage) == package.strName) refDesRows.push_back(r);
    for (int r = 1; r < fgPrefix.rows(); ++r)
        if (fgPrefix.text(r, colPackage) == package.strName) prefixRows.push_back(r);
    setPackageFamilyFromPins(package, refDesRows, prefixRows);
}

void frmStepAssignPackages::setPackageFamilyFromPins(clsPackage& package, const std::vector<int>& refDesRows,
                                                     const std::vector<int>& prefixRows) {
    fgRefDes.setRedraw(false);
    fgPrefix.setRedraw(false);
    std::vector<std::string> families;
    for (const auto& pin : objectRef(package.colPins(), "colPins")) families.push_back(pin->strFamily);
    // Sorting puts equal families next to each other, so the loop below can count them as runs.
    families = ui::sortedCaseless(std::move(families));
    // A package without pins gets an empty family, and one with a single pin gets that pin's
    // family; the loop runs in neither case.
    std::string family = families.empty() ? std::string() : families[0];
    int run = 0, best = -1;
    for (size_t j = 1; j < families.size(); ++j) {
        // run counts repeats, not pins: three equal families in a row give 2. For BGA, SOIC, SOIC,
        // SOIC it ends at 2 and SOIC is chosen.
        run = families[j] == families[j - 1] ? run + 1 : 0;
        // Strictly greater, so for A, A, B, B the first pair stays and the result is A.
        if (run > best) {
            family = families[j];
            best = run;
        }
    }
    package.strFamily = family;
    const auto& components = objectRef(currentBoard().colComponents(), "colComponents");
    // These rows also write the family into their components on the current board, looked up by
    // reference designator.
    for (int r : refDesRows) {
        fgRefDes.setText(r, colFamily, family);
        objectRef(components.Item(fgRefDes.text(r, colRefDes)), "clsComponent").strFamily = family;
    }
    // Prefix rows stand for groups, so only their cells change.
    for (int r : prefixRows) fgPrefix.setText(r, colFamily, family);
    fgRefDes.setRedraw(true);
    fgPrefix.setRedraw(true);
}
