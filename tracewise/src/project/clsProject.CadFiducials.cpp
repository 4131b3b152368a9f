// clsProject: the fiducials of a board or panel block, with generated names for
// the unnamed ones.
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "compat/Error.h"
#include "compat/KeyedHash.h"
#include "compat/Text.h"
#include "model/clsBoard.h"
#include "model/clsFiducial.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colFiducials.h"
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

using NameSource = std::function<std::string(const std::function<bool(const std::string&)>&)>;

// Returns the first size the viewer gives for the aperture. The other variables are there because
// getAperture fills them by reference. The result is 0 if the call leaves `a` untouched.
double apertureSize(int16_t aperture) {
    std::string name;
    int16_t shape = 0, count = 0, width = 0;
    double a = 0, b = 0, c = 0, d = 0, xOffset = 0, yOffset = 0, rotation = 0;
    vxeditor::instance().getAperture(aperture, name, shape, a, b, c, d, count, xOffset, yOffset, rotation, width);  // 183
    return a;
}

// Size A of the last aperture the fiducial geometry places on a top layer, or
// of the geometry itself when it is an aperture; 0 when there is none.
double fiducialDiameter(int16_t owner, int32_t position, int16_t fiducial) {
    vxeditor::VxControl& vx = vxeditor::instance();
    double diameter = 0;
    std::vector<int32_t> entities;
    // Without an entity list the insert is described afresh from its owner to see what it places,
    // and only an aperture gives a size there. A list that is empty but valid runs through the
    // loop below and also ends at 0.
    if (vx.listEntities(fiducial, entities) < 0) {  // 54
        mdlCADViewer::CadInsert again;
        mdlCADViewer::describeInsert(owner, position, again);  // 59
        mdlCADViewer::CadGeometry placed;
        mdlCADViewer::describeGeometry(again.intPlacedGeometry, placed);  // 80
        if (placed.intKind == mdlCADViewer::kKindAperture) diameter = apertureSize(again.intPlacedGeometry);
        return diameter;
    }
    for (const int32_t entity : entities) {
        mdlCADViewer::CadEntity header;
        mdlCADViewer::describeEntity(fiducial, entity, header);  // 58
        mdlCADViewer::CadInsert shape;
        mdlCADViewer::describeInsert(fiducial, entity, shape);  // 59
        mdlCADViewer::CadGeometry placed;
        mdlCADViewer::describeGeometry(shape.intPlacedGeometry, placed);  // 80
        int16_t layerType = 0;
        vx.getLayerType(header.intLayer, layerType);  // 36
        // A later match overwrites an earlier one: apertures of size 1.0 and then 2.0 on such
        // layers give 2.0. Entities on other layer types, or placing something else than an
        // aperture, leave the value alone.
        if ((layerType == 1 || layerType == 6) && placed.intKind == mdlCADViewer::kKindAperture)
            diameter = apertureSize(shape.intPlacedGeometry);
    }
    return diameter;
}

// Serves boards and panels alike. All inserts are described before the first is added, because
// naming an unnamed one needs the names of those after it. An Error leaves with the owner and the
// fiducial named, and the fiducials added before it are not taken back here.
void readFiducials(int32_t ownerGeometry, const std::string& ownerItem, const std::string& progressText,
                   colFiducials& fiducials, const NameSource& nextName) {
    vxeditor::VxControl& vx = vxeditor::instance();
    const int16_t geometry = mdlCadImport::geometryNumber(ownerGeometry, ownerItem);
    std::vector<int32_t> inserts;
    // A negative answer leaves the collection and the progress bar as they were.
    if (vx.listInsertsOfType(geometry, mdlCADViewer::kInsertFiducial, inserts) < 0) return;  // 56
    const int16_t count = mdlCadImport::loopCount(inserts.size(), "the fiducial inserts of " + ownerItem);
    frmPlexoraProgressBar& form = mdlCadImport::progress();
    form.ProgressBar.setMin(0);
    form.ProgressBar.setMax(count);
    form.ProgressBar.setValue(0);
    form.ProgressBar.setVisible(true);
    form.lblMessage.setCaption(progressText);
    ui::pumpEvents();

    // A generated name takes no name of the owner's fiducials, read or still to come.
    std::vector<mdlCADViewer::CadInsert> described(count);
    std::unordered_set<std::string, compat::KeyedHash, std::equal_to<>> insertNames;  // names from the CAD file
    for (int16_t i = 0; i < count; ++i) {
        mdlCADViewer::describeInsert(geometry, inserts[i], described[i]);  // 59
        // Upper-cased here and again in `taken`, so a generated name also avoids one that differs
        // only in case. Unnamed inserts put an empty text in the set, which equals no generated
        // name.
        insertNames.insert(compat::upperCase(described[i].strName));
    }
    // Both sources are needed: the collection knows the names generated so far, the set those
    // still to come. With the counter at 1 and a later insert named "FIDUCIAL1", an unnamed insert
    // before it becomes "Fiducial2".
    const auto taken = [&](const std::string& name) {
        return fiducials.Exists(name) || insertNames.count(compat::upperCase(name)) != 0;
    };
    for (int16_t i = 0; i < count; ++i) {
        mdlCADViewer::CadInsert& insert = described[i];
        try {
            if (insert.strName.empty()) {
                insert.strName = nextName(taken);
                // Written back so that the insert in the viewer carries the same name as the
                // fiducial in the model.
                vx.renameInsert(geometry, inserts[i], insert.strName);  // 181
            }
            mdlCadImport::requireFinite(insert.sglX, "X");
            mdlCadImport::requireFinite(insert.sglY, "Y");
            const double diameter = fiducialDiameter(geometry, inserts[i], insert.intPlacedGeometry);
            mdlCadImport::requireFinite(diameter, "diameter");
            // Asked before Add so that the message can quote the fiducial already held in its own
            // spelling.
            if (fiducials.Exists(insert.strName))
                throw compat::Error(compat::err::DuplicateKey, "clsProject",
                                    "The fiducial has the name of the fiducial " +
                                        quoted(fiducials.Item(insert.strName)->strReferenceName));
            fiducials.Add(insert.strName, insert.intMirror, insert.sglX, insert.sglY, insert.intPlacedGeometry,
                          inserts[i], diameter, insert.strName);
        } catch (const compat::Error& e) {
            throw mdlCadImport::namingItem(e, ownerItem + ", fiducial " + quoted(insert.strName));
        }
        form.ProgressBar.setValue(form.ProgressBar.value() + 1);
    }
}

}  // namespace

// Fills the board's fiducial collection through readFiducials. The lambda ties the naming to this
// project's counter, so boards and panels draw their generated names from one sequence.
void clsProject::GetBoardFiducials(clsBoard& objBoard) {
    compat::trap("clsProject:GetBOardFiducials ", 74, [&] {
        readFiducials(objBoard.intGeometrynumber, "board " + quoted(objBoard.strName),
                      "Collecting fiducials for board: " + objBoard.strName + "...",
                      objectRef(objBoard.colFiducials(), "colFiducials"),
                      [this](const auto& taken) { return getUniqueFiducialName(taken); });
    });
}

// Takes the same path as GetBoardFiducials with the panel's geometry and collection. Neither
// method resets the counter: after a board has used Fiducial1 and Fiducial2, a panel's first
// unnamed fiducial tries Fiducial3.
void clsProject::GetPanelFiducials(clsPanel& objPanel) {
    compat::trap("clsProject:GetPanelFiducials ", 73, [&] {
        readFiducials(objPanel.intGeometrynumber, "panel " + quoted(objPanel.strName),
                      "Collecting fiducials for panel: " + objPanel.strName + "...",
                      objectRef(objPanel.colFiducials(), "colFiducials"),
                      [this](const auto& taken) { return getUniqueFiducialName(taken); });
    });
}

// Tries the counter's numbers in turn until `taken` accepts one. The counter also moves on for a
// name that is taken, so no number is tried twice while it runs on.
std::string clsProject::getUniqueFiducialName(const std::function<bool(const std::string&)>& taken) {
    return compat::trap("clsProject:getUniqueFiducialName ", 77, [&] {
        for (;;) {
            // Tested before the increment, which keeps the counter from passing 32767, the largest
            // 16-bit value. Number 32766 is the last one tried; after it the counter stands at
            // 32767 and a further call throws.
            if (intFiducialNameCounter_ >= 32767)
                throw compat::Error(compat::err::Overflow, "clsProject",
                                    "Overflow: every fiducial name up to Fiducial32766 is given");
            std::string name = "Fiducial" + std::to_string(intFiducialNameCounter_++);
            if (!taken(name)) return name;
        }
    });
}
