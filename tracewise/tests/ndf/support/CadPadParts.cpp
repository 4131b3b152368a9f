#include "CadPadParts.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "NdfFixture.h"
#include "app/frmPlexoraProgressBar.h"
#include "app/mdlMainEnvironment.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPad.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/colAttributes.h"
#include "model/colBoards.h"
#include "model/colLandPatterns.h"
#include "model/colPads.h"
#include "model/mdlMainNewProject.h"
#include "steps/assignpackages/frmStepAssignPackages.h"
#include "ui/testing/ScopedScriptedUi.h"
#include "vxeditor/VxDocumentBuilder.h"
#include "vxeditor/vxeditorInstance.h"

// The land patterns drawn into the viewer's document (pads turned counter-
// clockwise by the angles), each placed once on a board block, and read by
// the CAD import as a new project reads them; each is copied, pad by pad as
// the import keeps it, to board CPU with its package: one pin on each pad, of
// the pad's shape (or the land pattern's pin shape) and sizes, as the package editor makes it (its default
// orientation a quarter turn, 0 to 270 from pad to pad, its length the pad's
// size along it, its orientation the editor's). The pins of the drilled land
// patterns carry their orientation a whole turn lower, as a library may hold it.
void addCadLandPatterns(NdfFixture& fx, std::vector<CadLandPattern>& landPatterns, const std::vector<double>& angles) {
    clsBoard& cpu = *fx.project().colBoards()->Item("1");
    vxeditor::VxControl& vx = vxeditor::instance();
    vxeditor::VxDocumentBuilder b(vx);
    const int16_t block = b.geometry("CAD_BOARD", 1);
    b.rectangle(block, 0, 1, 0, 1, b.layer("OUTLINE", 28, 255, 255, 0), 16);
    int32_t position = 0;
    b.check(vx.addFile("CAD_BOARD", true, 0, 0, 1, 0, false, 1, block, position));
    const int16_t drill = b.layer("DRILL", 24, 128, 128, 128);
    const int16_t top = b.layer("PAD_TOP", 6, 255, 0, 0), both = b.layer("PAD_BOTH", 4, 255, 0, 255);
    for (CadLandPattern& l : landPatterns) {
        const CadOutline& o = *l.outline;
        l.name = std::string(o.name) + (l.pinShape.empty() ? "" : "_PIN_" + l.pinShape) + (l.throughHole ? "_TH" : "_SMD");
        const int16_t stack = b.padStack("PS_" + l.name, b.aperture("AP_" + l.name, o.code, o.a, o.b),
                                         l.throughHole ? both : top);
        if (l.throughHole) b.insert(stack, b.tool("D_" + l.name, 0.012f), "", 0, 0, 0, 0, 0, drill);
        // A geometry number the board's land patterns do not hold yet.
        int n = 0;
        do l.geometry = b.geometry("LP_" + l.name + (n++ ? "_" + std::to_string(n) : ""), 5);
        while (cpu.colLandPatterns()->Exists(std::to_string(l.geometry)));
        const std::vector<double>& own = l.angles.empty() ? angles : l.angles;
        const auto columns = static_cast<size_t>(l.columns);
        const double first = -l.pitch * static_cast<double>(columns - 1) / 2;
        for (size_t i = 0; i < own.size(); ++i)
            b.insert(l.geometry, stack, std::to_string(i + 1), 2, first + l.pitch * static_cast<double>(i % columns),
                     -first - l.pitch * static_cast<double>(i / columns), own[i]);
        b.insert(block, l.geometry, "U_" + l.name, 3, 0.5, 0.5);
    }
    mdlMain::ProjectValues values;
    values.strName = "CAD";
    values.strOriginalCADFormat = "Tavrin Works VIRDEX (.VX)";
    values.intUnitsOfMeasurement = 1;
    const std::shared_ptr<clsProject> cad = mdlMain::newProjectFromValues(values);
    {
        ui::test::ScopedScriptedUi ui;
        const std::shared_ptr<clsProject> open = std::exchange(gProject, cad);
        const bool read = cad->GetFiles();
        gProject = open;
        frmPlexoraProgressBar::instance().unload();
        ASSERT_TRUE(read);
    }
    const clsBoard& board = *cad->colBoards()->Item(std::to_string(block));
    for (const CadLandPattern& l : landPatterns) {
        const clsLandPattern& read = *board.colLandPatterns()->Item(std::to_string(l.geometry));
        clsLandPattern& lp = fx.addLandPattern(cpu, l.geometry, l.name);
        lp.blnSMD = read.blnSMD;
        clsPackage& package = fx.addPackage(l.name);
        for (size_t i = 0; i < (l.angles.empty() ? angles : l.angles).size(); ++i) {
            const clsPad& pad = *read.colPads()->Item(std::to_string(i + 1));
            clsPad& copy = fx.addPad(lp, pad.strName, pad.sglXLocation, pad.sglYLocation, pad.strShape, pad.sglXSize,
                                     pad.sglYSize, pad.sglRotation, pad.sglDrillSize);
            copy.intGeometrynumber = pad.intGeometrynumber;
            copy.lngNumber = pad.lngNumber;
            copy.blnSMD = pad.blnSMD;
            copy.blnTop = pad.blnTop;
            copy.blnBottom = pad.blnBottom;
            copy.strInsertedSurface = pad.strInsertedSurface;
            const auto quarter = static_cast<int16_t>(90 * (i % 4));
            int16_t orientation = quarter;
            double offset = 0, rotation = pad.sglRotation, x = 0, y = 0, viewer = 0;
            frmStepAssignPackages::computePinOrientation(pad.sglXLocation, pad.sglYLocation, 0, 0, 0, offset,
                                                         orientation, rotation, x, y, viewer);
            const bool across = quarter % 180 == 90;
            clsPin& pin = fx.addPin(package, pad.strName, pad.lngNumber, x, y, l.pinShape.empty() ? pad.strShape : l.pinShape,
                                    across ? pad.sglYSize : pad.sglXSize, across ? pad.sglXSize : pad.sglYSize, 0.1);
            pin.intOrientation = quarter;
            pin.strPadShape = pad.strShape;
            pin.dblPadRotation = pad.sglRotation;
            pin.dblPadXSize = pad.sglXSize;
            pin.dblPadYSize = pad.sglYSize;
            pin.dblOCXOrientation(l.throughHole ? viewer - 360 : viewer);
        }
    }
}

// Each land pattern placed on board CPU as `placement` gives (at 0 and 30
// degrees, on top and bottom), every pad's pin marked for test.
std::vector<CadRow> placeCadParts(NdfFixture& fx, const std::vector<CadLandPattern>& landPatterns,
                                  const std::vector<double>& angles, const CadPlacement& placement) {
    clsBoard& cpu = *fx.project().colBoards()->Item("1");
    std::vector<CadRow> rows;
    const auto perRow = static_cast<size_t>(placement.perRow);
    for (const CadLandPattern& l : landPatterns) {
        const clsLandPattern& lp = *cpu.colLandPatterns()->Item(std::to_string(l.geometry));
        const std::vector<double>& own = l.angles.empty() ? angles : l.angles;
        for (const float rotation : placement.rotations)
            for (const char* surface : {"T", "B"}) {
                const size_t n = rows.size();
                Part part{placement.prefix + std::to_string(n + 1),
                          placement.x + placement.dx * static_cast<double>(n % perRow),
                          placement.y + placement.dy * static_cast<double>(n / perRow), rotation, surface, {}};
                clsComponent& c = fx.addComponent(cpu, part.reference, lp.strName, lp.strName,
                                                  static_cast<float>(part.x), static_cast<float>(part.y), rotation,
                                                  surface);
                c.intGeometrynumber = l.geometry;
                c.colAttributes()->Add("k7r_test_status", "Tested", "k7r_test_status");
                for (size_t i = 0; i < own.size(); ++i) {
                    const clsPad& pad = *lp.colPads()->Item(std::to_string(i + 1));
                    part.pads.push_back({pad.sglXLocation, pad.sglYLocation, pad.sglRotation, 'O'});
                    const bool top = l.throughHole || part.surface == "T";
                    const bool bottom = l.throughHole || part.surface == "B";
                    fx.addSubtypePin(c, pad.strName, pad.lngNumber, l.throughHole ? "PTH" : "GULLWING",
                                     l.throughHole ? "DEFAULT" : "S1", top, bottom);
                }
                rows.push_back({part, l.outline, l.throughHole, l.pinShape, own});
            }
    }
    return rows;
}
