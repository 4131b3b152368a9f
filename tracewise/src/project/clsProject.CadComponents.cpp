// clsProject: the components of one board block and the land patterns they and
// the land-pattern sweep bring.
#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/mdlFormatDataLists.h"
#include "compat/Error.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsProject.h"
#include "model/colAttributes.h"
#include "model/colComponents.h"
#include "model/colLandPatterns.h"
#include "model/mdlModelRefs.h"
#include "project/mdlCADViewerCodes.h"
#include "project/mdlCADViewerDescriptions.h"
#include "project/mdlCadImport.h"
#include "app/frmPlexoraProgressBar.h"
#include "ui/UiServices.h"
#include "vxeditor/vxeditorInstance.h"

using mdlCadImport::quoted;
using mdlModel::objectRef;

namespace {

// Attribute that the component walk gives to a component lacking it. The same text is registered
// as the viewer's keyword and used in the attribute collection, so both must change together.
constexpr const char* kTestStatus = "k7r_test_status";

std::string duplicateMessage(const std::string& referenceName, const std::string& boardName) {
    return "The reference designator " + quoted(referenceName) + " is not unique to the board named " +
           quoted(boardName) +
           ".\r\n"
           "Please fix the problem and try again.\r\n"
           "\r\n"
           "Project load is cancelled and no project will be loaded.";
}

// The length is tested first because size() - 4 would wrap round for a shorter name. The
// comparison is case-sensitive: "U1_PKG" matches, "U1_pkg" does not.
bool endsWithPkg(const std::string& name) { return name.size() >= 4 && name.compare(name.size() - 4, 4, "_PKG") == 0; }

// Capped at the bar's maximum, so a step too many leaves the value inside the range.
void stepProgress() {
    ui::Progress& bar = mdlCadImport::progress().ProgressBar;
    bar.setValue(std::min(bar.value() + 1, bar.max()));
}

}  // namespace

// Fills the board in two passes. The first adds each component insert as a component and reads the
// land pattern it places unless the board has it already; the second sweeps the land-pattern
// geometries that no component brought. A false answer from GetLandPattern is passed on, a
// repeated designator gives the answer of cancelLoad, and other failures leave as an Error naming
// the board and the item.
bool clsProject::GetComponentsAndLandPatterns(clsBoard& objBoard) {
    return compat::trap("clsProject:GetComponentsAndLandPatterns ", 69, [&] {
        vxeditor::VxControl& vx = vxeditor::instance();
        const std::string boardItem = "board " + quoted(objBoard.strName);
        const int16_t geometry = mdlCadImport::geometryNumber(objBoard.intGeometrynumber, boardItem);
        std::vector<int32_t> inserts;
        // A negative answer ends the method as a success, so neither the component walk nor the
        // sweep runs.
        if (vx.listInsertsOfType(geometry, mdlCADViewer::kInsertComponent, inserts) < 0) return true;  // 56
        const int16_t count = mdlCadImport::loopCount(inserts.size(), "the component inserts of " + boardItem);

        frmPlexoraProgressBar& form = mdlCadImport::progress();
        form.ProgressBar.setMin(0);
        form.ProgressBar.setMax(count);
        form.ProgressBar.setValue(0);
        form.ProgressBar.setVisible(true);
        form.lblMessage.setCaption("Collecting components, land patterns, and pad stacks for board: " +
                                   objBoard.strName + "...");
        ui::pumpEvents();

        // While this object lives, padStackReading keeps what it has read, so land patterns of
        // both passes that share a pad stack read it from the viewer once.
        const mdlCadImport::PadStackReadings padStacks;
        colComponents& components = objectRef(objBoard.colComponents(), "colComponents");
        colLandPatterns& landPatterns = objectRef(objBoard.colLandPatterns(), "colLandPatterns");
        components.reserve(static_cast<size_t>(components.Count()) + inserts.size());
        // The board's land patterns by geometry number while the walk adds them all.
        std::unordered_set<int32_t> held;
        // Must be taken before the walk adds anything. If the board starts without land patterns,
        // each one it gets below is also put in `held`, and the lookup needs no key text.
        // Otherwise the board is asked by the geometry number as text, the key GetLandPattern
        // stores.
        const bool onlyWalked = landPatterns.Count() == 0;
        const auto holds = [&](int32_t landPattern) {
            return onlyWalked ? held.count(landPattern) > 0 : landPatterns.Exists(std::to_string(landPattern));
        };
        // Registered with the viewer at its first use.
        int16_t testStatusKeyword = 0;
        const auto testStatus = [&] {
            // 0 stands for not registered yet, so the viewer is asked once for the whole walk, and
            // not at all when each component has the attribute.
            if (testStatusKeyword == 0) vx.registerKeyword(kTestStatus, 1, 0, testStatusKeyword);  // 135
            return testStatusKeyword;
        };
        for (int16_t i = 0; i < count; ++i) {
            const int32_t position = inserts[i];
            mdlCADViewer::CadInsert insert;
            // An insert that cannot be described is passed over, but the step after the block
            // still counts it, which keeps the bar in line with `count`.
            if (mdlCADViewer::describeInsert(geometry, position, insert) == 0) {  // 59
                if (endsWithPkg(insert.strName)) {
                    // Taken out of the board's geometry instead of becoming a component. The
                    // positions were listed before the loop and are used unchanged afterwards, so
                    // the walk relies on a deletion leaving the other positions valid. The
                    // `continue` skips the common step, hence the one made here.
                    vx.deleteEntity(geometry, position);  // 156
                    stepProgress();
                    continue;
                }
                const auto duplicate = [&] {
                    return mdlCadImport::cancelLoad("GetComponentsAndLandPatterns",
                                                    duplicateMessage(insert.strName, objBoard.strName));
                };
                std::shared_ptr<clsComponent> component;
                try {
                    if (insert.strName.empty())
                        throw compat::Error(compat::err::InvalidArgument, "clsProject",
                                            "The component insert at data position " + std::to_string(position) +
                                                " has no reference designator");
                    // A repeated name is told before a value that is not finite; the
                    // collection finds it when it takes the component.
                    if (!std::isfinite(insert.sglX) || !std::isfinite(insert.sglY) ||
                        !std::isfinite(insert.sglRotation)) {
                        if (components.Exists(insert.strName)) return duplicate();
                        mdlCadImport::requireFinite(insert.sglX, "X");
                        mdlCadImport::requireFinite(insert.sglY, "Y");
                        mdlCadImport::requireFinite(insert.sglRotation, "rotation");
                    }
                    try {
                        component = components.Add(insert.strName, insert.intPlacedGeometry, position, {},
                                                   insert.sglX, insert.sglY, insert.sglRotation,
                                                   mdlFormatData::sideIndexToLetter(insert.intMirror), false,
                                                   insert.strName);
                    } catch (const compat::Error& e) {
                        // The refusal by the collection serves as the uniqueness test for ordinary
                        // values. Any other error goes on to the outer catch, which adds the board
                        // and the component.
                        if (e.number == compat::err::DuplicateKey) return duplicate();
                        throw;
                    }
                    mdlCADViewer::CadGeometry landPattern;
                    mdlCADViewer::describeGeometry(insert.intPlacedGeometry, landPattern);  // 80
                    component->strLandPatternName = std::move(landPattern.strName);
                    // GetAttributes and setAttribute are given no position and work on the current
                    // entity, so the insert has to be selected first. If that fails, the component
                    // stays on the board without attributes and its SMD mark is not set here.
                    if (vx.setCurrentEntity(geometry, position) == 0) {  // 70
                        colAttributes& attributes = objectRef(component->colAttributes(), "colAttributes");
                        bool smd = false;
                        GetAttributes(attributes, smd);
                        component->blnSMD = smd;
                        // The default goes to the viewer and to the model, which keeps the two
                        // alike. A value that is already there is left as it is, whatever it says.
                        if (!attributes.Exists(kTestStatus)) {
                            vx.setAttribute(testStatus(), "Tested", 2);  // 134
                            attributes.Add(kTestStatus, "Tested", kTestStatus);
                        }
                    }
                } catch (const compat::Error& e) {
                    throw mdlCadImport::namingItem(e, boardItem + ", component " + quoted(insert.strName));
                }
                // Components can share a land pattern, and only the first one reads it; that
                // component's SMD mark becomes the pattern's. With R1 and R2 both on geometry 40,
                // R1 brings land pattern "40" and R2 finds it held.
                if (!holds(component->intGeometrynumber)) {
                    if (!GetLandPattern(objBoard, insert.intPlacedGeometry, component->strLandPatternName,
                                        component->blnSMD)) {
                        mdlCadImport::progress().unload();
                        return false;
                    }
                    held.insert(component->intGeometrynumber);
                }
            }
            stepProgress();
        }

        // Every type-5 geometry not drawn by the program itself becomes a land pattern of the board.
        std::vector<int16_t> geometries;
        // For an NDF project the sweep is left out, so this method gives its boards only the land
        // patterns that components place.
        if (vx.listGeometriesOfType(mdlCADViewer::kTypeLandPattern, geometries) == 0 &&  // 79
            strOriginalCADFormat != mdlCadImport::kFormatNdf) {
            const int16_t sweep = mdlCadImport::loopCount(geometries.size(), "the land-pattern geometries");
            // The range is extended rather than restarted: 200 inserts and 50 geometries give a
            // maximum of 250, and the bar goes on from 200.
            form.ProgressBar.setMax(form.ProgressBar.max() + sweep);
            for (int16_t i = 0; i < sweep; ++i) {
                const int16_t landPattern = geometries[i];
                if (!holds(landPattern)) {
                    mdlCADViewer::CadGeometry description;
                    mdlCADViewer::describeGeometry(landPattern, description);  // 80
                    bool smd = false;
                    try {
                        // No component supplies the SMD mark here, so it is read from the
                        // geometry's own attributes. The collection is needed only as a target for
                        // GetAttributes and is thrown away.
                        if (vx.setCurrentGeometry(landPattern) == 0) {  // 69
                            colAttributes dropped;
                            GetAttributes(dropped, smd);
                        }
                    } catch (const compat::Error& e) {
                        throw mdlCadImport::namingItem(e, boardItem + ", land pattern " + quoted(description.strName));
                    }
                    bool read = true;
                    std::vector<int32_t> own;
                    if (vx.listEntitiesOfClassMask(landPattern, mdlCADViewer::kClassOwnDrawing, own) == 0) {  // 213
                        int32_t classWord = 0;
                        vx.getEntityClassWord(landPattern, own.front(), classWord);  // 200
                        // The first listed entity decides. The class word must equal the constant
                        // exactly, so an entity with further bits set does not exclude the
                        // geometry. When the listing gives anything but 0, `read` stays true.
                        read = classWord != mdlCADViewer::kClassOwnDrawing;
                    }
                    // A repeated pad name has cancelled the load here too.
                    if (read) {
                        if (!GetLandPattern(objBoard, landPattern, description.strName, smd)) return false;
                        held.insert(landPattern);
                    }
                }
                stepProgress();
            }
        }
        return true;
    });
}
