/*
 * Takes an exported program folder back into a project and prepares the demo that makes this trip.
 * importProgram passes its results along partly through shared objects: the conversion leaves a
 * file name in the feedback, the main form's dialog carries it to the project loader, and the
 * reader then works on the project that gProject holds. The steps depend on each other in that
 * order, and the first failure ends the trip with a test failure and null.
 */
#include "NdfImportRoundTrip.h"

#include <gtest/gtest.h>

#include "LifecycleTestSupport.h"
#include "NdfFixture.h"
#include "TestSupport.h"
#include "app/mdlMainEnvironment.h"
#include "lifecycle/mdlSaveLoadCommands.h"
#include "model/clsProject.h"
#include "ndf/RecordingNdfFeedback.h"
#include "ndfcheck/mdlNDFLoadLines.h"
#include "lifecycle/mdlSaveLoadDefaults.h"
#include "project/mdlNDFLoadConvert.h"
#include "project/mdlNDFLoadImport.h"
#include "shell/main/mdiPlexora.h"

namespace fs = std::filesystem;

// Cuts from the rule's start through its line end; the +2 takes the CR LF along, so no blank line
// is left behind. The rule must be present in kDemoRules: with `at` at npos, erase throws
// std::out_of_range.
std::string rulesKeepingPinA1() {
    std::string rules = NdfFixture::kDemoRules;
    const size_t at = rules.find(".s:e:e");
    rules.erase(at, rules.find("\r\n", at) + 2 - at);
    return rules;
}

void writeFamilyNames() {
    fs::create_directories(mdlMain::g_strVozRoot);
    twtest::writeFileBytes(fs::path(mdlMain::g_strVozRoot) / "famalgnm.dat",
                           ".FAMILY: ORB2 1 Y\r\n.FAMILY: PTH 2 Y\r\n.FAMILY: FIDUCIAL 3 Y\r\n.FAMILY: GULLWING 4 Y\r\n"
                           ".FAMILY: CHIP 5 Y\r\n.FAMILY: RES 6 Y\r\n.FAMILY: PAD 7 Y\r\n");
}

std::shared_ptr<clsProject> importProgram(const LifecycleSandbox& sandbox, const fs::path& program) {
    // at(0) throws when DIR_ID.DAT yields no lines, so an empty directory file ends the trip
    // before any conversion.
    const std::string panelName = mdlNDFLoad::readNormalizedLines(program / "DIR_ID.DAT", true).at(0);
    std::string folder = program.string();
    RecordingNdfFeedback feedback;
    // Looks at the boxes when called, not when defined, so each failure message shows the newest
    // one; the empty check keeps back() off an empty list.
    const auto lastBox = [&] { return feedback.boxes.empty() ? std::string() : feedback.boxes.back().text; };
    if (!mdlNDFLoad::ImportNDFThroughVIRDEX(folder, feedback)) {
        ADD_FAILURE() << "conversion: " << lastBox();
        return nullptr;
    }
    // loadNewProject gets no path as an argument; the converted file's name has to be in the
    // dialog before the call.
    mdiPlexora::instance().CommonDialog.fileName = feedback.convertedFileName;
    if (!mdlSaveLoad::loadNewProject("DEMO", "K7R Panel Program (NDFs)")) {
        ADD_FAILURE() << "new project: " << ::testing::PrintToString(sandbox.boxTexts());
        return nullptr;
    }
    mdlNDFLoad::NdfLoadServices services;
    services.resetThresholdMap = mdlSaveLoad::resetThresholdMap;
    if (!mdlNDFLoad::readNdfDirectories(panelName, folder, feedback, services)) {
        ADD_FAILURE() << "reader: " << lastBox();
        return nullptr;
    }
    return gProject;
}

std::shared_ptr<clsProject> importMovedProgram(const LifecycleSandbox& sandbox, const fs::path& program) {
    const fs::path moved = sandbox.root() / "F1";
    fs::create_directories(moved);
    // Without an overwrite option the copy throws if F1 already holds a file of the same name, so
    // a sandbox takes one such move.
    fs::copy(program, moved, fs::copy_options::recursive);
    fs::remove_all(program);
    return importProgram(sandbox, moved);
}

void buildRoundTripDemo(NdfFixture& fx) {
    writeFamilyNames();
    fx.writeRules(rulesKeepingPinA1());
    fx.buildExportDemo();
    fx.project().strDefaultProjectSaveDirectory = mdlMain::g_strPanelsRoot;
}
