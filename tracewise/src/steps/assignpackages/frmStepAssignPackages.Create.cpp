// Packages made from land patterns: Create Package(s) over the selected rows
// still "Not Assigned", each package with its own geometry and one pin per pad
// whose drill is smaller than the copper.
#include <cmath>
#include <exception>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "model/mdlFormatDataUnits.h"
#include "app/mdlMainMessageBox.h"
#include "compat/Error.h"
#include "compat/Text.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPad.h"
#include "model/colLandPatterns.h"
#include "model/colPackageLibraries.h"
#include "model/colPackages.h"
#include "model/colPads.h"
#include "model/colPins.h"
#include "project/mdlPackageFov.h"
#include "project/mdlPackageLandPattern.h"
#include "project/mdlPackagePins.h"
#include "project/mdlTokenCheckPinShapes.h"
#include "app/frmPlexoraProgressBar.h"
#include "shell/main/mdiPlexora.h"
#include "steps/assignpackages/FamilySets.h"
#include "steps/assignpackages/StepGuard.h"
#include "steps/assignpackages/StepModel.h"
#include "steps/assignpackages/frmStepAssignPackages.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

using assignPackagesModel::currentBoard;
using assignPackagesModel::project;
using mdlModel::objectRef;

namespace {

// Zero, negative numbers, NaN and the infinities are all refused.
bool finitePositive(double v) { return std::isfinite(v) && v > 0; }

// A pad that gives a pin must have a usable size and place: else an error
// naming land pattern and pad, before anything is made.
void checkPinPads(const clsLandPattern& lp) {
    for (const auto& pad : objectRef(lp.colPads(), "colPads")) {
        // Skips pads that give no pin: with drill 40 and size 35 the pad is passed over, with
        // drill 20 it is checked. A NaN size makes the comparison false and would look like such a
        // pad, so the isfinite test sends it on to be refused below.
        if (!(pad->sglDrillSize < pad->sglXSize) && std::isfinite(pad->sglXSize)) continue;
        const bool good = finitePositive(pad->sglXSize) && finitePositive(pad->sglYSize) &&
                          std::isfinite(pad->sglDrillSize) && std::isfinite(pad->sglXLocation) &&
                          std::isfinite(pad->sglYLocation) && std::isfinite(pad->sglRotation) &&
                          std::isfinite(pad->dblDefaultPinPitch);
        if (!good)
            throw compat::Error(380, "frmStepAssignPackages",
                                "Land pattern " + lp.strName + ", pad " + pad->strName +
                                    ": the pad's size, drill, place, rotation or pitch is not a usable number.");
    }
}

}  // namespace

// Runs createPackageFromLandPattern for each selected row that has no package yet, then writes the
// new name and family into the row. On the prefix grid the Ref Des rows of the same group get them
// too. A row that gives no package is left as it was and the batch goes on, while an exception
// ends the batch.
void frmStepAssignPackages::cmdCreatePackage_Click() {
    ui::Grid& grid = activeGrid();
    // The two grids share this handler, and the address tells which one is active. In the prefix
    // grid a row stands for a group, in the Ref Des grid for one component.
    const bool prefixGrid = &grid == &fgPrefix;
    if (grid.selectedCount() == 0) {
        EnableFinishOnAllSelChecked();
        return;
    }
    StepGuard guard(*this, {&fgPrefix, &fgRefDes, &fgPackageDetails});
    // The cache lasts for one batch: pads of equal pitch share a lookup, and the next click asks
    // the project again.
    fovByPitch_.clear();
    try {
        // A copy of the row numbers, so the loop doesn't depend on the selection while cells are
        // written and windows shown.
        const std::vector<int> selected = grid.selectedRows();
        frmPlexoraProgressBar& progress = frmPlexoraProgressBar::instance();
        progress.show(ui::Modeless, &mdiPlexora::instance());
        progress.setCaption("Assign Packages");
        progress.ProgressBar.setMin(0);
        // One step for each selected row, assigned or not, so the bar ends exactly at its maximum.
        progress.ProgressBar.setMax(static_cast<float>(selected.size()));
        progress.lblMessage.setCaption("Creating Packages...");
        progress.ProgressBar.setValue(0);
        ui::services().setMousePointer(ui::MousePointer::Hourglass);
        ui::pumpEvents();
        vxeditor::instance().setDrawing(false);
        for (ui::Grid* g : {&fgPackageDetails, &fgPrefix, &fgRefDes}) g->setRedraw(false);

        // The Ref Des rows of each prefix group, looked up once for the batch.
        std::map<std::pair<std::string, std::string>, std::vector<int>> groups;
        // Rows start at 1 because row 0 is the header. The key needs both prefix and land pattern,
        // since one prefix can occur with several land patterns.
        if (prefixGrid)
            for (int j = 1; j < fgRefDes.rows(); ++j)
                groups[{fgRefDes.text(j, colPrefix), fgRefDes.text(j, colLandPattern)}].push_back(j);
        for (size_t i = 0; i < selected.size(); ++i) {
            const int r = selected[i];
            if (grid.text(r, colPackage) == kNotAssigned) {
                // Land pattern SO8 gives "SO8_U" for prefix U in the prefix grid, and "SO8_U1" for
                // component U1 in the Ref Des grid.
                std::string name = grid.text(r, colLandPattern) + "_" + grid.text(r, prefixGrid ? colPrefix : colRefDes);
                int16_t geom = 0;
                // The name goes in as a proposal and may come back as another one typed by the
                // user, so the lines below must use the name as it is after the call.
                if (createPackageFromLandPattern(name, grid.text(r, colGeoNum), grid.text(r, colFamily), geom)) {
                    grid.setText(r, colPackage, name);
                    const auto package = objectRef(project().colPackages(), "colPackages").Item(name);
                    // The name is new to the project, so row r is the only row that shows it.
                    setPackageFamilyFromPins(*package, prefixGrid ? std::vector<int>{} : std::vector<int>{r},
                                             prefixGrid ? std::vector<int>{r} : std::vector<int>{});
                    if (prefixGrid)
                        setRefDesRowsFamilyAndPackage(groups[{grid.text(r, colPrefix), grid.text(r, colLandPattern)}],
                                                      package->strFamily, name);
                }
            }
            progress.show(ui::Modeless, &mdiPlexora::instance());  // to the front
            progress.ProgressBar.setValue(static_cast<float>(i + 1));
        }
        // The row and selection handlers of the active grid are called directly, after all rows
        // have their final text.
        if (prefixGrid) {
            fgPrefix_rowSelected();
            fgPrefix_selectionChanged();
        } else {
            fgRefDes_rowSelected();
            fgRefDes_selectionChanged();
        }
        UpdateGridRowColorsBasedOnPackageLibrary();
        for (ui::Grid* g : {prefixGrid ? &fgRefDes : &fgPrefix, &grid, &fgPackageDetails}) g->setRedraw(true);
        showPackagePinLayer();
        ui::services().setMousePointer(ui::MousePointer::Default);
        EnableFinishOnAllSelChecked();
    } catch (const std::exception& e) {
        // Packages finished for earlier rows stay; createPackageFromLandPattern undoes just the
        // one that failed.
        reportStepError("cmdCreatePackage_Click", e);
    }
}

// Makes the geometry, the package, its entry in the land pattern's package library and one pin per
// usable pad. It returns false if the user gives no name or no pad yields a pin, and passes on
// exceptions; once the pin loop has begun, both ways out go through undo. The name is both
// proposal and result, and geometryNumber receives the number of the new geometry.
bool frmStepAssignPackages::createPackageFromLandPattern(std::string& name, const std::string& landPatternKey,
                                                         const std::string& family, int16_t& geometryNumber) {
    clsBoard& board = currentBoard();
    const auto fileNumber = static_cast<int16_t>(board.intFileNumber);
    std::string message;
    // Asks until the check returns 0. Each answer is tested like the first proposal and serves as
    // the default of the next question; an empty answer ends it before anything has been made.
    for (int test = checkPackageName(name, fileNumber, message); test != 0;
         test = checkPackageName(name, fileNumber, message)) {
        name = askPackageName("Create Package", packageNamePrompt(test, name, message, true), name, false);
        if (name.empty()) return false;
    }
    clsLandPattern& lp = objectRef(objectRef(board.colLandPatterns(), "colLandPatterns").Item(landPatternKey),
                                   "clsLandPattern");
    // Must stay ahead of addGeometry: if it throws here, there is nothing to take back.
    checkPinPads(lp);
    const auto& pads = objectRef(lp.colPads(), "colPads");
    vxeditor::VxControl& vx = vxeditor::instance();
    vx.addGeometry(name, -1, 5, geometryNumber);

    int32_t axis = 0;
    double centre = 0, distance = 0;
    // Centre and pitch are worked out just for land patterns with two pads, and not for PTH or
    // PressFitConnector. In the other cases axis, centre and distance go into the package as 0.
    if (family != "PTH" && pads.Count() == 2 && !compat::equalsIgnoreCase(family, "PressFitConnector"))
        mdlPackage::getTwoPadCentreAndPitch(lp, axis, centre, distance);
    colPackages& packages = objectRef(project().colPackages(), "colPackages");
    auto& candidates = objectRef(lp.colPackageLibraries(), "colPackageLibraries");
    const auto package = packages.Add(name, geometryNumber, lp.blnSMD, family, axis, distance, centre, "",
                                      "New Package", lp.dblXCentroid, lp.dblYCentroid, name);
    candidates.Add(name, lp.strName, family, name);

    // Pads of a round-pin family are adjusted; kept to be put back when the package is refused.
    std::vector<std::pair<std::shared_ptr<clsPad>, std::pair<int32_t, double>>> adjusted;
    // Works at any point of the pin loop, because it asks whether the package and library entry
    // exist before removing them and puts back just the pads adjusted so far. It holds name and
    // geometryNumber by reference, so neither may change after this point.
    auto undo = [&] {
        vx.deleteGeometry(geometryNumber);
        if (packages.Exists(name)) packages.Remove(name);
        if (candidates.Exists(name)) candidates.Remove(name);
        for (auto& [pad, was] : adjusted) {
            pad->intDefaultPinOrientation = was.first;
            pad->dblDefaultPinPitch = was.second;
        }
    };
    try {
        auto& pins = objectRef(package->colPins(), "colPins");
        for (const auto& pad : pads) {
            // The same test as in checkPinPads, so each pad that reaches the code below has had
            // its numbers checked. The two must be changed together.
            if (!(pad->sglDrillSize < pad->sglXSize)) continue;
            std::string pinFamily = family;
            // A plated hole in a package of another family keeps PTH as the family of its own pin,
            // so one package can mix families. In a PressFitConnector each pin has the package's
            // family.
            if (pad->strDefaultFamily == "PTH" && !compat::equalsIgnoreCase(family, "PressFitConnector"))
                pinFamily = pad->strDefaultFamily;
            const bool round = familySets::isRoundPinFamily(pinFamily);
            // Rectangular families are tested first, then round ones; a family in neither set
            // takes the pad's default shape.
            const std::string shape = familySets::isRectangularPinFamily(pinFamily) ? "Rectangle"
                                      : round                                      ? "Round"
                                                                                   : pad->strDefaultPinShape;
            if (round) {
                // The old values have to be saved before the two changes below, or undo would put
                // the changed ones back.
                adjusted.push_back({pad, {pad->intDefaultPinOrientation, pad->dblDefaultPinPitch}});
                pad->intDefaultPinOrientation = 0;
                // A pitch no larger than the pad's height is raised by 1 mil in page units. The
                // cast makes both sides single precision: 0.7 as a float lies slightly below the
                // double 0.7, so without it two equal values could fail the test.
                if (static_cast<float>(pad->dblDefaultPinPitch) <= pad->sglYSize)
                    pad->dblDefaultPinPitch += mdlFormatData::milsToPageUnits(1.0);
            }
            // The rules change their orientation and rotation arguments: copies, never the pad's fields.
            double length = 0, width = 0, offset = 0;
            auto orientation = static_cast<int16_t>(pad->intDefaultPinOrientation);
            getDefaultPinGeometry(static_cast<int16_t>(pad->intGeometrynumber), pad->sglRotation,
                                  pad->strInsertedSurface, pad->sglXSize, pad->sglYSize, pad->sglDrillSize, pinFamily,
                                  shape, orientation, length, width, offset);
            // Taken from the pad again, because the call above may have changed its copy and
            // computePinOrientation must start from the pad's own value.
            orientation = static_cast<int16_t>(pad->intDefaultPinOrientation);
            double rotation = pad->sglRotation;
            double pinX = 0, pinY = 0, viewerOrientation = 0;
            computePinOrientation(pad->sglXLocation, pad->sglYLocation, static_cast<int16_t>(package->intBodyLength),
                                  package->dblBodyLength, package->dblCentroid, offset, orientation, rotation, pinX,
                                  pinY, viewerOrientation);
            // The key is the exact pitch as a double, so pitches that differ in the last digit get
            // separate lookups. The value is read after the round-pin adjustment, which can change
            // it.
            auto known = fovByPitch_.find(pad->dblDefaultPinPitch);
            if (known == fovByPitch_.end()) {
                int32_t fov = 0, resolution = 0;
                mdlPackage::getProjectFOVForPitch(pad->dblDefaultPinPitch, fov, resolution);
                known = fovByPitch_.emplace(pad->dblDefaultPinPitch, std::make_pair(fov, resolution)).first;
            }
            const auto [fov, resolution] = known->second;
            // The pin takes the pad's name as its name and key, which is what lets
            // updateComponentsFromPackages pair package pins with pads later. Orientation and
            // rotation are the pad's own; the computed viewer orientation is set separately just
            // below.
            const auto pin = pins.Add(pad->strName, pad->lngNumber, shape, length, width, offset, pinX, pinY,
                                      pad->intDefaultPinOrientation, pad->sglRotation, pad->dblDefaultPinPitch,
                                      pinFamily, "", lp.blnSMD, pad->sglXLocation, pad->sglYLocation, pad->strShape,
                                      pad->sglXSize, pad->sglYSize, fov, resolution, pad->strName);
            pin->dblOCXOrientation(viewerOrientation);
            mdlTokenCheck::drawPackagePinShapes(geometryNumber, *pin);
        }
        // Reached with no pins when each pad has a drill at least as large as its width, or when
        // there are no pads. The empty package is taken back before the message appears.
        if (pins.Count() == 0) {
            undo();
            mdlMain::showMessageBox("A package cannot be created for land pattern: " + lp.strName +
                                        " because pad hole sizes are larger than pad sizes.",
                                    ui::MsgButtons::Ok, ui::MsgIcon::None);
            return false;
        }
        package->blnSinglePin = familySets::isSinglePinFamily(family);
        // Runs after the pin loop, so the package already has its pins here. The flag set above
        // also decides in updateComponent whether a component's pins are made anew as a whole.
        if (package->blnSinglePin) mdlPackage::buildPackagePinsFromLandPattern(*package, lp);
    } catch (...) {
        // Catches everything, not just std::exception, so the half-made package goes whatever was
        // thrown. The rethrow lets the click handler report it.
        undo();
        throw;
    }
    return true;
}
