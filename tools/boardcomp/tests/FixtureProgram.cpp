#include "FixtureProgram.h"

#include "NdfFixture.h"
#include "app/mdlMainEnvironment.h"
#include "model/clsBoard.h"
#include "model/clsExclusionZone.h"
#include "model/clsPackage.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colExclusionZones.h"
#include "model/colPackages.h"
#include "model/colPins.h"
#include "ndf/mdlNDFWriteDriver.h"

void makeFixtureCompilable(NdfFixture& fx) {
    // The compiler takes exclusion zones Z1 to Z9 only; the demo names them X1 to X3.
    for (int32_t b = 1; b <= fx.project().colBoards()->Count(); ++b) {
        const auto& zones = fx.project().colBoards()->Item(b)->colExclusionZones();
        for (int32_t z = 1; zones && z <= zones->Count(); ++z) zones->Item(z)->strZone[0] = 'Z';
    }
    // The connector's pads span more than FOV 400 less its margins: a hand-set FOV of 600.
    const auto& connector = fx.project().colPackages()->Item("CONN.4");
    for (int32_t i = 1; i <= connector->colPins()->Count(); ++i) {
        connector->colPins()->Item(i)->blnFOVException = true;
        connector->colPins()->Item(i)->intFOV = 600;
        connector->colPins()->Item(i)->intResolution = 8;
    }
}

std::string exportFixtureProgram(NdfFixture& fx) {
    fx.buildExportDemo();
    makeFixtureCompilable(fx);
    std::string folder = mdlMain::g_strNdfRoot;
    if (!mdlNDFWrite::exportNdfs(folder, false)) return std::string();
    return mdlNDFWrite::panelFolderProject(folder);
}

